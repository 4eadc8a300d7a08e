// The user's input and the kit's actions: input that arrives while an action lets pending messages
// run waits for that action to end; a hot key works whenever its window is in front, also when a
// deactivation came after the focus; no hot key acts while a menu is open; the size action follows
// a window that something else moved; a modal window, topmost, leaves a stop box above it.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kit/registry.h"
#include "tests/win/kit_test_support.h"

namespace {

class KitInput : public ::testing::Test {
 protected:
  void SetUp() override {
    kittest::EnsureMainWindow();
    kit::SetOwnerDrawnMenus(true);
  }
  void TearDown() override { kittest::CloseTestWindows(); }

  // Window A at (300, 200) with a hot key, a menu item, a label and a press action, each noting
  // its name, and a label "go" that runs `go` as its click action.
  void DefineA(kit::Action go) {
    kit::WindowSpec spec;
    spec.x = 300;
    spec.y = 200;
    spec.width = 240;
    spec.height = 140;
    spec.sizable = true;
    spec.onSize = [this] { sizeSaw.push_back(kit::Col("A")); };
    spec.onLeftPress = [this] { seen.push_back("press"); };
    kittest::BeginPlainWindow("A", spec);
    kit::DefineHotKey(VK_F2, 0, [this] {
      seen.push_back("hot key");
      colAtHotKey = kit::Col("A");
      lastSizeAtHotKey = sizeSaw.empty() ? -1 : sizeSaw.back();
    });
    kit::DefineMenuItem("Item", [this] { seen.push_back("menu"); });
    kit::LabelSpec label;
    label.name = "lbl";
    label.x = 100;
    label.width = 40;
    label.height = 20;
    label.onClick = [this] { seen.push_back("label"); };
    kit::DefineLabel(label);
    label.name = "go";
    label.x = 0;
    label.onClick = std::move(go);
    kit::DefineLabel(label);
    kit::EndWindow();
  }

  void ShowAInFront() {
    kit::Activate("A", /*wait=*/false);
    SetForegroundWindow(kit::Handle("A"));
    ASSERT_TRUE(kittest::PumpUntil([] {
      return GetForegroundWindow() == kit::Handle("A") && GetFocus() == kit::Handle("A");
    }));
  }

  std::vector<std::string> seen;
  std::vector<int> sizeSaw;
  int colAtHotKey = -1, lastSizeAtHotKey = -1;
};

kit::detail::WindowRecord& RecordOfA() { return kit::detail::FindWindowRecord("A"); }

// Whether no window holds plain F2 as its hot key now.
bool F2IsFree() {
  constexpr int kProbeId = 0xBF00;
  if (!RegisterHotKey(nullptr, kProbeId, 0, VK_F2)) return false;
  UnregisterHotKey(nullptr, kProbeId);
  return true;
}

TEST_F(KitInput, InputDuringAnActionsPendingStepRunsAfterTheAction) {
  struct Case {
    const char* name;
    std::function<void()> post;
  };
  const std::vector<Case> cases = {
      {"hot key",
       [] { PostMessageW(kit::Handle("A"), WM_HOTKEY, RecordOfA().hotKeys[0].id, 0); }},
      {"menu",
       [] { PostMessageW(kit::Handle("A"), WM_COMMAND, RecordOfA().menuItems[0].id, 0); }},
      {"label", [] { PostMessageW(kit::Handle("A", "lbl"), WM_LBUTTONDOWN, 0, 0); }},
      {"press", [] { PostMessageW(kit::Handle("A"), WM_LBUTTONDOWN, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    DefineA([this, &c] {
      seen.push_back("start");
      c.post();
      kit::DoEvents();  // the step: what the input asks for must not start in here
      seen.push_back("end");
    });
    ShowAInFront();
    PostMessageW(kit::Handle("A", "go"), WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(kittest::PumpUntil([this] { return seen.size() >= 3; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end", c.name}));
    kittest::CloseTestWindows();
  }
}

// Ends the loop of the window that the test left waiting, from inside that loop.
void CALLBACK ReleaseWaitingWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  for (const char* name : {"B", "C"})
    if (kit::IsDefined(name)) kit::Release(name);
}

TEST_F(KitInput, HeldInputBehindOneThatRunsALoopRunsInThatLoopInItsTurn) {
  // The second click on "go" opens B and waits for it: the menu command held behind that click
  // must not wait for B to close, nor for anything that comes later.
  int clicks = 0;
  DefineA([this, &clicks] {
    if (++clicks == 1) {
      seen.push_back("start");
      PostMessageW(kit::Handle("A", "go"), WM_LBUTTONDOWN, 0, 0);
      PostMessageW(kit::Handle("A"), WM_COMMAND, RecordOfA().menuItems[0].id, 0);
      kit::DoEvents();
      seen.push_back("end");
      return;
    }
    seen.push_back("B opens");
    kittest::BeginPlainWindow("B");
    kit::EndWindow();
    SetTimer(nullptr, 0, 1000, ReleaseWaitingWindow);
    kit::Activate("B");
    seen.push_back("B closed");
  });
  ShowAInFront();
  PostMessageW(kit::Handle("A", "go"), WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(kittest::PumpUntil([this] { return seen.size() >= 5; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "end", "B opens", "menu", "B closed"}));
}

TEST_F(KitInput, HeldInputForAWindowThatAModalWindowDisabledMeanwhileIsDropped) {
  // The action lets its input wait, then puts up a modal window: what the user asked of A before
  // the modal window came takes no effect while A takes no input, nor after.
  DefineA([this] {
    seen.push_back("start");
    PostMessageW(kit::Handle("A", "lbl"), WM_LBUTTONDOWN, 0, 0);
    PostMessageW(kit::Handle("A"), WM_LBUTTONDOWN, 0, 0);
    PostMessageW(kit::Handle("A"), WM_COMMAND, RecordOfA().menuItems[0].id, 0);
    PostMessageW(kit::Handle("A"), WM_HOTKEY, RecordOfA().hotKeys[0].id, 0);
    kit::DoEvents();
    kit::WindowSpec modal;
    modal.modal = true;
    kittest::BeginPlainWindow("C", modal);
    kit::EndWindow();
    SetTimer(nullptr, 0, 600, ReleaseWaitingWindow);
    kit::Activate("C");
    seen.push_back("modal closed");
  });
  ShowAInFront();
  PostMessageW(kit::Handle("A", "go"), WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(kittest::PumpUntil([this] { return seen.size() >= 2; }));
  kittest::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "modal closed"}));
  EXPECT_TRUE(IsWindowEnabled(kit::Handle("A")));
}

TEST_F(KitInput, TheHotKeyActsWhenADeactivationCameAfterTheFocus) {
  DefineA([] {});
  kittest::BeginPlainWindow("B");
  kit::EndWindow();
  kit::Activate("B", /*wait=*/false);
  // The window manager's own focusing of B must be over before A comes to the front.
  ASSERT_TRUE(kittest::PumpUntil([] { return GetForegroundWindow() == kit::Handle("B"); }));
  kittest::PumpUntil([] { return false; }, 300);
  ShowAInFront();
  // B's deactivation arrives late, as the system may send it: every hot key is dropped.
  SendMessageW(kit::Handle("B"), WM_ACTIVATE, WA_INACTIVE, 0);
  ASSERT_TRUE(F2IsFree());
  ASSERT_EQ(GetForegroundWindow(), kit::Handle("A"));
  kittest::Key(VK_F2);
  EXPECT_TRUE(kittest::PumpUntil([this] { return seen.size() == 1; }));

  // A press made while the hot key was dropped, handled after the focus has come back and
  // registered it again, still acts.
  SendMessageW(kit::Handle("B"), WM_ACTIVATE, WA_INACTIVE, 0);
  ASSERT_TRUE(F2IsFree());
  kittest::Key(VK_F2);
  Sleep(100);  // the press is queued, not yet handled
  SendMessageW(kit::Handle("A"), WM_SETFOCUS, 0, 0);
  ASSERT_FALSE(F2IsFree());
  EXPECT_TRUE(kittest::PumpUntil([this] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"hot key", "hot key"}));
}

TEST_F(KitInput, NoHotKeyActsWhileAMenuIsOpen) {
  DefineA([] {});
  ShowAInFront();
  RECT a{};
  GetWindowRect(kit::Handle("A"), &a);
  bool menuWasOpen = false;
  size_t seenWhileOpen = 99;
  // The menu runs its own loop on this thread until it closes: the user's part runs beside it.
  std::thread user([&] {
    kittest::Click(a.left + 150, a.top + 80, /*right=*/true);
    for (int i = 0; i < 100 && !menuWasOpen; ++i, Sleep(30)) {
      HWND menu = FindWindowW(L"#32768", nullptr);
      menuWasOpen = menu && IsWindowVisible(menu);
    }
    kittest::Key(VK_F2);
    Sleep(400);
    seenWhileOpen = seen.size();
    kittest::Key(VK_ESCAPE);
  });
  const bool closed = kittest::PumpUntil([&] {
    return seenWhileOpen != 99 && !IsWindowVisible(FindWindowW(L"#32768", nullptr));
  });
  user.join();
  ASSERT_TRUE(menuWasOpen);
  EXPECT_TRUE(closed);
  EXPECT_EQ(seenWhileOpen, 0u);
  kittest::PumpUntil([] { return false; }, 300);
  EXPECT_TRUE(seen.empty());

  ShowAInFront();
  kittest::Key(VK_F2);
  EXPECT_TRUE(kittest::PumpUntil([this] { return seen.size() == 1; }));
}

TEST_F(KitInput, TheSizeActionFollowsAMoveByAnythingAndHasSeenItBeforeAHotKeyRuns) {
  DefineA([] {});
  ShowAInFront();
  sizeSaw.clear();
  const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(kit::Handle("A"), nullptr, 360, 220, 0, 0, flags);
  EXPECT_TRUE(kittest::PumpUntil([this] { return !sizeSaw.empty() && sizeSaw.back() == 360; }));

  // A hot key right after a move, before the changes have settled, sees the new place too.
  SetWindowPos(kit::Handle("A"), nullptr, 420, 220, 0, 0, flags);
  PostMessageW(kit::Handle("A"), WM_HOTKEY, RecordOfA().hotKeys[0].id, 0);
  EXPECT_TRUE(kittest::PumpUntil([this] { return !seen.empty(); }));
  EXPECT_EQ(colAtHotKey, 420);
  EXPECT_EQ(lastSizeAtHotKey, 420);

  // A change that is undone before it settles, or a repaint, runs nothing.
  const size_t runs = sizeSaw.size();
  SetWindowPos(kit::Handle("A"), nullptr, 421, 220, 0, 0, flags);
  SetWindowPos(kit::Handle("A"), nullptr, 420, 220, 0, 0, flags);
  RedrawWindow(kit::Handle("A"), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kittest::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(sizeSaw.size(), runs);
}

std::atomic<HWND> g_box{nullptr}, g_modal{nullptr};

// Puts a modal window up over the stop box, as an action run while the box waits can.
void CALLBACK ShowModalOverTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  RECT box{};
  GetWindowRect(g_box, &box);
  kit::WindowSpec modal;
  modal.modal = true;
  modal.x = box.left + 10;
  modal.y = box.top + 10;
  modal.width = 300;
  modal.height = 150;
  kittest::BeginPlainWindow("C", modal);
  kit::EndWindow();
  kit::Activate("C", /*wait=*/false);
  g_modal = kit::Handle("C");
}

TEST(KitModal, AModalWindowThatComesWhileAStopBoxIsUpStaysBelowIt) {
  kittest::EnsureMainWindow();
  const DWORD gui = GetCurrentThreadId();
  g_box = g_modal = nullptr;
  HWND atBox = nullptr, atBoxAfterClick = nullptr;
  COLORREF before = 0, after = 0;
  auto pixel = [](POINT p) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
  };
  std::thread user([&] {
    for (int i = 0; i < 250 && !g_box; ++i, Sleep(20)) {
      HWND box = FindWindowW(L"#32770", nullptr);
      if (box && IsWindowVisible(box) && GetWindowThreadProcessId(box, nullptr) == gui)
        g_box = box;
    }
    if (!g_box) return;
    Sleep(300);
    RECT box{};
    GetWindowRect(g_box, &box);
    const POINT inBox{box.left + 60, box.top + 40};  // where the modal window comes too
    before = pixel(inBox);
    for (int i = 0; i < 250 && !g_modal; ++i) Sleep(20);
    Sleep(300);
    atBox = GetAncestor(WindowFromPoint(inBox), GA_ROOT);
    RECT modal{};
    GetWindowRect(g_modal, &modal);
    kittest::Click(modal.right - 20, modal.bottom - 20);
    Sleep(300);
    atBoxAfterClick = GetAncestor(WindowFromPoint(inBox), GA_ROOT);
    after = pixel(inBox);
    PostMessageW(g_box, WM_COMMAND, IDOK, 0);
  });
  SetTimer(nullptr, 0, 1000, ShowModalOverTheBox);
  kit::StopBox("The box above all", "Stop");
  user.join();
  kittest::CloseTestWindows();
  ASSERT_NE(g_box.load(), nullptr) << "no stop box";
  ASSERT_NE(g_modal.load(), nullptr) << "no modal window";
  EXPECT_EQ(atBox, g_box.load()) << "the modal window came up over the box";
  EXPECT_EQ(atBoxAfterClick, g_box.load()) << "a click on the modal window put it over the box";
  EXPECT_EQ(after, before) << "the screen shows the modal window where the box is";
}

}  // namespace
