// The move of a window that a left-press action starts by posting a title-bar press.
//
// Wine hands the system's move to the window manager, which cannot know that the button went up
// meanwhile: on a busy machine the release of a quick click reaches the program only after the
// posted press, and a window manager told of a move after the release waits for another press,
// with the keyboard held, so that a key pressed at once (F2 on the zone) never arrives. The press
// is therefore handed on only once the pointer has moved with the button still down; a release
// first was a click.
#include "kit/parts.h"

namespace kit::detail {
namespace {

struct PendingMove {
  HWND hwnd = nullptr;  // the window whose press waits, with the mouse captured for it
  POINT from{};         // where the button went down
};
PendingMove g_pendingMove;

void DropPendingMove() {
  const HWND hwnd = g_pendingMove.hwnd;
  g_pendingMove.hwnd = nullptr;  // first: releasing the capture sends WM_CAPTURECHANGED at once
  if (hwnd && GetCapture() == hwnd) ReleaseCapture();
}

// The pointer has come to at with the button down: the move starts.
void StartMove(HWND hwnd, POINT at) {
  const POINT from = g_pendingMove.from;
  DropPendingMove();
  // The move follows the pointer from where it is now: the window first makes up the way the
  // pointer has come since the press, so that the point grabbed stays under the pointer.
  RECT r{};
  GetWindowRect(hwnd, &r);
  SetWindowPos(hwnd, nullptr, r.left + at.x - from.x, r.top + at.y - from.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  DefWindowProcW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
}

bool Moved(POINT from, POINT at) { return at.x != from.x || at.y != from.y; }

// from: where the button went down. A press held while an action ran is handed on late, and the
// pointer may have come a way since, then stopped: no move message would tell of that way.
void AwaitMove(HWND hwnd, POINT from) {
  g_pendingMove = {hwnd, from};
  SetCapture(hwnd);
  POINT at{};
  GetCursorPos(&at);
  if (LeftButtonDown() && Moved(from, at)) StartMove(hwnd, at);
}

void OnMotion(HWND hwnd, WPARAM keys) {
  if (g_pendingMove.hwnd != hwnd) return;
  if (!(keys & MK_LBUTTON)) return DropPendingMove();
  const POINT at = MessagePoint();
  // A move message where the press was is no move.
  if (Moved(g_pendingMove.from, at)) StartMove(hwnd, at);
}

// Where the button went down for a title-bar press: its own point, or, for one that a left-press
// action posted without a point, that of the press it follows.
POINT PressPoint(HWND hwnd, LPARAM lp) {
  POINT at{};
  if (lp != 0)
    at = PackedPoint(static_cast<DWORD>(lp));
  else if (!TakeLastPressTo(hwnd, at))
    GetCursorPos(&at);
  return at;
}

}  // namespace

bool LeftButtonDown() {
  const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return (GetAsyncKeyState(button) & 0x8000) != 0;
}

POINT PackedPoint(DWORD packed) {
  return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

POINT MessagePoint() { return PackedPoint(GetMessagePos()); }

bool OnPressMoveMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCLBUTTONDOWN:
      // A title-bar press posted by a left-press action arrives after the press itself; when
      // the button is known to be up again by then, there is nothing to drag.
      if (wp != HTCAPTION) return false;
      if (LeftButtonDown()) AwaitMove(hwnd, PressPoint(hwnd, lp));
      return true;
    case WM_MOUSEMOVE:
      OnMotion(hwnd, wp);
      return false;
    case WM_LBUTTONUP:
      if (g_pendingMove.hwnd == hwnd) DropPendingMove();
      return false;
    case WM_CAPTURECHANGED:
      if (g_pendingMove.hwnd == hwnd && reinterpret_cast<HWND>(lp) != hwnd)
        g_pendingMove.hwnd = nullptr;
      return false;
    default:
      return false;
  }
}

void ForgetPressMove(HWND hwnd) {
  if (g_pendingMove.hwnd == hwnd) g_pendingMove.hwnd = nullptr;
}

}  // namespace kit::detail
