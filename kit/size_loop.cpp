// The size loop of a window with a least size, run by the kit rather than the system's.
//
// Under X, Wine hands the system's size loop to the window manager, which is never told the
// least size: it shrinks the window below it, down to a pixel, for as long as the button is held.
// The kit's own loop keeps the limits for the whole drag, as the system's own loop does on
// Windows, and the window manager only places the window where the loop puts it.
//
// What the loop owns, what it holds and what ends it, in one place:
// - It owns the mouse until the left button goes up, as the system's loop does: the window
//   follows the pointer, and no press or release of another button, no wheel and so no menu
//   reaches any window meanwhile.
// - It owns Escape, which puts the window back and ends the loop, and Enter, which ends it where
//   the window stands.
// - It holds the program's hot keys (F2), whether they come as hot keys or as key presses: they
//   run once the loop has ended and the place it left has settled (the window manager answers
//   the loop's last change), after the size action has seen that place. A capture made inside
//   the loop would hide the window half-way through the user's drag. Every other key is dropped,
//   as a window manager holds the keyboard during its own loop.
// - It ends when the left button goes up, on Enter or Escape, and otherwise only for a real
//   reason: another program takes the foreground, the window is hidden, disabled or destroyed,
//   or another window takes the capture. These are checked after every message, before it is
//   handled. The focus moving among the program's own windows does not end it: the
//   WM_CANCELMODE that comes with such a change is not let release the capture.
// A press whose release is already queued when the size command runs still runs the loop to that
// release, so that the size action runs at the loop's start and its end, as on Windows.
#include <optional>

#include "core/least_size.h"
#include "kit/loops.h"
#include "kit/parts.h"

namespace kit::detail {
namespace {

// The loop that runs: one at a time, as the loop holds the mouse.
struct Sizing {
  HWND window = nullptr;
  HWND frontAtStart = nullptr;  // the foreground window when the loop began
};
Sizing g_sizing;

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

// Every button, wheel and pointer message, in the client or the frame, and what they turn into.
bool IsMouseMessage(UINT msg) {
  return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
         (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK) || msg == WM_CONTEXTMENU ||
         msg == WM_APPCOMMAND;
}

// Whether a window of another program has come to the front since the loop began. None at all
// is no such thing: under X, Wine makes the desktop the foreground window for the moment between
// the focus leaving one window and coming to the next, and for as long as a program that is not
// Wine's has the focus. The loop then goes on to the release, which the X server still sends,
// as the pointer stays grabbed while its button is down.
bool AnotherProgramCameToFront() {
  const HWND front = GetForegroundWindow();
  if (!front || front == GetDesktopWindow() || front == g_sizing.frontAtStart) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(front, &process);
  return process != GetCurrentProcessId();
}

bool LoopGoesOn(HWND hwnd) {
  return IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) &&
         GetCapture() == hwnd && !AnotherProgramCameToFront();
}

void PlaceAt(HWND hwnd, const core::Edges& e) {
  SetWindowPos(hwnd, nullptr, e.left, e.top, e.right - e.left, e.bottom - e.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The hot key that a key message stands for: the hot key itself, or the press of its key in its
// window while it was not registered; 0 for any other key.
int HotKeyOf(const MSG& msg) {
  if (msg.message == WM_HOTKEY) return static_cast<int>(msg.wParam);
  if (msg.message != WM_KEYDOWN) return 0;
  const WindowRecord* w = RecordOf(GetAncestor(msg.hwnd, GA_ROOT));
  return w ? HotKeyOfKey(*w, static_cast<UINT>(msg.wParam)) : 0;
}

class SizeLoop {
 public:
  SizeLoop(HWND hwnd, core::SizingSides sides, POINT from, core::SizeLimits limits)
      : hwnd_(hwnd), sides_(sides), from_(from), limits_(limits), start_(WindowEdges(hwnd)) {}

  // Runs the loop; follow false: the button is up and its release read already, and the loop
  // ends as soon as it has begun.
  void Run(bool follow) {
    SendMessageW(hwnd_, WM_ENTERSIZEMOVE, 0, 0);
    const Sizing outer = g_sizing;
    g_sizing = {hwnd_, GetForegroundWindow()};
    if (follow && IsWindow(hwnd_)) Follow();
    g_sizing = outer;
    if (IsWindow(hwnd_)) {
      if (GetCapture() == hwnd_) ReleaseCapture();
      SendMessageW(hwnd_, WM_EXITSIZEMOVE, 0, 0);
    }
    // Once the window manager has answered the loop's last change too: the hot keys see where
    // the loop left the window.
    if (WindowRecord* w = RecordOf(hwnd_); w && !w->hotKeysHeld.empty()) SettleLater(*w);
    // Input held by an action before the loop began runs once the loop has ended.
    if (wakeHeldInput_) PostMessageW(wakeHeldInput_, kRunHeldInput, 0, 0);
    if (left_) {  // came as the loop ended for a reason of its own: it is no part of the loop
      Dispatch(*left_);
    }
  }

 private:
  void Follow() {
    SetCapture(hwnd_);
    // The pointer may have come a way since the press already, and stay still now.
    if (LeftButtonDown()) {
      POINT at{};
      GetCursorPos(&at);
      FollowTo(at);
    }
    MSG msg;
    while (LoopGoesOn(hwnd_)) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got == -1) return;
      if (got == 0) {  // for the loop outside
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      if (!LoopGoesOn(hwnd_)) {
        if (!HoldHotKey(msg)) left_ = msg;  // a hot key goes behind those held already
        return;
      }
      if (!Handle(msg)) return;
    }
  }

  // Handles one message of the loop; false ends the loop.
  bool Handle(const MSG& msg) {
    switch (msg.message) {
      case WM_MOUSEMOVE:
        if (!(msg.wParam & MK_LBUTTON)) return false;
        FollowTo(MessagePoint());
        return true;
      case WM_LBUTTONUP:
      case WM_NCLBUTTONUP:
        return false;
      case WM_KEYDOWN:
        if (msg.wParam == VK_RETURN) return false;
        if (msg.wParam == VK_ESCAPE) {
          PlaceAt(hwnd_, start_);
          return false;
        }
        break;
      default:
        break;
    }
    if (HoldHotKey(msg)) return true;
    if (msg.message == kRunHeldInput) {  // a press held by an action may have started the loop
      wakeHeldInput_ = msg.hwnd;
      return true;
    }
    if (IsKeyboardMessage(msg.message) || IsMouseMessage(msg.message)) return true;
    DispatchMessageW(&msg);
    return true;
  }

  // Keeps a hot key for after the loop in the window's record. The settle timer runs it, and
  // leaves it be for as long as the loop runs.
  bool HoldHotKey(const MSG& msg) {
    const int hotKey = HotKeyOf(msg);
    if (!hotKey) return false;
    if (WindowRecord* w = RecordOf(hwnd_)) w->hotKeysHeld.push_back(hotKey);
    return true;
  }

  void FollowTo(POINT at) {
    PlaceAt(hwnd_, core::SizedBy(start_, at.x - from_.x, at.y - from_.y, sides_, limits_));
  }

  HWND hwnd_;
  core::SizingSides sides_;
  POINT from_;
  core::SizeLimits limits_;
  core::Edges start_;
  std::optional<MSG> left_;  // the message read when the loop found it had to end
  HWND wakeHeldInput_ = nullptr;  // where the wake for held input came, if it did
};

// Whether the left button is down as the messages read so far have it: its release may be
// queued still, when the button itself is up already.
bool LeftButtonDownAsRead() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

}  // namespace

bool OnSizeLoopMessage(const WindowRecord& w, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // A focus change among the program's windows sends this; DefWindowProc would release the
  // capture and end a drag that the user goes on with.
  if (msg == WM_CANCELMODE)
    return hwnd == g_sizing.window && LeftButtonDown() && !AnotherProgramCameToFront();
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
  // as for any press, to the release.
  if (InPendingStep()) {
    RunInputTo(hwnd, [hwnd, msg, wp, lp](WindowRecord& to) {
      OnSizeLoopMessage(to, hwnd, msg, wp, lp);
    });
    return true;
  }
  POINT from = PackedPoint(static_cast<DWORD>(lp));  // where the button went down
  if (lp == 0) GetCursorPos(&from);
  SizeLoop(hwnd, sides, from, {w.minWidth, w.minHeight, w.maxWidth, w.maxHeight})
      .Run(LeftButtonDown() || LeftButtonDownAsRead());
  return true;
}

}  // namespace kit::detail
