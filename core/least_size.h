// A window's size limits: kept while the user drags an edge or corner, and whatever else proposes
// a size below the least.
#pragma once

#include "core/edges.h"

namespace core {

// The edges a window standing at `now` takes when a change proposes `proposed`, given its least
// width and height (0: none). A side proposed smaller than the least size is raised to it away
// from the edge that stays where it was: a window shrunk by its left or top edge keeps its right
// or bottom edge, as a resize by the system's own size loop does. Otherwise the left or top edge
// stays. Sizes at or above the least are left as proposed.
Edges WithLeastSize(Edges now, Edges proposed, int minWidth, int minHeight);

// The sides that a drag of a window's sizing border moves.
struct SizingSides {
  bool left, top, right, bottom;
};

// The limits of a window's size; 0 for none.
struct SizeLimits {
  int minWidth, minHeight, maxWidth, maxHeight;
};

// The edges of a window that stood at `start` when the pointer pressed its sizing border, once the
// pointer has moved by (dx, dy): the sides pulled follow the pointer until the size reaches a
// limit, and the sides not pulled stay where they were.
Edges SizedBy(Edges start, int dx, int dy, SizingSides sides, SizeLimits limits);

}  // namespace core
