// Size of a capture: the zone is cut where it runs past the right or bottom edge of the screen.
// Its left and top are used as they are, even off screen, as the capture has always done.
#pragma once

namespace core {

struct CaptureSize {
  int width;
  int height;
};

// The zone's size cut at the screen's right and bottom edges; may come out zero or negative.
CaptureSize ClipToScreen(int left, int top, int width, int height, int screenWidth,
                         int screenHeight);

// No bitmap can be made of a size with no width or no height.
bool IsEmpty(CaptureSize size);

}  // namespace core
