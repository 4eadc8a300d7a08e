// A rectangle on the screen by its four edges: a window's, or an area's.
#pragma once

namespace core {

struct Edges {
  int left, top, right, bottom;  // right and bottom lie just outside
  bool operator==(const Edges& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

}  // namespace core
