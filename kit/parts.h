// Functions the kit's files offer one another.
#pragma once
#include <windows.h>

#include "core/edges.h"
#include "kit/registry.h"

namespace kit::detail {

// menus.cpp
bool OnMeasureItem(WindowRecord& w, MEASUREITEMSTRUCT& mis);
bool OnDrawItem(WindowRecord& w, const DRAWITEMSTRUCT& dis);
// Opens the window's context menu, if it has one, at the pointer.
void ShowContextMenu(WindowRecord& w);
// The action of a menu command of the window, or none.
Action MenuAction(WindowRecord& w, UINT id);

// hotkeys.cpp
void UnregisterAllHotKeys();
void RegisterHotKeysOf(WindowRecord& w);
void OnHotKey(int id);
// A press of a hot key's key that reached the window as a key message (its hot key was not
// registered when it was pressed) acts as the hot key; false when the window has no such key.
bool OnHotKeyAsKey(WindowRecord& w, UINT virtualKey);
// The hot key of the window whose key, with the modifiers down now, that is; 0 when none.
int HotKeyOfKey(const WindowRecord& w, UINT virtualKey);
// Unregisters the window's hot keys for good and gives their identifiers back.
void ReleaseHotKeysOf(WindowRecord& w);

// menus.cpp: whether a menu of the program (a context menu, a system menu) is on the screen.
bool MenuOpen();

// windows.cpp
// The thread's windows of a class of the system's own ("#32768" a menu, "#32770" a message box)
// that are on the screen.
std::vector<HWND> ShownSystemWindows(const wchar_t* className);
// Runs one of the window's own actions (its size, release, focus ... action), if it has it.
void RunWindowAction(WindowRecord& w, Action WindowSpec::*which);

// place_follow.cpp
// The move and size loop, place and size notifications and the settle timer; false leaves the
// message to go on.
bool OnPlaceMessage(WindowRecord& w, HWND hwnd, UINT msg, WPARAM wp);
// Forgets the move or size loop of a window that is being destroyed in it.
void ForgetSizeMove(HWND hwnd);
// Marks the window's first showing and runs its size action for it.
void FirstShown(WindowRecord& w);
// Runs the window's size action when the window has moved or changed size since the action last
// ran, so that what the action keeps follows the window whatever moved it; first gives the window
// manager a size that the least size raised. From the settle timer, the hot keys that a size loop
// held run after it.
void SettlePlace(WindowRecord& w);
// Has SettlePlace run once the changes have stopped coming for a moment.
void SettleLater(WindowRecord& w);
// Runs a hot key's or menu item's action of the window, after its size action has seen where the
// window stands now. The action is taken by value: it may destroy the window's record.
void RunCommand(WindowRecord& w, Action action);

// size_limits.cpp
// The least and largest sizes: WM_GETMINMAXINFO and WM_WINDOWPOSCHANGING; false leaves the
// message to go on.
bool OnSizeLimitMessage(WindowRecord& w, UINT msg, LPARAM lp);
// Whether the window has a least width or height.
bool HasLeastSize(const WindowRecord& w);
// The window's rectangle as the system keeps it.
core::Edges WindowEdges(HWND hwnd);
// A sizable window may grow to the screen and its sizing frame.
void SetLargestSizeToScreen(WindowRecord& w);
// Gives the window manager's window the place and size the system keeps for the window.
void MatchScreenToWindowRect(WindowRecord& w);

// size_loop.cpp
// The size command of a window with a least size, by a press on its sizing border: the kit runs
// the size loop itself; false leaves the message to go on.
bool OnSizeLoopMessage(const WindowRecord& w, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// press_move.cpp
// Whether the left button (the primary one) is down now.
bool LeftButtonDown();
// A point packed into 32 bits as messages carry it (x low, y high, each signed).
POINT PackedPoint(DWORD packed);
// The pointer's place when the message being handled was posted, in screen coordinates.
POINT MessagePoint();
// The title-bar press that a left-press action posts, and the pointer's motion and release
// while it waits; false leaves the message to go on.
bool OnPressMoveMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Drops a waiting press of a window that is being destroyed.
void ForgetPressMove(HWND hwnd);

// modal.cpp
// Disables the program's other windows while the modal window is up.
void BeginModal(WindowRecord& w);
// Puts the thread's message boxes on the screen back above a modal window that came up.
void KeepStopBoxesAbove();
// Enables them again when it closes and gives the foreground back to the window that had it.
void EndModal(HWND hwnd);

// held_input.cpp
// The kit's message, posted to the main window, that runs the input held during a step.
constexpr UINT kRunHeldInput = WM_APP + 0x2A0;
// Marks a pending-message step; it counts only when it runs inside an action.
class PendingStep {
 public:
  PendingStep();
  ~PendingStep();
  PendingStep(const PendingStep&) = delete;
  PendingStep& operator=(const PendingStep&) = delete;

 private:
  bool counted_;
};
bool InPendingStep();
// Runs the handler of the user's input at once, or, inside a pending-message step, after the
// action that runs the step has ended.
void RunInput(std::function<void()> handler);
// The record of the window when it exists and takes input: a modal window that came up after the
// input disables it, and the system would give it no input now.
WindowRecord* InputWindow(HWND hwnd);
// What the input is, where it matters to how it is handed on.
enum class Input { Other, LeftPress, ContextMenu };
// The same for a handler of a window's input, run with its record only if it still takes input
// then, with that window as ActiveWindow while it runs. A context menu, or a left press whose
// button is up by then (a click), held during a step brings its window forward first.
void RunInputTo(HWND hwnd, std::function<void(WindowRecord&)> handler,
                Input kind = Input::Other);
// The same for an action of a window (and control), run only if the window still takes input
// then.
void RunInputAction(Action action, std::string window, std::string control = {},
                    Input kind = Input::Other);
// Where the button went down for the last left press whose handler ran, when that press came to
// the window (or one of its controls); each press is told once.
bool TakeLastPressTo(HWND hwnd, POINT& at);
void RunHeldInput();
// The top-level window that the input whose handler runs now came to; none outside such a
// handler.
HWND InputCameTo();
// While one lives, no input's handler runs: the window procedure's mark for every message, so
// that a message handled inside a handler (in a loop the handler runs, or sent by it) does not
// count as that input.
class OutsideInput {
 public:
  OutsideInput();
  ~OutsideInput();
  OutsideInput(const OutsideInput&) = delete;
  OutsideInput& operator=(const OutsideInput&) = delete;

 private:
  HWND outer_;
};

// late_focus.cpp
// The user's input came to the window while the program had put another of its windows in
// front: the window manager's focus for that other window, if it comes late, is not let take the
// foreground from the one the user chose.
void NoteInputPassedOver(HWND chosen);
// The same, then brings the window chosen forward.
void BringForwardForInput(HWND chosen);
// WM_MOUSEACTIVATE and WM_CANCELMODE; false leaves the message to go on.
bool OnLateFocusMessage(HWND hwnd, UINT msg, LPARAM lp, LRESULT& result);

// buttons.cpp
bool OnDrawButton(WindowRecord& w, const DRAWITEMSTRUCT& dis);
// The control of the window that sent a command, or none.
ControlRecord* ControlOf(WindowRecord& w, HWND control);

// stacking.cpp
// Puts a control just defined, created with WS_CLIPSIBLINGS as every control is, above the
// window's other controls that it overlaps.
void LayOverEarlierControls(WindowRecord& w, HWND control);

// tooltips.cpp
void AddTooltip(WindowRecord& w, HWND control, const std::string& text);

// picture_load.cpp
// A picture resource of the program decoded into a 24-bit DIB section; empty when it cannot be.
Bitmap LoadPictureResource(const std::string& name, const std::string& type);

// start.cpp
// Creates the single-instance mutex of that name, or opens it, and keeps it until the process
// ends; whether the name existed already, also when it exists but cannot be opened here.
bool HoldInstanceMutex(const std::wstring& name);

}  // namespace kit::detail
