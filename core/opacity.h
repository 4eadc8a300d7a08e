// Opacity steps of the zone window: "+" makes it more see-through (lower alpha), "-" more opaque.
#pragma once
#include <string>

namespace core {

constexpr int kOpacityStep = 20;

// The next alpha after one step in the given direction; stays within 40 to 220 when started on
// one of the reachable values. Any other direction keeps the value.
int StepOpacity(int alpha, const std::string& direction);

}  // namespace core
