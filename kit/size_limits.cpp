// The least and largest sizes of a window, kept by the system's size loop and by every change of
// place or size, the window manager's included. A size raised here is one the window manager
// has not heard of: when it sized the window itself (its own resize, run without any size loop
// of the program's, or its keyboard resize), its window on the screen stays as small as it
// made it. The raised size is given to it once the changes have settled (SettlePlace), or at the
// end of a size loop.
#include "core/least_size.h"
#include "kit/parts.h"

namespace kit::detail {
namespace {

// The system's sizing frame, for the largest tracking size of sizable windows.
int FrameX() { return GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER); }
int FrameY() { return GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER); }

// A window manager that runs the size loop itself (Wine under X hands it the loop) is not told
// the least size: it shrinks the window freely, and the system then raises the size it reports
// back to the least, keeping the top-left corner where the window manager left it, so that
// the edges the user never dragged would jump outwards. The size is raised here first, away from
// the edge that stayed where it was.
void KeepLeastSize(WindowRecord& w, WINDOWPOS& pos) {
  if (pos.flags & SWP_NOSIZE) return;
  if (!HasLeastSize(w)) return;
  if (IsIconic(w.hwnd) || IsZoomed(w.hwnd)) return;
  const core::Edges now = WindowEdges(w.hwnd);  // top-level: in the new place's coordinates
  const int left = (pos.flags & SWP_NOMOVE) ? now.left : pos.x;
  const int top = (pos.flags & SWP_NOMOVE) ? now.top : pos.y;
  const core::Edges kept =
      core::WithLeastSize(now, {left, top, left + pos.cx, top + pos.cy}, w.minWidth, w.minHeight);
  if (kept.left != left || kept.top != top) {
    pos.x = kept.left;
    pos.y = kept.top;
    pos.flags &= ~static_cast<UINT>(SWP_NOMOVE);
  }
  if (kept.right - kept.left != pos.cx || kept.bottom - kept.top != pos.cy) {
    // Raised to the size the window has already, the change may change nothing, and nothing
    // then tells that the window manager's window is smaller.
    w.sizeRaised = true;
    SettleLater(w);
  }
  pos.cx = kept.right - kept.left;
  pos.cy = kept.bottom - kept.top;
}

}  // namespace

bool HasLeastSize(const WindowRecord& w) { return w.minWidth > 0 || w.minHeight > 0; }

core::Edges WindowEdges(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

void SetLargestSizeToScreen(WindowRecord& w) {
  w.maxWidth = GetSystemMetrics(SM_CXSCREEN) + 2 * FrameX();
  w.maxHeight = GetSystemMetrics(SM_CYSCREEN) + 2 * FrameY();
}

bool OnSizeLimitMessage(WindowRecord& w, UINT msg, LPARAM lp) {
  switch (msg) {
    case WM_GETMINMAXINFO: {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
      if (w.minWidth > 0) mmi->ptMinTrackSize.x = w.minWidth;
      if (w.minHeight > 0) mmi->ptMinTrackSize.y = w.minHeight;
      if (w.maxWidth > 0) mmi->ptMaxTrackSize.x = w.maxWidth;
      if (w.maxHeight > 0) mmi->ptMaxTrackSize.y = w.maxHeight;
      return true;
    }
    case WM_WINDOWPOSCHANGING:
      KeepLeastSize(w, *reinterpret_cast<WINDOWPOS*>(lp));
      return false;  // DefWindowProc applies the limits of WM_GETMINMAXINFO after it
    default:
      return false;
  }
}

void MatchScreenToWindowRect(WindowRecord& w) {
  // The window manager may leave the screen's window at another place or size than the one the
  // system has kept. Setting the system's size again, by way of a one-pixel change, has Wine give
  // the window manager the whole rectangle, place included, and brings the two back together.
  w.sizeRaised = false;
  const HWND hwnd = w.hwnd;
  RECT r{};
  GetWindowRect(hwnd, &r);
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE;
  SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left + 1, r.bottom - r.top, flags);
  SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, flags);
}

}  // namespace kit::detail
