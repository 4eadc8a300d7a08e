// The size loop of a window with a least size, run by the kit rather than the system's.
//
// Under X, Wine hands the system's size loop to the window manager, which is never told the
// least size: it shrinks the window below it, down to a pixel, for as long as the button is held.
// The kit's own loop keeps the limits for the whole drag, as the system's own loop does on
// Windows, and the window manager only places the window where the loop puts it.
#include "core/least_size.h"
#include "kit/parts.h"

namespace kit::detail {
namespace {

core::SizingSides SidesOf(WPARAM wmsz) {
  switch (wmsz) {
    case WMSZ_LEFT: return {true, false, false, false};
    case WMSZ_RIGHT: return {false, false, true, false};
    case WMSZ_TOP: return {false, true, false, false};
    case WMSZ_TOPLEFT: return {true, true, false, false};
    case WMSZ_TOPRIGHT: return {false, true, true, false};
    case WMSZ_BOTTOM: return {false, false, false, true};
    case WMSZ_BOTTOMLEFT: return {true, false, false, true};
    case WMSZ_BOTTOMRIGHT: return {false, false, true, true};
    default: return {false, false, false, false};
  }
}

bool IsKeyboardMessage(UINT msg) {
  return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || msg == WM_HOTKEY;
}

void PlaceAt(HWND hwnd, const core::Edges& e) {
  SetWindowPos(hwnd, nullptr, e.left, e.top, e.right - e.left, e.bottom - e.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Follows the pointer until the button goes up or Enter ends it, Escape puts the window back, or
// the capture or the window goes. The keyboard belongs to the loop meanwhile, as a window
// manager holds it during its own: no key and no hot key reaches the program.
void RunSizeLoop(HWND hwnd, core::SizingSides sides, POINT from, core::SizeLimits limits) {
  const core::Edges start = WindowEdges(hwnd);
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  MSG msg;
  while (IsWindow(hwnd) && GetCapture() == hwnd) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {  // for the loop outside
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd) {
      if (!(msg.wParam & MK_LBUTTON)) break;
      const POINT at = MessagePoint();
      PlaceAt(hwnd, core::SizedBy(start, at.x - from.x, at.y - from.y, sides, limits));
    } else if (msg.message == WM_LBUTTONUP ||
               (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN)) {
      break;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      PlaceAt(hwnd, start);
      break;
    } else if (!IsKeyboardMessage(msg.message)) {
      DispatchMessageW(&msg);
    }
  }
  if (IsWindow(hwnd)) {
    if (GetCapture() == hwnd) ReleaseCapture();
    SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
  }
}

}  // namespace

bool OnSizeLoopMessage(const WindowRecord& w, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_SYSCOMMAND || (wp & 0xFFF0) != SC_SIZE) return false;
  const core::SizingSides sides = SidesOf(wp & 0x000F);
  const bool byPointer = sides.left || sides.top || sides.right || sides.bottom;
  // The keyboard's size loop and a maximized or hidden window stay the system's (which sizes no
  // hidden window); so does a window without a least size, which the window manager cannot
  // shrink below anything that matters.
  if (!byPointer || !HasLeastSize(w) || IsZoomed(hwnd) ||
      !IsWindowVisible(hwnd))
    return false;
  // A press during an action's pending step is held as any other input is; the loop then runs
  // if the button is still down.
  if (InPendingStep()) {
    RunInputTo(hwnd, [hwnd, msg, wp, lp](WindowRecord& to) {
      OnSizeLoopMessage(to, hwnd, msg, wp, lp);
    });
    return true;
  }
  if (!LeftButtonDown()) return true;  // released already: there is nothing to drag
  POINT from = PackedPoint(static_cast<DWORD>(lp));
  if (lp == 0) GetCursorPos(&from);
  RunSizeLoop(hwnd, sides, from, {w.minWidth, w.minHeight, w.maxWidth, w.maxHeight});
  return true;
}

}  // namespace kit::detail
