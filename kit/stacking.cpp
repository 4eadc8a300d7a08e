// The order of a window's controls where they overlap: one defined later lies on those it
// overlaps (the help window's picture on its title bar and close button on its text, a frame box
// along a window's edges). Every control clips its siblings, so the order alone decides which
// one shows, whichever of them paints.
#include "kit/parts.h"

namespace kit::detail {

void LayOverEarlierControls(WindowRecord& w, HWND control) {
  RECT mine{}, other{}, both{};
  GetWindowRect(control, &mine);
  // From the top down, the first of the others that it overlaps is the highest of them; the
  // control goes just above that one and no further, since the order is also the Tab order.
  for (HWND sibling = GetWindow(w.hwnd, GW_CHILD); sibling;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling == control) return;  // above all it overlaps already
    GetWindowRect(sibling, &other);
    if (!IntersectRect(&both, &mine, &other)) continue;
    const HWND above = GetWindow(sibling, GW_HWNDPREV);
    SetWindowPos(control, above ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
}

}  // namespace kit::detail
