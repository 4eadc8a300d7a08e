// The user's input and the kit's actions: input that arrives while an action lets pending messages
// run waits for that action to end; a hot key works whenever its window is in front, also when a
// deactivation came after the focus; no hot key acts while a menu is open; the size action follows
// a window that something else moved; a modal window, topmost, leaves a stop box above it; the
// move that a press action asks for starts only once the pointer moves with the button down.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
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
    spec.onLeftPress = [this] {
      seen.push_back("press");
      activeAtInput = kit::ActiveWindow();
    };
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
    label.onClick = [this] {
      seen.push_back("label");
      activeAtInput = kit::ActiveWindow();
    };
    kit::DefineLabel(label);
    label.name = "go";
    label.x = 0;
    label.onClick = std::move(go);
    kit::DefineLabel(label);
    kit::EndWindow();
  }

  void ShowAInFront() { ASSERT_TRUE(kittest::ShowInFront("A")); }

  std::vector<std::string> seen;
  std::vector<int> sizeSaw;
  int colAtHotKey = -1, lastSizeAtHotKey = -1;
  HWND activeAtInput = nullptr;  // the active window when the press or label action ran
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

// Inside an action: a press on `to` that the action's pending step holds, then another window
// brought to the front, as a capture brings its new snapshot.
void PressThenBringBToTheFront(HWND to) {
  PostMessageW(to, WM_LBUTTONDOWN, 0, 0);
  kit::DoEvents();
  kittest::BeginPlainWindow("B");
  kit::EndWindow();
  kit::Activate("B", /*wait=*/false);
  SetForegroundWindow(kit::Handle("B"));
}

TEST_F(KitInput, HeldInputActsOnTheWindowItCameToWhateverTheActionActivatedMeanwhile) {
  // The held press or click is A's, and runs with A the active window.
  struct Case {
    const char* name;
    const char* control;  // "" for the window itself
  };
  for (const Case& c : {Case{"press", ""}, Case{"label", "lbl"}}) {
    SCOPED_TRACE(c.name);
    seen.clear();
    activeAtInput = nullptr;
    DefineA([this, &c] {
      seen.push_back("start");
      PressThenBringBToTheFront(*c.control ? kit::Handle("A", c.control) : kit::Handle("A"));
      seen.push_back("end");
    });
    ShowAInFront();
    PostMessageW(kit::Handle("A", "go"), WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(kittest::PumpUntil([this] { return seen.size() >= 3; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end", c.name}));
    EXPECT_EQ(activeAtInput, kit::Handle("A"));
    kittest::CloseTestWindows();
  }
}

TEST_F(KitInput, AModalWindowOfHeldInputGivesTheForegroundBackToTheWindowTheInputCameTo) {
  DefineA([this] {
    seen.push_back("start");
    PressThenBringBToTheFront(kit::Handle("A", "lbl"));
    seen.push_back("end");
  });
  ShowAInFront();
  // The label's click opens a modal window C, noting whom to give the foreground back to.
  kit::detail::FindControl("A", "lbl").label.onClick = [] {
    kit::WindowSpec modal;
    modal.modal = true;
    kittest::BeginPlainWindow("C", modal);
    kit::EndWindow();
  };
  PostMessageW(kit::Handle("A", "go"), WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(kittest::PumpUntil([] { return kit::IsDefined("C"); }));
  EXPECT_EQ(kit::detail::FindWindowRecord("C").focusBefore, kit::Handle("A"));
}

// Ends the loop of the window that the test left waiting, from inside that loop.
void CALLBACK ReleaseWaitingWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  for (const char* name : {"B", "C"})
    if (kit::IsDefined(name)) kit::Release(name);
}

// Opens a window and waits in its loop until it is released ms later.
void WaitInWindow(const std::string& name, kit::WindowSpec spec, UINT ms) {
  kittest::BeginPlainWindow(name, spec);
  kit::EndWindow();
  SetTimer(nullptr, 0, ms, ReleaseWaitingWindow);
  kit::Activate(name);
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
    WaitInWindow("B", {}, 1000);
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
    WaitInWindow("C", modal, 600);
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

// Window M's press action asks for the system's move by a title-bar press, as the zone's does. The
// move itself is caught as it would start (SC_MOVE), so that no window manager runs one here.
class KitMove : public KitInput {
 protected:
  void ShowMInFront() {
    kit::WindowSpec spec;
    spec.x = 300;
    spec.y = 200;
    spec.width = 240;
    spec.height = 140;
    spec.onLeftPress = [] { PostMessageW(kit::Handle("M"), WM_NCLBUTTONDOWN, HTCAPTION, 0); };
    kittest::BeginPlainWindow("M", spec);
    kit::EndWindow();
    kit::Activate("M", /*wait=*/false);
    SetForegroundWindow(kit::Handle("M"));
    ASSERT_TRUE(kittest::PumpUntil([] { return GetForegroundWindow() == kit::Handle("M"); }));
    g_kitProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        kit::Handle("M"), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CatchMoves)));
  }

  static LRESULT CALLBACK CatchMoves(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_MOVE) {
      ++g_moves;
      GetWindowRect(hwnd, &g_placeAtMove);
      return 0;
    }
    if (msg == WM_NCLBUTTONDOWN && wp == HTCAPTION) ++g_titlePresses;
    return CallWindowProcW(g_kitProc, hwnd, msg, wp, lp);
  }
  static inline WNDPROC g_kitProc = nullptr;
  static inline int g_moves = 0, g_titlePresses = 0;
  static inline RECT g_placeAtMove{};
};

TEST_F(KitMove, APressActionsMoveStartsOnlyOnceThePointerMovesWithTheButtonDown) {
  ShowMInFront();
  RECT m{};
  GetWindowRect(kit::Handle("M"), &m);
  const int x = m.left + 120, y = m.top + 100;
  auto handled = [] { return kittest::PumpUntil([] { return g_titlePresses > 0; }); };
  struct Case {
    const char* name;
    std::function<void()> input;  // after the press; the posted title-bar press is handled
    bool moves;
  };
  const Case cases[] = {
      // The release comes after the posted press, as a quick click's does on a busy machine.
      {"release", [] { kittest::MouseUp(); }, false},
      {"move with the button down", [&] { kittest::MouseMove(x + 6, y + 4); }, true},
      {"release, then move", [&] { kittest::MouseUp(); kittest::MouseMove(x + 6, y + 4); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_moves = g_titlePresses = 0;
    kittest::MouseMove(x, y);
    kittest::MouseDown();
    ASSERT_TRUE(handled());
    c.input();
    kittest::PumpUntil([] { return g_moves > 0; }, 300);
    EXPECT_EQ(g_moves, c.moves ? 1 : 0);
    if (c.moves) {  // the move goes on from the pointer's place: the window has come along
      EXPECT_EQ(g_placeAtMove.left, m.left + 6);
      EXPECT_EQ(g_placeAtMove.top, m.top + 4);
      SetWindowPos(kit::Handle("M"), nullptr, m.left, m.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    kittest::MouseUp();
    kittest::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(GetCapture(), nullptr);
  }

  // A click whose release is known before the posted press: nothing to move.
  g_moves = g_titlePresses = 0;
  kittest::Click(x, y);
  ASSERT_TRUE(handled());
  kittest::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(g_moves, 0);
}

}  // namespace
