// The window manager's late focus for a window that the user's input has passed over.
//
// A window that the program shows is activated at once, and the window manager is asked to
// focus it. Under X the window manager's answer comes later (Wine hears of it by
// WM_TAKE_FOCUS), and on a busy machine it may come after the user has already clicked another
// window of the program, or opened its menu, by input held while the new window came up. Let
// through, it would take the foreground back from the window the user chose and close its menu.
// Wine asks the window first, with a WM_MOUSEACTIVATE for its menu bar: that is the one the kit
// answers, once, for a short while after the input. No window of the kit has a menu bar, so no
// click in a window looks the same; the window manager's focus for the user's own click on the
// window passed over, or Alt+Tab to it, in that while is refused once too, and the click's own
// activation then brings the window forward all the same. Until then the window chosen keeps
// the menu it has open.
#include "kit/parts.h"
#include "kit/registry.h"

namespace kit::detail {
namespace {

// How long a late focus is waited for; the window manager's own focus changes after it (Alt+Tab)
// are the user's again.
constexpr ULONGLONG kLateFocusMs = 3000;

struct PassedOver {
  HWND window = nullptr;  // the window in front that the input passed over
  HWND chosen = nullptr;  // the window the input came to
  ULONGLONG since = 0;
};
PassedOver g_passedOver;

// Whether the late focus may still come, and the window chosen is still in front.
bool Awaited() {
  return g_passedOver.window && GetTickCount64() - g_passedOver.since < kLateFocusMs &&
         GetForegroundWindow() == g_passedOver.chosen;
}

// Raises the window on the screen as well as in Win32. The window manager raised the other window
// when it came, maybe after the window chosen was activated, so that Win32 keeps the window
// chosen on top while the screen shows the other above it. Wine asks the window manager to raise
// a window only when it comes to the very top, above the program's topmost windows too: the
// window goes there for a moment.
void RaiseOnScreen(HWND chosen) {
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  const bool topmost = (GetWindowLongPtrW(chosen, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  SetWindowPos(chosen, HWND_TOPMOST, 0, 0, 0, 0, flags);
  if (!topmost) SetWindowPos(chosen, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

}  // namespace

void NoteInputPassedOver(HWND chosen) {
  const HWND front = GetForegroundWindow();
  if (front && front != chosen && RecordOf(front))
    g_passedOver = {front, chosen, GetTickCount64()};
}

void BringForwardForInput(HWND chosen) {
  if (GetForegroundWindow() == chosen) return;
  NoteInputPassedOver(chosen);
  SetForegroundWindow(chosen);
  RaiseOnScreen(chosen);
}

bool OnLateFocusMessage(HWND hwnd, UINT msg, LPARAM lp, LRESULT& result) {
  if (msg == WM_CANCELMODE) {
    // The window manager moves the X focus first, and Wine tells the window that loses it to
    // cancel its modes, which closes the menu the user has just opened.
    if (hwnd != g_passedOver.chosen || !Awaited() || !MenuOpen()) return false;
    result = 0;
    return true;
  }
  if (msg != WM_MOUSEACTIVATE) return false;
  const bool windowManagersFocus = LOWORD(lp) == HTMENU && HIWORD(lp) == WM_LBUTTONDOWN;
  if (!windowManagersFocus || hwnd != g_passedOver.window) return false;
  const PassedOver passed = g_passedOver;
  const bool late = Awaited();
  g_passedOver = {};
  if (!late) return false;
  result = MA_NOACTIVATE;
  RaiseOnScreen(passed.chosen);
  return true;
}

}  // namespace kit::detail
