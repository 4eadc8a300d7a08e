/*
 * Changes alpha by 20 only while the result stays below 230 and above 30.
 */
#include "core/opacity.h"

namespace core {

int StepOpacity(int alpha, const std::string& direction) {
  if (direction == "-") {
    // 200 goes to 220, and 220 stays, because it is not below 210.
    if (alpha < 230 - kOpacityStep) alpha += kOpacityStep;
  } else if (direction == "+") {
    if (alpha > 30 + kOpacityStep) alpha -= kOpacityStep;
  }
  return alpha;
}

}  // namespace core
