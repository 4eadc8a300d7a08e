// Where the zone starts on a screen too small for its first place.
#pragma once

#include "core/edges.h"

namespace core {

struct Place {
  int left, top;
  bool operator==(const Place& o) const { return left == o.left && top == o.top; }
};

// The top-left corner of a window of the given size, moved just far enough that the window lies
// wholly within the area; unchanged when it does already. A window larger than the area keeps its
// top-left corner on the area's, so that it can still be taken and dragged.
Place MovedInto(int left, int top, int width, int height, Edges area);

}  // namespace core
