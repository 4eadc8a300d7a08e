// Window and control records, the open definition and the event context.
#include "kit/registry.h"

#include <algorithm>
#include <cctype>

namespace kit::detail {
namespace {

// Records are held through unique_ptr, so a record's address stays fixed as the vector grows;
// pointers handed out by the lookups below stay valid until RemoveWindow erases that record.
std::vector<std::unique_ptr<WindowRecord>>& Windows() {
  static std::vector<std::unique_ptr<WindowRecord>> windows;
  return windows;
}

// Set by SetDefining; RemoveWindow clears it when the record it points to is erased, so it never
// outlives its record.
WindowRecord* g_defining = nullptr;

struct Context {
  std::string window, control;
};
// One entry per running action, innermost last: an action that starts another pushes a second
// entry, and EventWindow reads the top.
std::vector<Context>& ContextStack() {
  static std::vector<Context> stack;
  return stack;
}

}  // namespace

// Lowers byte by byte, passing each char as unsigned char so std::tolower never gets a negative
// value; "Main" and "MAIN" both give "main".
std::string Folded(const std::string& name) {
  std::string f = name;
  std::transform(f.begin(), f.end(), f.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return f;
}

// Folds every stored name on each call; AddWindow refuses a name already present in any case, so
// at most one record can match.
WindowRecord* FindWindowRecordOrNull(const std::string& name) {
  const std::string key = Folded(name);
  for (auto& w : Windows())
    if (Folded(w->name) == key) return w.get();
  return nullptr;
}

WindowRecord& FindWindowRecord(const std::string& name) {
  if (WindowRecord* w = FindWindowRecordOrNull(name)) return *w;
  throw Error("Window \"" + name + "\" is not defined");
}

WindowRecord* RecordOf(HWND hwnd) {
  for (auto& w : Windows())
    if (w->hwnd == hwnd) return w.get();
  return nullptr;
}

ControlRecord* FindControlOrNull(WindowRecord& w, const std::string& control) {
  const std::string key = Folded(control);
  for (auto& c : w.controls)
    if (Folded(c->name) == key) return c.get();
  return nullptr;
}

ControlRecord& FindControl(const std::string& window, const std::string& control) {
  WindowRecord& w = FindWindowRecord(window);
  if (ControlRecord* c = FindControlOrNull(w, control)) return *c;
  throw Error("Control \"" + control + "\" is not defined in window \"" + window + "\"");
}

std::vector<WindowRecord*> AllWindows() {
  std::vector<WindowRecord*> all;
  for (auto& w : Windows()) all.push_back(w.get());
  return all;
}

// Compares addresses only and never reads through w, so a pointer to a record that has been erased
// can be passed here.
bool IsLive(const WindowRecord* w) {
  for (auto& r : Windows())
    if (r.get() == w) return true;
  return false;
}

// The first record, in the order windows were added, whose spec is marked main.
WindowRecord* MainWindow() {
  for (auto& w : Windows())
    if (w->spec.main) return w.get();
  return nullptr;
}

WindowRecord& DefiningWindow() {
  if (!g_defining) throw Error("A control is defined while no window is being defined");
  return *g_defining;
}

bool IsDefining() { return g_defining != nullptr; }

// Checks for the name in any case before taking ownership, so a refused record is destroyed with
// the unique_ptr when the throw unwinds.
WindowRecord& AddWindow(std::unique_ptr<WindowRecord> record) {
  if (FindWindowRecordOrNull(record->name))
    throw Error("Window \"" + record->name + "\" is already defined");
  Windows().push_back(std::move(record));
  return *Windows().back();
}

ControlRecord& AddControl(WindowRecord& w, const std::string& name, ControlRecord::Kind kind) {
  if (FindControlOrNull(w, name))
    throw Error("Control \"" + name + "\" is already defined in window \"" + w.name + "\"");
  auto record = std::make_unique<ControlRecord>();
  record->kind = kind;
  record->name = name;
  w.controls.push_back(std::move(record));
  return *w.controls.back();
}

// Checked before the increment: with nextControlId at 0xFFFF that id is still returned and the
// counter becomes 0x10000, so the next call throws; 16384 ids per window in all.
UINT NewControlId(WindowRecord& w) {
  if (w.nextControlId > kLastControlId)
    throw Error("Window \"" + w.name + "\" has too many controls and menu items");
  return w.nextControlId++;
}

std::string ParentName(HWND control) {
  const WindowRecord* w = RecordOf(GetParent(control));
  return w ? w->name : std::string();
}

HBRUSH ParentBackground(HWND control) {
  const WindowRecord* w = RecordOf(GetParent(control));
  return w ? w->background.get() : GetSysColorBrush(COLOR_WINDOW);
}

// WM_NCCREATE falls through to the read below, so the record is returned for that message too.
ControlRecord* AttachedControl(HWND hwnd, UINT msg, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* c = static_cast<ControlRecord*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    c->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c));
  }
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return nullptr;
  }
  return reinterpret_cast<ControlRecord*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Returns early when the class already exists, so calling it for every control made is harmless.
void RegisterControlClass(const wchar_t* name, WNDPROC proc) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(Instance(), name, &existing)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = Instance();
  wc.hCursor = nullptr;  // the window beneath, or the control's own action, sets the cursor
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

void SetDefining(WindowRecord* record) { g_defining = record; }

void RemoveWindow(HWND hwnd) {
  auto& all = Windows();
  auto it = std::find_if(all.begin(), all.end(), [hwnd](auto& w) { return w->hwnd == hwnd; });
  if (it == all.end()) return;
  // Cleared before the erase, which destroys the record that g_defining would otherwise still
  // point to.
  if (g_defining == it->get()) g_defining = nullptr;
  all.erase(it);
}

// Push here and pop in the destructor keep the stack balanced even when an action throws.
EventScope::EventScope(std::string window, std::string control) {
  ContextStack().push_back({std::move(window), std::move(control)});
}
EventScope::~EventScope() { ContextStack().pop_back(); }

void RunAction(Action action, std::string window, std::string control) {
  // An empty action pushes no context at all.
  if (!action) return;
  EventScope scope(std::move(window), std::move(control));
  action();
}

bool InAction() { return !ContextStack().empty(); }

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

}  // namespace kit::detail

namespace kit {

// The innermost running event's window, or "" when no action runs.
std::string EventWindow() {
  auto& stack = detail::ContextStack();
  return stack.empty() ? std::string() : stack.back().window;
}

std::string EventControl() {
  auto& stack = detail::ContextStack();
  return stack.empty() ? std::string() : stack.back().control;
}

}  // namespace kit
