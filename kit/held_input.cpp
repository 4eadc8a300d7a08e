// Input that arrives while an action lets pending messages run (the pending-message step of
// "Show", DoEvents) is held. Run at once, a key, a click or a menu command would start its own
// action inside the one still running: a second capture inside the first, say, before the first
// has its window. Held input runs once the outermost pending-message step has ended, from the
// next message loop that runs: the program's own loop after the action has returned, or a loop
// that the same action runs after the step (a window it waits for, a menu), inside that action.
#include <vector>

#include "kit/parts.h"
#include "kit/registry.h"

namespace kit::detail {
namespace {

int g_stepDepth = 0;  // pending-message steps running inside an action
std::vector<std::function<void()>> g_held;

// Posted to the main window: its handling runs from the loop, after the action has returned.
void WakeWhenTheActionHasEnded() {
  if (WindowRecord* main = MainWindow()) PostMessageW(main->hwnd, kRunHeldInput, 0, 0);
}

// The window that the input whose handler runs now came to (its top-level window), or none.
HWND g_cameTo = nullptr;

// The last left press whose handler ran: its window (top-level) and where the button went down.
struct Press {
  HWND window = nullptr;
  POINT at{};
};
Press g_lastPress;

class CameToScope {
 public:
  explicit CameToScope(HWND hwnd) : outer_(g_cameTo) { g_cameTo = GetAncestor(hwnd, GA_ROOT); }
  ~CameToScope() { g_cameTo = outer_; }
  CameToScope(const CameToScope&) = delete;
  CameToScope& operator=(const CameToScope&) = delete;

 private:
  HWND outer_;
};

}  // namespace

PendingStep::PendingStep() : counted_(InAction()) {
  if (counted_) ++g_stepDepth;
}

PendingStep::~PendingStep() {
  if (counted_ && --g_stepDepth == 0 && !g_held.empty()) WakeWhenTheActionHasEnded();
}

bool InPendingStep() { return g_stepDepth > 0; }

void RunInput(std::function<void()> handler) {
  if (InPendingStep())
    g_held.push_back(std::move(handler));
  else
    handler();
}

WindowRecord* InputWindow(HWND hwnd) {
  WindowRecord* w = RecordOf(hwnd);
  return w && IsWindowEnabled(hwnd) ? w : nullptr;
}

void RunInputTo(HWND hwnd, std::function<void(WindowRecord&)> handler, Input kind) {
  const POINT at = MessagePoint();  // where the input came, whenever its handler runs
  const bool held = InPendingStep();
  RunInput([hwnd, handler = std::move(handler), kind, at, held] {
    WindowRecord* w = InputWindow(hwnd);
    if (!w) return;
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    if (kind == Input::LeftPress) g_lastPress = {root, at};
    // A click or a right click held while an action activated another window: the system
    // activated the window clicked before that, and nothing would bring it forward again. A
    // press still held down is left alone: the move it starts activates its window, and
    // activating it first would keep the window manager's move from starting.
    const bool click = kind == Input::LeftPress && !LeftButtonDown();
    if (held && (click || kind == Input::ContextMenu))
      BringForwardForInput(root);
    else if (kind == Input::ContextMenu)
      NoteInputPassedOver(root);  // the menu brings its window forward itself
    const CameToScope scope(hwnd);
    handler(*w);
  });
}

void RunInputAction(Action action, std::string window, std::string control, Input kind) {
  const WindowRecord* w = FindWindowRecordOrNull(window);
  if (!action || !w) return;
  RunInputTo(
      w->hwnd,
      [action = std::move(action), control = std::move(control)](WindowRecord& to) {
        RunAction(action, to.name, control);
      },
      kind);
}

bool TakeLastPressTo(HWND hwnd, POINT& at) {
  if (!hwnd || g_lastPress.window != GetAncestor(hwnd, GA_ROOT)) return false;
  at = g_lastPress.at;
  g_lastPress = {};
  return true;
}

HWND InputCameTo() { return g_cameTo && IsWindow(g_cameTo) ? g_cameTo : nullptr; }

OutsideInput::OutsideInput() : outer_(g_cameTo) { g_cameTo = nullptr; }
OutsideInput::~OutsideInput() { g_cameTo = outer_; }

void RunHeldInput() {
  // Met inside another step, the wake comes again when that step ends.
  if (InPendingStep() || g_held.empty()) return;
  // One at a time, each with a wake for the rest first: one that runs a loop of its own (a
  // window it waits for, a menu) leaves the rest to run in that loop, in their turn, as they
  // would have had they come while it runs.
  std::function<void()> handler = std::move(g_held.front());
  g_held.erase(g_held.begin());
  if (!g_held.empty()) WakeWhenTheActionHasEnded();
  handler();
}

}  // namespace kit::detail

namespace kit {

HWND ActiveWindow() {
  const HWND cameTo = detail::InputCameTo();
  return cameTo ? cameTo : GetActiveWindow();
}

}  // namespace kit
