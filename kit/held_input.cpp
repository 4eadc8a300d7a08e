// Input that arrives while an action lets pending messages run (the pending-message step of
// "Show", DoEvents) is held until that action has ended. Run at once, a key, a click or a menu
// command would start its own action inside the one still running: a second capture inside the
// first, say, before the first has its window.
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

void RunInputTo(HWND hwnd, std::function<void(WindowRecord&)> handler) {
  RunInput([hwnd, handler = std::move(handler)] {
    if (WindowRecord* w = InputWindow(hwnd)) handler(*w);
  });
}

void RunInputAction(Action action, std::string window, std::string control) {
  const WindowRecord* w = FindWindowRecordOrNull(window);
  if (!action || !w) return;
  RunInputTo(w->hwnd, [action = std::move(action), control = std::move(control)](
                          WindowRecord& to) { RunAction(action, to.name, control); });
}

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
