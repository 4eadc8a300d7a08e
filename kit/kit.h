// The GUI kit: windows and controls addressed by name, closures as event actions, nested message
// loops, owner-drawn menus, hot keys, named fonts and the program's error handling.
//
// Names of windows and controls compare without regard to case. Addressing a window or control
// that does not exist, or defining one whose name exists, is a fatal program error.
#pragma once
#include <windows.h>

#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/color.h"

namespace kit {

using Rgb = core::Rgb;
using Action = std::function<void()>;

// A program error inside the kit or the program's own code: logged, shown, and the process ends.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- start and end -------------------------------------------------------------------------

// Initialises the kit before the program's own code: error handling and the single-instance
// mutex, named after the program file's full path with every "\" made "_".
void Start();
// Whether the mutex existed already, i.e. the same program file runs in this logon.
bool AnotherInstanceRunning();
// The kit's stop box: stop icon, one OK button, system-modal and topmost, no owner.
void StopBox(const std::string& text, const std::string& title = "Stop");
// Appends the error to ErrorLog.htm in the program's folder, shows it and ends the process.
[[noreturn]] void FatalError(const std::string& text);
// Whether fatal errors are also shown in a box (tests turn this off; the log is always written).
void ShowFatalErrors(bool show);
// Exit code of a process ended by a fatal error.
constexpr UINT kFatalExitCode = 3;
// Runs a function and turns any escaping exception into a fatal error.
void Guarded(const std::function<void()>& body);

// ---- system --------------------------------------------------------------------------------

// The working folder of the process, whole however long it is.
std::string WorkingFolder();
// Sets the sizing-border width of sizable windows for this logon (brought into 1 to 50), neither
// stored in the profile nor announced. False when the system refuses it.
bool SetSizingBorderWidth(int width);
// The primary monitor's work area: the screen less the taskbar and other desktop bars.
RECT WorkArea();
// The shell's "open" action (COM initialised on this thread), then a pause of one second that
// processes no messages.
void ShellOpen(const std::string& target, HWND owner, int show);

// ---- fonts ---------------------------------------------------------------------------------

struct FontSpec {
  std::string face = "Arial";
  int points = 10;
  bool bold = false, italic = false, underline = false, strikeOut = false;
  int charset = DEFAULT_CHARSET;
};
// A font kept by the kit under a name until the program ends.
HFONT DefineFont(const std::string& name, const FontSpec& spec);
// A font of the kit's shared cache (made once per distinct spec, kept until the program ends).
HFONT SharedFont(const FontSpec& spec);

// ---- menus ---------------------------------------------------------------------------------

// Items defined while this is on are owner-drawn from the menu colour table.
void SetOwnerDrawnMenus(bool on);
struct MenuLook {
  bool imageFrame = true;       // thin frame round the image of a selected item
  bool singleSeparator = true;  // one line rather than two
  int selectionBar = 1;         // 1: the bar of an item without image or check covers it whole
};
void SetMenuLook(const MenuLook& look);
const MenuLook& CurrentMenuLook();

// ---- windows -------------------------------------------------------------------------------

struct WindowSpec {
  std::string name, title;
  int x = 0, y = 0, width = 100, height = 100;  // the whole window
  bool main = false;     // the program's main window: one only, defined before any other
  bool popup = true;     // WS_POPUP, else an overlapped window
  bool caption = false;  // title bar
  bool sysMenu = true, minBox = true, maxBox = true;
  bool sizable = false;  // sizing border
  bool topmost = false;
  bool modal = false;    // disables the program's other windows while it is up, stands above all
  bool buttonFaceBack = false;  // background COLOR_BTNFACE instead of backColor
  bool closeOnEscape = false;   // Esc closes it as the system's close command does
  Rgb backColor{255, 255, 255};
  std::string icon;      // icon resource name, "" for none
  FontSpec font;         // default font of its controls
  Action onInit;         // after the first showing
  // First showing, start and end of a move or size loop, restore; and whenever the window stands
  // elsewhere or has another size than when it last ran, whatever moved it (looked at once the
  // changes pause, and before any hot key or menu command of the window runs).
  Action onSize;
  Action onLeftPress;    // left button pressed in the client area
  Action onRelease;      // "Release", the system's close command, the end of the program
  Action onGotFocus;     // WM_SETFOCUS
  Action onLostFocus;    // WM_ACTIVATE with WA_INACTIVE
};

// Creates the window (hidden) and opens its definition: controls, its menu and hot keys defined
// until EndWindow belong to it.
void DefineWindow(const WindowSpec& spec);
void EndWindow();
// Whether a window of that name is defined (a released window no longer is).
bool IsDefined(const std::string& window);
// Shows the window; on its first showing runs its size closure once, then its init closure.
// With wait, runs a message loop that returns when a window of the program is destroyed.
void Activate(const std::string& window, bool wait = true);

HWND Handle(const std::string& window);
std::string Name(const std::string& window);  // the name as defined
// The whole window's rectangle on the screen.
int Row(const std::string& window);
int Col(const std::string& window);
int Width(const std::string& window);
int Height(const std::string& window);
// The client area's size.
int ClientWidth(const std::string& window);
int ClientHeight(const std::string& window);
// Moves the window to the middle of the screen: across on the screen's width, down on the work
// area's height, fractions dropped.
void CentreOnScreen(const std::string& window);
void SetMinWidth(const std::string& window, int width);
void SetMinHeight(const std::string& window, int height);
// Makes the program's cursor resource of that name the window's class cursor.
void SetCursor(const std::string& window, const std::string& cursorResource);
// Shows the program's cursor resource of that name now, until the pointer next moves over a
// window that sets its own.
void ShowCursorNow(const std::string& cursorResource);
void Hide(const std::string& window);
// SW_SHOW, then the pending-message step.
void Show(const std::string& window);
// Other windows: a close request carried out when the loop reaches it. The main window: every
// open window's release closure runs once, then the process ends with 0.
void Release(const std::string& window);

// Name of the window whose event runs, and of the control for control events.
std::string EventWindow();
std::string EventControl();

// ---- controls ------------------------------------------------------------------------------

struct LabelSpec {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  std::string text;
  std::optional<FontSpec> font;  // absent: the window's default font
  Rgb backColor{255, 255, 255};
  Rgb textColor{0, 0, 0};
  bool transparent = false;  // no background of its own
  bool centre = false, vcentre = false, wordWrap = true;
  Action onClick;   // left button down
  Action onHover;   // every pointer move over it
  Action onLeave;   // once when the pointer leaves it
  std::string tooltip;
};
// A label of the window being defined. One without click, hover, leave or tooltip takes no mouse
// input: presses reach the window beneath.
void DefineLabel(const LabelSpec& spec);

struct ButtonSpec {
  std::string name;
  int x = 0, y = 0, width = 100, height = 25;
  std::string caption;
  std::optional<FontSpec> font;  // absent: the window's default font
  Rgb backColor{255, 255, 255};
  std::optional<std::pair<Rgb, Rgb>> gradient;  // drawn top to bottom over the background
  Action onClick;
  Action onGotFocus;  // also when the mouse enters it
  Action onLostFocus; // also when the mouse leaves it
};
// An owner-drawn button of the window being defined, reachable with Tab; Space or Enter presses
// it while it has the focus. The kit paints every pixel of it, flat and in its own colours: the
// system's visual style never draws an owner-drawn button, so there is no look to choose.
void DefineButton(const ButtonSpec& spec);

struct ImageSpec {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  Action onClick;  // none: presses reach the window beneath
  // A picture resource of the program (of type "PNG") to show in place of a bitmap: the control
  // keeps its own decoded copy. None shows when it cannot be read.
  std::string picture;
  bool stretch = false;      // the picture drawn at the control's size
  bool transparent = false;  // the picture's pixels of its top-left pixel's colour not drawn
  Rgb backColor{255, 255, 255};  // behind the picture
};
// An image control of the window being defined. It shows a bitmap of the bitmap library unscaled
// at its top-left corner and takes the bitmap's size, or its picture resource.
void DefineImage(const ImageSpec& spec);
// Frees the bitmap the control showed before, if that is still live, then shows the new one.
// Destroying the control frees nothing: the bitmap's owner does.
void SetBitmap(const std::string& window, const std::string& control, HBITMAP bitmap);
HBITMAP ShownBitmap(const std::string& window, const std::string& control);

HWND Handle(const std::string& window, const std::string& control);
// The control's rectangle in its window's client area.
RECT ControlRect(const std::string& window, const std::string& control);
bool HasControl(const std::string& window, const std::string& control);
void SetValue(const std::string& window, const std::string& control, const std::string& text);
std::string Value(const std::string& window, const std::string& control);
void SetWidth(const std::string& window, const std::string& control, int width);
void SetVisible(const std::string& window, const std::string& control, bool visible);
bool Visible(const std::string& window, const std::string& control);
void SetBackColor(const std::string& window, const std::string& control, Rgb color);
Rgb BackColor(const std::string& window, const std::string& control);
void SetFontColor(const std::string& window, const std::string& control, Rgb color);
Rgb FontColor(const std::string& window, const std::string& control);
// Gives the keyboard focus to the control.
void SetFocus(const std::string& window, const std::string& control);
// Invalidates with the background erased and repaints at once, child windows included.
void Redraw(const std::string& window, const std::string& control);
// Any value kept with the control; the reference is the stored value itself.
std::any& Cargo(const std::string& window, const std::string& control);

// ---- menus and hot keys of the window being defined ------------------------------------------

void DefineMenuItem(const std::string& caption, Action action, HFONT font = nullptr);
void DefineMenuSeparator();
// A system hot key for the window being defined, registered at once. It is dropped whenever a
// window of the program is deactivated and registered again when its window gets the focus; its
// action runs only while its window is the foreground window and no menu of the program is open.
// While it is not registered, the same key pressed in its window acts as the hot key.
void DefineHotKey(UINT virtualKey, UINT modifiers, Action action);

// ---- loops ---------------------------------------------------------------------------------

// Dispatches every message waiting in the thread's queue and returns when it is empty. Called
// inside an action, it starts nothing the user's input asks for (a press, a click, a key, a hot
// key, a menu command, a context menu): that input is held and runs once the outermost such step
// has ended, from the next message loop, which may be one that the same action runs after the
// step (a window it waits for). A held press, click or command acts on the window it came to:
// see ActiveWindow. A held click or context menu also brings that window forward, whatever the
// action activated meanwhile, and a held press moves its window from where the button went down.
void DoEvents();
// The active window as the user's input found it. While the action of a press, a click, a menu
// command or a context menu runs, that is the window the input came to, which was the active
// window then, even when an action that ran before the input's own (a capture, say, that
// activates its new snapshot) has activated another; otherwise the system's active window. A
// held hot key is no such input: it is asked again whether its window is in front, and acts on
// that window only if it is.
HWND ActiveWindow();
// Blocks for at least ms milliseconds, in slices of 20 ms, processing no messages.
void Pause(int ms);
// Number of message loops running now.
int LoopDepth();
// Waits, handling messages as usual, until ms milliseconds have passed (0: no limit), a key is
// pressed (consumed: it reaches no window), a mouse button is pressed (passed on to its window
// afterwards), or a window of the program is destroyed or a quit request arrives.
void WaitForInput(unsigned ms);

// ---- helpers --------------------------------------------------------------------------------

// Width in pixels of a text in the active window's device context, in the font it holds.
int TextWidth(const std::string& text);
// Opens a popup menu with its top-left corner at a screen point, owned by the window, which is
// brought to the foreground first; returns when the menu closes.
void PopupMenuAt(const std::string& window, HMENU menu, int x, int y);

}  // namespace kit
