// A window's least size holds whatever changes the window: raised to it, the window grows away
// from the edge that stayed where it was, as a window manager that knows no least size leaves it.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "tests/win/kit_test_support.h"

namespace {

std::vector<LONG> RectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// Window A at [300, 200, 540, 340], sizable, with a least size of 180 x 100, shown.
void ShowSizableA() {
  kittest::EnsureMainWindow();
  kit::WindowSpec spec;
  spec.x = 300;
  spec.y = 200;
  spec.width = 240;
  spec.height = 140;
  spec.sizable = true;
  kittest::BeginPlainWindow("A", spec);
  kit::EndWindow();
  kit::SetMinWidth("A", 180);
  kit::SetMinHeight("A", 100);
  kit::Activate("A", /*wait=*/false);
}

TEST(KitSize, ASizeBelowTheLeastKeepsTheEdgesThatStayed) {
  struct Case {
    const char* name;
    int x, y, cx, cy;  // the change asked for, of a window at [300, 200, 540, 340]
    std::vector<LONG> expected;
  };
  const Case cases[] = {
      {"shrunk by the top-left corner", 539, 339, 1, 1, {360, 240, 540, 340}},
      {"shrunk by the left edge", 539, 200, 1, 140, {360, 200, 540, 340}},
      {"shrunk by the top edge", 300, 339, 240, 1, {300, 240, 540, 340}},
      {"shrunk by the bottom-right corner", 300, 200, 1, 1, {300, 200, 480, 300}},
      {"moved and shrunk", 100, 100, 50, 50, {100, 100, 280, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowSizableA();
    const HWND hwnd = kit::Handle("A");
    SetWindowPos(hwnd, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(RectOf(hwnd), c.expected);
    kittest::CloseTestWindows();
  }
}

}  // namespace
