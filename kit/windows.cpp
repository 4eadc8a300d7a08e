// Windows of the kit: definition, activation, properties and methods, and the window procedure
// that hands each message to the program's closures.
#include <algorithm>

#include "kit/handles.h"
#include "kit/kit.h"
#include "kit/loops.h"
#include "kit/parts.h"
#include "kit/registry.h"
#include "kit/text.h"

namespace kit {
namespace detail {
namespace {

// Each window gets a class of its own, numbered from 1; the counter only grows, so no name is
// given twice.
int g_classCounter = 0;
std::vector<std::wstring> g_deadClasses;  // classes whose window has gone

// UnregisterClassW fails while a window of the class still exists, so such names stay for the next
// registration to try again; those that succeed leave the list.
void PurgeDeadClasses() {
  auto stillUsed = [](const std::wstring& cls) {
    return !UnregisterClassW(cls.c_str(), Instance());
  };
  g_deadClasses.erase(std::remove_if(g_deadClasses.begin(), g_deadClasses.end(), stillUsed),
                      g_deadClasses.end());
}

// Runs the release action of every live window not released yet, then frees the hot keys and ends
// the process without returning; no window is destroyed first.
[[noreturn]] void ReleaseAllAndExit() {
  for (WindowRecord* w : AllWindows()) {
    // A release closure may release further windows; each closure still runs once.
    if (!IsLive(w)) continue;
    if (w->released) continue;
    w->released = true;
    RunWindowAction(*w, &WindowSpec::onRelease);
  }
  UnregisterAllHotKeys();
  ExitProcess(0);
}

// Closing the main window ends the program. The released flag keeps the release action to one run,
// and since that action may destroy the window itself, IsWindow is checked before the modal state
// ends and the window is destroyed.
void CloseKitWindow(WindowRecord& w) {
  if (w.spec.main) ReleaseAllAndExit();
  const HWND hwnd = w.hwnd;
  if (!w.released) {
    w.released = true;
    RunWindowAction(w, &WindowSpec::onRelease);
  }
  if (!IsWindow(hwnd)) return;
  EndModal(hwnd);
  DestroyWindow(hwnd);
}

// Runs on WM_NCDESTROY, the window's last message. Clearing the user data makes WindowProc pass
// anything later to DefWindowProc; the class cannot be unregistered while its window exists, so
// its name waits in the dead list until the next registration.
void OnDestroyed(HWND hwnd) {
  WindowRecord* w = RecordOf(hwnd);
  if (!w) return;
  ReleaseHotKeysOf(*w);
  ForgetPressMove(hwnd);
  ForgetSizeMove(hwnd);
  EndModal(hwnd);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  g_deadClasses.push_back(w->className);
  RemoveWindow(hwnd);
  NoteWindowDestroyed();
}

// Handles one message for a window of the kit; false leaves it to DefWindowProc. After an action
// that may destroy the window, nothing here touches the record again.
bool OnMessage(WindowRecord& w, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // The parts' handlers go first, in this order, and the first that takes the message ends it.
  // OnSizeLimitMessage adjusts WM_WINDOWPOSCHANGING but returns false, so the message still goes
  // on to the others and to DefWindowProc.
  if (OnSizeLimitMessage(w, msg, lp) || OnSizeLoopMessage(w, hwnd, msg, wp, lp) ||
      OnPlaceMessage(w, hwnd, msg, wp) || OnPressMoveMessage(hwnd, msg, wp, lp) ||
      OnLateFocusMessage(hwnd, msg, lp, result))
    return true;
  switch (msg) {
    // The class has no brush, so the record's brush paints the client here; a result of 1 tells
    // the system the background is erased.
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wp), &client, w.background.get());
      result = 1;
      return true;
    }
    case WM_LBUTTONDOWN:
      // The action runs on the record that RunInputTo hands over, not on w.
      RunInputTo(
          hwnd, [](WindowRecord& to) { RunWindowAction(to, &WindowSpec::onLeftPress); },
          Input::LeftPress);
      return true;
    case WM_CONTEXTMENU:
      if (!w.menu) return false;
      RunInputTo(hwnd, ShowContextMenu, Input::ContextMenu);
      return true;
    case WM_KEYDOWN:
      // A press of a hot key's key while hot keys are unregistered runs as that hot key; false
      // leaves any other key to DefWindowProc.
      return OnHotKeyAsKey(w, static_cast<UINT>(wp));
    case WM_COMMAND:
      // The dialog keys: Enter (IDOK) presses the focused button, as a push button takes it;
      // Esc (IDCANCEL) closes only a window that asks for it. Menu identifiers lie far above.
      if (lp == 0 && wp == IDOK) {
        if (ControlRecord* c = ControlOf(w, GetFocus());
            c && c->kind == ControlRecord::Kind::Button)
          RunInputAction(c->button.onClick, w.name, c->name);
        return true;
      }
      if (lp == 0 && wp == IDCANCEL) {
        if (w.spec.closeOnEscape) PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return true;
      }
      // With no control and a high word of 0, this is a menu command; its identifier is turned
      // into an action only when the input runs, on the record passed then.
      if (lp == 0 && HIWORD(wp) == 0) {
        RunInputTo(hwnd,
                   [id = LOWORD(wp)](WindowRecord& to) { RunCommand(to, MenuAction(to, id)); });
        return true;
      }
      // A control's notification carries the control's handle in lp; only a button's BN_CLICKED
      // runs its click action, and every other notification goes to DefWindowProc.
      if (ControlRecord* c = ControlOf(w, reinterpret_cast<HWND>(lp));
          c && c->kind == ControlRecord::Kind::Button && HIWORD(wp) == BN_CLICKED) {
        RunInputAction(c->button.onClick, w.name, c->name);
        return true;
      }
      return false;
    case WM_MEASUREITEM:
      return OnMeasureItem(w, *reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
    case WM_DRAWITEM:
      // Menu items are tried first, then owner-drawn buttons; TRUE tells the system the item is
      // drawn.
      if (OnDrawItem(w, *reinterpret_cast<const DRAWITEMSTRUCT*>(lp)) ||
          OnDrawButton(w, *reinterpret_cast<const DRAWITEMSTRUCT*>(lp))) {
        result = TRUE;
        return true;
      }
      return false;
    case WM_SETFOCUS:
      // Only the focused window's hot keys are registered: all are dropped and this window's taken
      // up, so two windows never hold keys at once.
      UnregisterAllHotKeys();
      RegisterHotKeysOf(w);
      RunWindowAction(w, &WindowSpec::onGotFocus);
      return true;
    case WM_ACTIVATE:
      // Leaving the foreground drops the hot keys, so other programs get those keys meanwhile.
      // DefWindowProc still runs, as it is what moves the focus on activation.
      if (LOWORD(wp) == WA_INACTIVE) {
        UnregisterAllHotKeys();
        RunWindowAction(w, &WindowSpec::onLostFocus);
      }
      result = DefWindowProcW(hwnd, msg, wp, lp);
      return true;
    case WM_HOTKEY:
      OnHotKey(static_cast<int>(wp));
      return true;
    case kRunHeldInput:
      // Posted to run input held back, such as by the size loop after it ends.
      RunHeldInput();
      return true;
    case WM_CLOSE:
      // In place of DefWindowProc's DestroyWindow, so the release action runs first.
      CloseKitWindow(w);
      return true;
    case WM_QUERYENDSESSION:
      // Ends at once, with no release actions; ExitProcess does not return, so nothing falls into
      // the next case.
      ExitProcess(0);
    case WM_NCDESTROY:
      OnDestroyed(hwnd);
      return false;
    default:
      return false;
  }
}

// DefineWindow passes the record as the creation parameter; WM_NCCREATE stores it in the user
// data. WM_GETMINMAXINFO comes before WM_NCCREATE for top-level windows, and with no record yet it
// goes to DefWindowProc.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* w = static_cast<WindowRecord*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    w->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
  }
  auto* w = reinterpret_cast<WindowRecord*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!w) return DefWindowProcW(hwnd, msg, wp, lp);
  LRESULT result = 0;
  bool handled = false;
  const OutsideInput outside;  // a message handled inside an input's handler is not that input
  Guarded([&] { handled = OnMessage(*w, hwnd, msg, wp, lp, result); });
  return handled ? result : DefWindowProcW(hwnd, msg, wp, lp);
}

// One class per window, so the class cursor set by SetCursor changes only that window. Dead
// classes are purged first, before another is added.
std::wstring RegisterWindowClass(const WindowRecord& w) {
  PurgeDeadClasses();
  const std::wstring name = L"ZorkalVN.Window." + std::to_wstring(++g_classCounter);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = Instance();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // No class brush: the system deletes a class's brush when the class is unregistered, and the
  // record already owns it. WM_ERASEBKGND paints it instead.
  wc.hbrBackground = nullptr;
  // The large and small icons are loaded apart, the small one at the system's small-icon size;
  // with no icon named, the system's default shows.
  if (!w.spec.icon.empty()) {
    const std::wstring icon = Wide(w.spec.icon);
    wc.hIcon = LoadIconW(Instance(), icon.c_str());
    wc.hIconSm = static_cast<HICON>(LoadImageW(Instance(), icon.c_str(), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  }
  wc.lpszClassName = name.c_str();
  if (!RegisterClassExW(&wc)) throw Error("Window class for \"" + w.name + "\" not registered");
  return name;
}

}  // namespace

// Looks only at the calling thread's top-level windows that are visible. The class name is read
// into 16 characters, so a name of 16 or more is cut to its first 15 before the comparison.
std::vector<HWND> ShownSystemWindows(const wchar_t* className) {
  struct Search {
    const wchar_t* className;
    std::vector<HWND> found;
  } search{className, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        wchar_t name[16]{};
        if (IsWindowVisible(hwnd) && GetClassNameW(hwnd, name, 16) &&
            lstrcmpW(name, s->className) == 0)
          s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The member pointer picks which of the spec's actions runs, under the window's name.
void RunWindowAction(WindowRecord& w, Action WindowSpec::*which) {
  RunAction(w.spec.*which, w.name);
}

}  // namespace detail

using namespace detail;

// The main window comes first and only once, and definitions do not nest. After the window is
// made, the definition stays open, so the controls defined next go to it until EndWindow.
void DefineWindow(const WindowSpec& spec) {
  if (IsDefining()) throw Error("Window \"" + spec.name + "\" is defined inside another definition");
  WindowRecord* main = MainWindow();
  if (spec.main && main) throw Error("A second main window \"" + spec.name + "\" is defined");
  if (!spec.main && !main) throw Error("Window \"" + spec.name + "\" is defined before the main window");

  auto record = std::make_unique<WindowRecord>();
  record->name = spec.name;
  record->spec = spec;
  // The button-face colour is read once, when the window is defined.
  record->background.reset(spec.buttonFaceBack
                               ? CreateSolidBrush(GetSysColor(COLOR_BTNFACE))
                               : CreateSolidBrush(RGB(spec.backColor.r, spec.backColor.g,
                                                      spec.backColor.b)));
  record->font = SharedFont(spec.font);
  // The screen's size plus the sizing frame on both sides, so a sizable window can be tracked to
  // cover the whole screen.
  if (spec.sizable) SetLargestSizeToScreen(*record);
  if (spec.modal) {
    // Noted now: the definition may move the focus to one of its own controls. Defined by the
    // action of the user's input, it gives the foreground back to the window the input came to,
    // which had the focus then, whatever an action that ran before it activated.
    const HWND focus = GetFocus();
    if (const HWND cameTo = InputCameTo())
      record->focusBefore = cameTo;
    else
      record->focusBefore = focus ? GetAncestor(focus, GA_ROOT) : GetForegroundWindow();
  }
  WindowRecord& w = AddWindow(std::move(record));
  w.className = RegisterWindowClass(w);

  DWORD style = spec.popup ? WS_POPUP : WS_OVERLAPPED;
  if (spec.caption) style |= WS_CAPTION;
  if (spec.sysMenu) style |= WS_SYSMENU;
  if (spec.minBox) style |= WS_MINIMIZEBOX;
  if (spec.maxBox) style |= WS_MAXIMIZEBOX;
  if (spec.sizable) style |= WS_THICKFRAME;
  // A modal window is the one window that takes input while it is up: it stands above the
  // program's topmost windows too, or one of them could cover its buttons.
  const DWORD exStyle = spec.topmost || spec.modal ? WS_EX_TOPMOST : 0;
  // Every window but the main one is owned by it, so it stays above the main window, hides when
  // that is minimized and goes when that is destroyed.
  HWND owner = spec.main ? nullptr : main->hwnd;
  HWND hwnd = CreateWindowExW(exStyle, w.className.c_str(), Wide(spec.title).c_str(), style,
                              spec.x, spec.y, spec.width, spec.height, owner, nullptr,
                              Instance(), &w);
  if (!hwnd) {
    const std::string name = spec.name;
    RemoveWindow(nullptr);
    throw Error("Window \"" + name + "\" could not be created");
  }
  SetDefining(&w);
}

void EndWindow() { SetDefining(nullptr); }

bool IsDefined(const std::string& window) { return FindWindowRecordOrNull(window) != nullptr; }

void Activate(const std::string& window, bool wait) {
  WindowRecord& w = FindWindowRecord(window);
  const std::string name = w.name;
  const HWND hwnd = w.hwnd;
  // Modal state begins before the window shows. onInit runs only if FirstShown left this record
  // under the same name, as it may release the window.
  if (w.spec.modal) BeginModal(w);
  ShowWindow(hwnd, SW_SHOW);
  if (w.spec.modal) KeepStopBoxesAbove();
  if (!w.shown) {
    FirstShown(w);
    if (WindowRecord* still = FindWindowRecordOrNull(name); still == &w)
      RunWindowAction(w, &WindowSpec::onInit);
  }
  if (wait) RunLoop();
}

HWND Handle(const std::string& window) { return FindWindowRecord(window).hwnd; }
std::string Name(const std::string& window) { return FindWindowRecord(window).name; }

// Screen coordinates of the outer frame; Row is its top and Col its left.
static RECT WindowRectOf(const std::string& window) {
  RECT r{};
  GetWindowRect(Handle(window), &r);
  return r;
}
int Row(const std::string& window) { return WindowRectOf(window).top; }
int Col(const std::string& window) { return WindowRectOf(window).left; }
int Width(const std::string& window) {
  const RECT r = WindowRectOf(window);
  return r.right - r.left;
}
int Height(const std::string& window) {
  const RECT r = WindowRectOf(window);
  return r.bottom - r.top;
}

// Horizontal centre on the full screen width, vertical on the work area's height measured from 0.
// Example: screen 1920 wide, window 800 gives x 560; work area 1040 high, window 600 gives y 220.
void CentreOnScreen(const std::string& window) {
  const HWND hwnd = Handle(window);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT r = WindowRectOf(window);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
  const int y = ((work.bottom - work.top) - (r.bottom - r.top)) / 2;
  SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only stored; WM_GETMINMAXINFO and the size loop apply it the next time they run, and 0 means no
// least size.
void SetMinWidth(const std::string& window, int width) { FindWindowRecord(window).minWidth = width; }
void SetMinHeight(const std::string& window, int height) {
  FindWindowRecord(window).minHeight = height;
}

namespace {
HCURSOR ProgramCursor(const std::string& cursorResource) {
  HCURSOR cursor = LoadCursorW(Instance(), Wide(cursorResource).c_str());
  if (!cursor) throw Error("Cursor resource \"" + cursorResource + "\" not found");
  return cursor;
}
}  // namespace

// Set on the window's own class, so it shows once the pointer next moves over that window's client
// area; a missing resource throws.
void SetCursor(const std::string& window, const std::string& cursorResource) {
  SetClassLongPtrW(Handle(window), GCLP_HCURSOR,
                   reinterpret_cast<LONG_PTR>(ProgramCursor(cursorResource)));
}

// Shown at once, until the next WM_SETCURSOR puts back the class cursor.
void ShowCursorNow(const std::string& cursorResource) {
  ::SetCursor(ProgramCursor(cursorResource));
}

void Hide(const std::string& window) { ShowWindow(Handle(window), SW_HIDE); }

void Show(const std::string& window) {
  ShowWindow(Handle(window), SW_SHOW);
  DoEvents();
}

// The main window ends the program at once; any other closes through the posted WM_CLOSE, after
// the caller has returned.
void Release(const std::string& window) {
  WindowRecord& w = FindWindowRecord(window);
  if (w.spec.main) ReleaseAllAndExit();
  if (w.spec.modal) EnableWindow(w.hwnd, TRUE);
  PostMessageW(w.hwnd, WM_CLOSE, 0, 0);
}

}  // namespace kit
