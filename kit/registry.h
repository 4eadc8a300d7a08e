// The kit's records of its windows and controls, found by name without regard to case.
#pragma once
#include <windows.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "kit/handles.h"
#include "kit/kit.h"

namespace kit::detail {

struct ControlRecord {
  enum class Kind { Label, Button, Image };
  Kind kind = Kind::Label;
  std::string name;
  HWND hwnd = nullptr;
  LabelSpec label;
  ButtonSpec button;
  WNDPROC baseProc = nullptr;  // of a subclassed system control
  ImageSpec image;
  HBITMAP bitmap = nullptr;    // shown by an image control, not owned
  Bitmap picture;              // an image control's decoded picture resource, owned
  HFONT font = nullptr;  // shared, not owned
  bool hovering = false;
  std::any cargo;
};

struct MenuItemRecord {
  UINT id = 0;
  std::wstring caption;
  bool separator = false;
  HFONT font = nullptr;
  Action action;
};

struct HotKeyRecord {
  int id = 0;
  UINT vk = 0, modifiers = 0;
  Action action;
};

// Menu items and child controls are numbered per window, since a menu command and a control's
// notifications reach only their own window; a long session of windows defined and released
// therefore never runs out. A menu command carries 16 bits of the number. The numbers start above
// the dialog manager's IDOK to IDHELP, which reach a window as commands without a control, and
// above the hot keys' 0x0000 to 0xBFFF.
constexpr UINT kFirstControlId = 0xC000;
constexpr UINT kLastControlId = 0xFFFF;

struct WindowRecord {
  std::string name;
  WindowSpec spec;
  HWND hwnd = nullptr;
  std::wstring className;
  Brush background;  // its one owner: the window class holds none
  std::vector<std::unique_ptr<ControlRecord>> controls;
  Menu menu;
  Window tooltip;  // one tooltip window for all its controls, made on first use
  std::vector<MenuItemRecord> menuItems;
  std::vector<HotKeyRecord> hotKeys;
  HFONT font = nullptr;  // default font of its controls, shared
  bool shown = false;    // the first showing has happened
  WPARAM lastSizeKind = SIZE_RESTORED;  // of the last size notification
  bool released = false; // its release closure has run
  HWND focusBefore = nullptr;  // a modal window's: gets the foreground back when it closes
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  UINT nextControlId = kFirstControlId;
  RECT placeReported{};  // the window's rectangle when its size action last ran
  // A change of size was raised to the least size since the window manager was last given the
  // window's size.
  bool sizeRaised = false;
  std::vector<int> hotKeysHeld;  // by a size loop, to run once the place it left has settled
};

std::string Folded(const std::string& name);

// The record of a window by name; fatal when there is none.
WindowRecord& FindWindowRecord(const std::string& name);
WindowRecord* FindWindowRecordOrNull(const std::string& name);
WindowRecord* RecordOf(HWND hwnd);
ControlRecord& FindControl(const std::string& window, const std::string& control);
ControlRecord* FindControlOrNull(WindowRecord& w, const std::string& control);
std::vector<WindowRecord*> AllWindows();
// Whether the record still belongs to a window that exists.
bool IsLive(const WindowRecord* w);
WindowRecord* MainWindow();
// The window whose definition is open; fatal when none is.
WindowRecord& DefiningWindow();
bool IsDefining();

WindowRecord& AddWindow(std::unique_ptr<WindowRecord> record);
// A new control record of the window; fatal when the window has a control of that name.
ControlRecord& AddControl(WindowRecord& w, const std::string& name, ControlRecord::Kind kind);
// The next identifier for a menu item or child control of the window; fatal past the last one.
UINT NewControlId(WindowRecord& w);
// The name of the kit window a control belongs to ("" when it has gone).
std::string ParentName(HWND control);
// The background brush of the kit window a control belongs to, for controls that show it; the
// system's window colour when that window has gone.
HBRUSH ParentBackground(HWND control);
// For the window procedures of the kit's own controls, created with their record as the
// creation parameter: the record, kept behind GWLP_USERDATA from WM_NCCREATE to WM_NCDESTROY;
// none on WM_NCDESTROY and after.
ControlRecord* AttachedControl(HWND hwnd, UINT msg, LPARAM lp);
// Registers a window class of the kit's own controls once.
void RegisterControlClass(const wchar_t* name, WNDPROC proc);
void SetDefining(WindowRecord* record);
// Drops the record of a window that is being destroyed.
void RemoveWindow(HWND hwnd);

// Event context: the window (and control) whose event runs while a closure runs.
class EventScope {
 public:
  EventScope(std::string window, std::string control = {});
  ~EventScope();
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;
};
// Runs an action, if any, with that window as the event context.
// The action is taken by value: it may destroy the record it came from while it runs.
void RunAction(Action action, std::string window, std::string control = {});
// Whether an action is running now.
bool InAction();

HINSTANCE Instance();

}  // namespace kit::detail
