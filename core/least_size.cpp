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

// One axis of a drag: the pulled side follows the pointer, and the size stays within its limits,
// the side not pulled holding its place.
void Pull(int& near, int& far, bool nearPulled, bool farPulled, int delta, int least, int most) {
  if (nearPulled) near += delta;
  if (farPulled) far += delta;
  int size = far - near;
  if (most > 0 && size > most) size = most;
  if (least > 0 && size < least) size = least;
  if (nearPulled)
    near = far - size;
  else if (farPulled)
    far = near + size;
}

}  // namespace

Edges SizedBy(Edges start, int dx, int dy, SizingSides sides, SizeLimits limits) {
  Pull(start.left, start.right, sides.left, sides.right, dx, limits.minWidth, limits.maxWidth);
  Pull(start.top, start.bottom, sides.top, sides.bottom, dy, limits.minHeight, limits.maxHeight);
  return start;
}

Edges WithLeastSize(Edges now, Edges proposed, int minWidth, int minHeight) {
  RaiseToLeast(now.left, now.right, proposed.left, proposed.right, minWidth);
  RaiseToLeast(now.top, now.bottom, proposed.top, proposed.bottom, minHeight);
  return proposed;
}

}  // namespace core
