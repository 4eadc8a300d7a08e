// The size action of a window follows the window's place and size whatever changed them: the
// user's move or size loop, a restore, the window manager putting the window back on the screen,
// a new screen size or another program.
#include <utility>

#include "kit/parts.h"

namespace kit::detail {
namespace {

// The window whose move or size loop runs, if any: one for all windows, since the loop holds the
// pointer. A window destroyed in its loop hears of no end of it.
HWND g_inSizeMove = nullptr;

// A change of place or size that no move or size loop reports is looked at once the changes have
// stopped coming for a moment: a window manager sends several on its way to the last.
constexpr UINT_PTR kPlaceTimer = 0x5A01;
constexpr UINT kPlaceSettleMs = 50;

// Every run of the size action notes the rectangle it saw, so that a change that no action has
// seen yet can be told from one it has.
void RunSizeAction(WindowRecord& w) {
  GetWindowRect(w.hwnd, &w.placeReported);
  RunWindowAction(w, &WindowSpec::onSize);
}

}  // namespace

bool OnPlaceMessage(WindowRecord& w, HWND hwnd, UINT msg, WPARAM wp) {
  switch (msg) {
    case WM_ENTERSIZEMOVE:
      if (w.shown) RunSizeAction(w);
      g_inSizeMove = hwnd;
      return true;
    case WM_EXITSIZEMOVE:
      g_inSizeMove = nullptr;
      if (w.spec.sizable) MatchScreenToWindowRect(w);
      if (w.shown) RunSizeAction(w);
      return true;
    case WM_WINDOWPOSCHANGED:
      if (w.spec.onSize) SettleLater(w);
      return false;  // DefWindowProc sends WM_SIZE and WM_MOVE from it
    case WM_TIMER: {
      if (wp != kPlaceTimer) return false;
      KillTimer(hwnd, kPlaceTimer);
      if (g_inSizeMove) {  // nothing has settled, and the hot keys held would run in that loop
        SettleLater(w);
        return true;
      }
      // Taken first: the size action may release the window.
      const std::vector<int> held = std::exchange(w.hotKeysHeld, {});
      SettlePlace(w);
      for (int id : held) PostMessageW(hwnd, WM_HOTKEY, static_cast<WPARAM>(id), 0);
      return true;
    }
    case WM_SIZE: {
      // Outside a move or size loop only a restore from maximized or minimized counts. Window
      // managers under X shrink and regrow a window by its frame when they first focus it; those
      // notifications are no resize by anyone.
      const bool restore = wp == SIZE_RESTORED && w.lastSizeKind != SIZE_RESTORED;
      w.lastSizeKind = wp;
      if (w.shown && restore && !g_inSizeMove && w.spec.sizable) RunSizeAction(w);
      return true;
    }
    default:
      return false;
  }
}

void ForgetSizeMove(HWND hwnd) {
  if (g_inSizeMove == hwnd) g_inSizeMove = nullptr;
}

void FirstShown(WindowRecord& w) {
  w.shown = true;
  RunSizeAction(w);
}

void SettleLater(WindowRecord& w) {
  if (w.shown) SetTimer(w.hwnd, kPlaceTimer, kPlaceSettleMs, nullptr);
}

void SettlePlace(WindowRecord& w) {
  if (!w.shown || !IsWindowVisible(w.hwnd) || IsIconic(w.hwnd)) return;
  if (!w.spec.onSize && !w.sizeRaised) return;
  if (g_inSizeMove) {  // a loop's end is word enough on its own window, and none on another's
    SettleLater(w);
    return;
  }
  if (w.sizeRaised) MatchScreenToWindowRect(w);
  if (!w.spec.onSize) return;
  RECT now{};
  GetWindowRect(w.hwnd, &now);
  if (!EqualRect(&now, &w.placeReported)) RunSizeAction(w);
}

void RunCommand(WindowRecord& w, Action action) {
  const std::string window = w.name;
  SettlePlace(w);
  RunAction(std::move(action), window);
}

}  // namespace kit::detail
