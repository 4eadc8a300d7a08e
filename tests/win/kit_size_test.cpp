// A window's least size holds whatever changes the window: raised to it, the window grows away
// from the edge that stayed where it was, as a window manager that knows no least size leaves it.
// The kit's own size loop keeps the least size while the button is down.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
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

// The steps of a size loop, run from a timer while the loop runs, one every 60 ms.
std::vector<std::function<void()>> g_steps;
size_t g_nextStep = 0;
void CALLBACK NextStep(HWND, UINT, UINT_PTR timer, DWORD) {
  if (g_nextStep >= g_steps.size()) {
    KillTimer(nullptr, timer);
    ReleaseCapture();  // a loop still running after its steps: end it, the test has failed
    return;
  }
  g_steps[g_nextStep++]();
}

// Presses the button at (x, y) and sends the window the size command for that part of its
// border, as a press on the border does; returns once the loop has ended.
void RunSizeLoop(HWND hwnd, WPARAM wmsz, int x, int y, std::vector<std::function<void()>> steps) {
  kittest::MouseMove(x, y);
  kittest::MouseDown();
  kittest::PumpUntil([] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }, 500);
  g_steps = std::move(steps);
  g_nextStep = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 60, NextStep);
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE | wmsz, MAKELPARAM(x, y));
  KillTimer(nullptr, timer);
  kittest::MouseUp();
  kittest::PumpUntil([] { return false; }, 100);
}

TEST(KitSize, TheSizeLoopKeepsTheLeastSizeWhileTheButtonIsDown) {
  struct Case {
    const char* name;
    std::function<void()> end;
    std::vector<LONG> expected;
  };
  const Case cases[] = {
      {"release", [] { kittest::MouseUp(); }, {360, 240, 540, 340}},
      {"Enter", [] { kittest::Key(VK_RETURN); }, {360, 240, 540, 340}},
      {"Escape", [] { kittest::Key(VK_ESCAPE); }, {300, 200, 540, 340}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowSizableA();
    const HWND hwnd = kit::Handle("A");
    std::vector<LONG> outward, pastTheLeast;
    // The top-left corner out by (-20, -10), then 400 px past the least size.
    RunSizeLoop(hwnd, WMSZ_TOPLEFT, 300, 200,
                {[] { kittest::MouseMove(280, 190); },
                 [&] { outward = RectOf(hwnd); },
                 [] { kittest::MouseMove(760, 680); },
                 [&] { pastTheLeast = RectOf(hwnd); }, c.end});
    EXPECT_EQ(outward, (std::vector<LONG>{280, 190, 540, 340}));
    EXPECT_EQ(pastTheLeast, (std::vector<LONG>{360, 240, 540, 340}));
    EXPECT_EQ(RectOf(hwnd), c.expected);
    EXPECT_EQ(GetCapture(), nullptr);
    kittest::CloseTestWindows();
  }
}

TEST(KitSize, AWindowDestroyedInItsSizeLoopLeavesNoLoopRunning) {
  // B's size action follows a move outside any loop; it would wait for the end of A's loop.
  std::vector<int> sawB;
  kit::WindowSpec b;
  b.x = 100;
  b.y = 100;
  b.width = 150;
  b.height = 100;
  b.onSize = [&sawB] { sawB.push_back(kit::Col("B")); };
  kittest::BeginPlainWindow("B", b);
  kit::EndWindow();
  kit::Activate("B", /*wait=*/false);
  ShowSizableA();
  const HWND a = kit::Handle("A");
  RunSizeLoop(a, WMSZ_LEFT, 300, 270, {[a] { DestroyWindow(a); }});
  EXPECT_FALSE(IsWindow(a));
  SetWindowPos(kit::Handle("B"), nullptr, 160, 100, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(kittest::PumpUntil([&sawB] { return !sawB.empty() && sawB.back() == 160; }));
  kittest::CloseTestWindows();
}

TEST(KitSize, AHiddenWindowRunsNoSizeLoop) {
  // The system sizes no hidden window; a loop of the kit's own would hold the pointer and wait
  // for a release that a hidden window never hears.
  ShowSizableA();
  const HWND hwnd = kit::Handle("A");
  ShowWindow(hwnd, SW_HIDE);
  bool ran = false;
  RunSizeLoop(hwnd, WMSZ_LEFT, 300, 270, {[&ran] { ran = true; }});
  EXPECT_FALSE(ran) << "a size loop ran";
  EXPECT_EQ(RectOf(hwnd), (std::vector<LONG>{300, 200, 540, 340}));
  kittest::CloseTestWindows();
}

}  // namespace
