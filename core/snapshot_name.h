// Names and places of the snapshot windows: each capture gets its own window, named after the
// running counter and its size, and set a little further down and right than the one before.
#pragma once
#include <string>

namespace core {

// "Area" + counter + "_" + width + "_" + height, the sizes at least four digits with leading
// zeros (wider numbers keep all their digits): SnapshotName(1, 250, 150) is "Area1_0250_0150".
std::string SnapshotName(int counter, int width, int height);

// The window's x and y, from the counter as it stands after the capture raised it.
constexpr int SnapshotOffset(int raisedCounter) { return 10 * raisedCounter; }

}  // namespace core
