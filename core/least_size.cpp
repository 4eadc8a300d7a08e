#include "core/least_size.h"

namespace core {
namespace {

// One axis: the near edge (left or top) and the far edge (right or bottom).
void RaiseToLeast(int nowNear, int nowFar, int& near, int& far, int least) {
  if (least <= 0 || far - near >= least) return;
  const bool farStayed = far == nowFar && near != nowNear;
  if (farStayed)
    near = far - least;
  else
    far = near + least;
}

}  // namespace

Edges WithLeastSize(Edges now, Edges proposed, int minWidth, int minHeight) {
  RaiseToLeast(now.left, now.right, proposed.left, proposed.right, minWidth);
  RaiseToLeast(now.top, now.bottom, proposed.top, proposed.bottom, minHeight);
  return proposed;
}

}  // namespace core
