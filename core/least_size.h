// A window's least size kept whatever proposes a smaller one.
#pragma once

namespace core {

struct Edges {
  int left, top, right, bottom;  // right and bottom lie just outside the window
  bool operator==(const Edges& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// The edges a window standing at `now` takes when a change proposes `proposed`, given its least
// width and height (0: none). A side proposed smaller than the least size is raised to it away
// from the edge that stays where it was: a window shrunk by its left or top edge keeps its right
// or bottom edge, as a resize by the system's own size loop does. Otherwise the left or top edge
// stays. Sizes at or above the least are left as proposed.
Edges WithLeastSize(Edges now, Edges proposed, int minWidth, int minHeight);

}  // namespace core
