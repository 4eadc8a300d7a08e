// Modal windows: while one is up, every other window of the program is disabled, and when it
// closes the window that had the focus before gets the foreground back.
#include <algorithm>

#include "kit/parts.h"

namespace kit::detail {
namespace {

// Only the modal window's own records of what to give back when it closes.
struct ModalState {
  HWND window = nullptr;
  HWND focusBefore = nullptr;
};
std::vector<ModalState> g_modals;

}  // namespace

void BeginModal(WindowRecord& w) {
  g_modals.push_back({w.hwnd, w.focusBefore});
  for (WindowRecord* other : AllWindows())
    if (other != &w) EnableWindow(other->hwnd, FALSE);
}

void KeepStopBoxesAbove() {
  // A modal window is topmost to stand above the program's own topmost windows; a stop box on
  // the screen asks for an answer before anything else, and would otherwise be hidden by it.
  for (HWND box : ShownSystemWindows(L"#32770"))
    SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void EndModal(HWND hwnd) {
  auto it = std::find_if(g_modals.begin(), g_modals.end(),
                         [hwnd](const ModalState& m) { return m.window == hwnd; });
  if (it == g_modals.end()) return;
  const HWND back = it->focusBefore;
  g_modals.erase(it);
  for (WindowRecord* other : AllWindows())
    if (other->hwnd != hwnd) EnableWindow(other->hwnd, TRUE);
  if (back && IsWindow(back)) SetForegroundWindow(back);
}

}  // namespace kit::detail
