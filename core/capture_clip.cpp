// Capture size at the screen edges.
#include "core/capture_clip.h"

namespace core {

CaptureSize ClipToScreen(int left, int top, int width, int height, int screenWidth,
                         int screenHeight) {
  // A zone starting at left 1800 with width 300 on a 1920-wide screen keeps width 120; left itself
  // is not moved.
  if (left + width > screenWidth) width = screenWidth - left;
  if (top + height > screenHeight) height = screenHeight - top;
  return {width, height};
}

bool IsEmpty(CaptureSize size) { return size.width <= 0 || size.height <= 0; }

}  // namespace core
