#include "core/zone_place.h"

namespace core {
namespace {

// One axis: the start of a span of that length moved into [low, high).
int MovedIntoSpan(int start, int length, int low, int high) {
  if (start + length > high) start = high - length;
  if (start < low) start = low;
  return start;
}

}  // namespace

Place MovedInto(int left, int top, int width, int height, Edges area) {
  return {MovedIntoSpan(left, width, area.left, area.right),
          MovedIntoSpan(top, height, area.top, area.bottom)};
}

}  // namespace core
