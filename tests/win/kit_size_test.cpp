// A window's least size holds whatever changes the window: raised to it, the window grows away
// from the edge that stayed where it was, as a window manager that knows no least size leaves it.
// The kit's own size loop keeps the least size while the button is down, owns the mouse, holds
// hot keys and held input for after its end, ends only when its window can no longer have the
// pointer, and runs for a press whose release is queued already.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kit/registry.h"
#include "tests/win/kit_test_support.h"

namespace {

std::vector<LONG> RectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// What A's actions saw, each with A's rectangle then: "size 300,200,540,340".
std::vector<std::string> g_log;
void Log(const char* what) {
  RECT r{};
  GetWindowRect(kit::Handle("A"), &r);
  g_log.push_back(std::string(what) + " " + std::to_string(r.left) + "," + std::to_string(r.top) +
                  "," + std::to_string(r.right) + "," + std::to_string(r.bottom));
}

// Window A at [300, 200, 540, 340], sizable, with a least size of 180 x 100, shown in front; its
// size action logs. Menu items and hot keys that define() makes are A's.
void ShowSizableA(const std::function<void()>& define = {}) {
  kittest::EnsureMainWindow();
  kit::WindowSpec spec;
  spec.x = 300;
  spec.y = 200;
  spec.width = 240;
  spec.height = 140;
  spec.sizable = true;
  spec.onSize = [] { Log("size"); };
  kittest::BeginPlainWindow("A", spec);
  if (define) define();
  kit::EndWindow();
  kit::SetMinWidth("A", 180);
  kit::SetMinHeight("A", 100);
  kittest::ShowInFront("A");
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
using Steps = std::vector<std::function<void()>>;
Steps g_steps;
size_t g_nextStep = 0;
HWND g_sized = nullptr;
bool g_ranOn = false;
void CALLBACK NextStep(HWND, UINT, UINT_PTR timer, DWORD) {
  if (g_nextStep >= g_steps.size()) {
    KillTimer(nullptr, timer);
    if (GetCapture() != g_sized) return;
    g_ranOn = true;
    ReleaseCapture();  // a loop holding the pointer after its steps: end it, the test has failed
    return;
  }
  g_steps[g_nextStep++]();
}

// Sends the window the size command for that part of its border at (x, y), as a press on the
// border does, with A's log cleared; returns once the loop has ended, false when it outlived its
// steps.
bool SizeCommand(HWND hwnd, WPARAM wmsz, int x, int y, Steps steps) {
  g_steps = std::move(steps);
  g_nextStep = 0;
  g_sized = hwnd;
  g_ranOn = false;
  g_log.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 60, NextStep);
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE | wmsz, MAKELPARAM(x, y));
  KillTimer(nullptr, timer);
  return !g_ranOn;
}

// The size command of a press at (x, y) with the button down meanwhile.
bool RunSizeLoop(HWND hwnd, WPARAM wmsz, int x, int y, Steps steps) {
  kittest::MouseMove(x, y);
  kittest::MouseDown();
  kittest::PumpUntil([] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }, 500);
  const bool ended = SizeCommand(hwnd, wmsz, x, y, std::move(steps));
  kittest::MouseUp();
  kittest::PumpUntil([] { return false; }, 100);
  return ended;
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

TEST(KitSize, TheSizeLoopEndsWhenItsWindowCanNoLongerHaveThePointer) {
  struct Case {
    const char* name;
    std::function<void(HWND)> end;  // with the button still down
  };
  const Case cases[] = {
      {"hidden", [](HWND a) { ShowWindow(a, SW_HIDE); }},
      {"disabled", [](HWND a) { EnableWindow(a, FALSE); }},
      {"capture taken", [](HWND) { SetCapture(kit::Handle("TestMain")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowSizableA();
    const HWND a = kit::Handle("A");
    const bool ended = RunSizeLoop(a, WMSZ_LEFT, 300, 270,
                                   {[] { kittest::MouseMove(280, 270); }, [&] { c.end(a); }});
    EXPECT_TRUE(ended) << "the loop ran on";
    EXPECT_NE(GetCapture(), a);
    EXPECT_EQ(g_log, (std::vector<std::string>{"size 300,200,540,340", "size 280,200,540,340"}));
    ReleaseCapture();
    kittest::CloseTestWindows();
  }
}

TEST(KitSize, TheSizeLoopKeepsThePointerThroughACancelModeOrARightClick) {
  struct Case {
    const char* name;
    std::function<void(HWND)> interrupt;
  };
  const Case cases[] = {
      // The foreground stays in the program: nothing the user sees asks the loop to stop.
      {"cancel mode", [](HWND a) { SendMessageW(a, WM_CANCELMODE, 0, 0); }},
      // The loop owns the mouse: the right button opens no context menu.
      {"right click", [](HWND) {
         kittest::MouseDown(/*right=*/true);
         kittest::MouseUp(/*right=*/true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowSizableA([] { kit::DefineMenuItem("Item", [] { Log("menu"); }); });
    const HWND a = kit::Handle("A");
    bool menuShown = false;
    std::vector<LONG> followed;
    const bool ended = RunSizeLoop(a, WMSZ_LEFT, 300, 270,
                                   {[] { kittest::MouseMove(280, 270); },
                                    [&] { c.interrupt(a); },
                                    [&] {
                                      const HWND menu = FindWindowW(L"#32768", nullptr);
                                      menuShown = menu && IsWindowVisible(menu);
                                      EndMenu();
                                    },
                                    [] { kittest::MouseMove(260, 270); },
                                    [&] { followed = RectOf(a); },
                                    [] { kittest::MouseUp(); }});
    EXPECT_FALSE(menuShown) << "a context menu opened";
    EXPECT_EQ(followed, (std::vector<LONG>{260, 200, 540, 340})) << "the loop stopped following";
    EXPECT_TRUE(ended) << "the release did not end the loop";
    EXPECT_EQ(g_log, (std::vector<std::string>{"size 300,200,540,340", "size 260,200,540,340"}));
    EXPECT_EQ(GetCapture(), nullptr);
    kittest::CloseTestWindows();
  }
}

TEST(KitSize, AHotKeyPressedInTheSizeLoopRunsOnceAfterTheLoopsEnd) {
  // Whether F2 comes as the hot key or as a key press depends on its registration; either acts.
  ShowSizableA([] { kit::DefineHotKey(VK_F2, 0, [] { Log("F2"); }); });
  const HWND a = kit::Handle("A");
  RunSizeLoop(a, WMSZ_LEFT, 300, 270,
              {[] { kittest::MouseMove(280, 270); }, [] { kittest::Key(VK_F2); },
               [] { kittest::MouseMove(260, 270); }, [] { kittest::MouseUp(); }});
  kittest::PumpUntil([] { return false; }, 500);
  // The loop's own runs of the size action come first; the window manager may have A's size
  // action run again as it settles, but the hot key sees only where the window ends.
  const std::vector<std::string> loopRuns(g_log.begin(),
                                           g_log.begin() + std::min<size_t>(2, g_log.size()));
  EXPECT_EQ(loopRuns, (std::vector<std::string>{"size 300,200,540,340", "size 260,200,540,340"}));
  std::vector<std::string> hotKeyRuns;
  std::copy_if(g_log.begin(), g_log.end(), std::back_inserter(hotKeyRuns),
               [](const std::string& e) { return e.rfind("F2", 0) == 0; });
  EXPECT_EQ(hotKeyRuns, (std::vector<std::string>{"F2 260,200,540,340"}));
  kittest::CloseTestWindows();
}

TEST(KitSize, InputHeldBehindAHeldPressOnTheBorderWaitsForTheLoopsEnd) {
  // An action's pending step holds a press on the border and, behind it, F2. The loop that the
  // press runs once the action has ended keeps F2 for after its end, as it keeps one pressed in
  // it, or the capture would copy a zone half-way through the drag.
  ShowSizableA([] {
    kit::DefineHotKey(VK_F2, 0, [] { Log("F2"); });
    kit::LabelSpec go;
    go.name = "go";
    go.x = 100;
    go.y = 40;
    go.width = 40;
    go.height = 20;
    go.onClick = [] {
      const HWND a = kit::Handle("A");
      PostMessageW(a, WM_SYSCOMMAND, SC_SIZE | WMSZ_LEFT, MAKELPARAM(300, 270));
      const int f2 = kit::detail::FindWindowRecord("A").hotKeys[0].id;
      PostMessageW(a, WM_HOTKEY, static_cast<WPARAM>(f2), 0);
      kit::DoEvents();
      Log("action");
    };
    kit::DefineLabel(go);
  });
  const HWND a = kit::Handle("A");
  kittest::MouseMove(300, 270);
  kittest::MouseDown();
  kittest::PumpUntil([] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }, 500);
  g_steps = {[] { kittest::MouseMove(260, 270); }, [] { kittest::MouseUp(); }};
  g_nextStep = 0;
  g_sized = a;
  g_ranOn = false;
  g_log.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 60, NextStep);
  PostMessageW(kit::Handle("A", "go"), WM_LBUTTONDOWN, 0, 0);
  const auto hotKeyRan = [] {
    return std::any_of(g_log.begin(), g_log.end(),
                       [](const std::string& e) { return e.rfind("F2", 0) == 0; });
  };
  EXPECT_TRUE(kittest::PumpUntil(hotKeyRan, 3000)) << "F2 never ran";
  KillTimer(nullptr, timer);
  kittest::MouseUp();
  EXPECT_FALSE(g_ranOn) << "the loop ran on";
  // The window manager may have A's size action run again as it settles, before F2.
  std::vector<std::string> order;
  std::copy_if(g_log.begin(), g_log.end(), std::back_inserter(order),
               [&order](const std::string& e) { return order.empty() || e != order.back(); });
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
            (std::vector<std::string>{"action 300,200,540,340", "size 300,200,540,340",
                                      "size 260,200,540,340"}));
  EXPECT_EQ(order.back(), "F2 260,200,540,340");
  kittest::CloseTestWindows();
}

TEST(KitSize, APressReleasedBeforeItsSizeCommandRunsALoopToTheRelease) {
  // A quick click on the left border: its release is queued by the time the size command comes.
  // The press is made just inside the frame, which the window manager covers with its own.
  ShowSizableA();
  const HWND a = kit::Handle("A");
  kittest::MouseMove(305, 270);
  kittest::PumpUntil([] { return false; }, 100);
  kittest::MouseDown();
  kittest::MouseUp();
  // The press has been read, as the one that sends the size command has been; its release not.
  MSG down{};
  const ULONGLONG until = GetTickCount64() + 1000;
  while (!PeekMessageW(&down, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE) &&
         GetTickCount64() < until)
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  ASSERT_EQ(down.message, static_cast<UINT>(WM_LBUTTONDOWN)) << "the press never came";
  const bool ended = SizeCommand(a, WMSZ_LEFT, 305, 270, {});
  EXPECT_TRUE(ended) << "the loop ran on";
  MSG up;
  EXPECT_FALSE(PeekMessageW(&up, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE))
      << "the release is still queued";
  EXPECT_EQ(g_log, (std::vector<std::string>{"size 300,200,540,340", "size 300,200,540,340"}));
  EXPECT_EQ(GetCapture(), nullptr);
  kittest::PumpUntil([] { return false; }, 100);
  kittest::CloseTestWindows();
}

}  // namespace
