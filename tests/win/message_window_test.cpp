// The program's modal message window, driven by real clicks and keys from a second thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/app.h"
#include "tests/win/kit_test_support.h"
#include "util/funwin.h"

namespace {

constexpr core::Rgb kWhite{255, 255, 255};
const std::string kSnapshot = "Area1_0250_0150";

class MessageWindow : public ::testing::Test {
 protected:
  // Builds and activates the parent before each test and waits, without checking the result, until
  // it is the foreground window, since User treats any other foreground window as the message
  // window.
  void SetUp() override {
    kittest::EnsureMainWindow();
    SETAPPSTATE("C:\\");
    // A stand-in for a snapshot window at (30, 30) with its frame shown while it is active.
    kit::WindowSpec spec;
    spec.x = spec.y = 30;
    spec.width = 250;
    spec.height = 150;
    spec.onLeftPress = [this] { ++parentPresses_; };
    // The frame follows focus, so the lblWin1 to lblWin4 checks after the message closes show that
    // focus came back to the parent.
    spec.onGotFocus = [] { LBLBOXSHOW(kSnapshot, "lblWin", true); };
    spec.onLostFocus = [] { LBLBOXSHOW(kSnapshot, "lblWin", false); };
    kittest::BeginPlainWindow(kSnapshot, spec);
    LBLBOX("lblWin", 0, 0, 148, 248, 2, {kWhite, kWhite});
    kit::EndWindow();
    kit::Activate(kSnapshot, /*wait=*/false);
    SetForegroundWindow(kit::Handle(kSnapshot));
    kittest::PumpUntil([] { return GetForegroundWindow() == kit::Handle(kSnapshot); });
  }
  void TearDown() override {
    // Destroys the parent directly when it is still defined; DoEvents then handles the messages
    // that destruction posts.
    if (kit::IsDefined(kSnapshot)) DestroyWindow(kit::Handle(kSnapshot));
    kit::DoEvents();
  }

  // The user's side: waits for the message window in front, notes where it is, then acts.
  std::thread User(std::function<void(const RECT&)> act) {
    // The handle is taken on the test thread before the user thread starts.
    HWND parent = kit::Handle(kSnapshot);
    return std::thread([this, parent, act] {
      HWND shown = nullptr;
      // Polls up to 200 times at 20 ms, about four seconds, for a visible foreground window that
      // is not the parent.
      for (int i = 0; i < 200; ++i, Sleep(20)) {
        shown = GetForegroundWindow();
        if (shown && shown != parent && IsWindowVisible(shown)) break;
      }
      // seen_ is written on this thread and read only after join, which orders the two.
      GetWindowRect(shown, &seen_);
      // Read while the message window is up, so the test sees whether it disabled its parent.
      parentEnabled_ = IsWindowEnabled(parent) != FALSE;
      Sleep(100);
      act(seen_);
    });
  }


  RECT seen_{};
  std::atomic<bool> parentEnabled_{true};
  int parentPresses_ = 0;
};

void ClickAt(const RECT& w, int x, int y) { kittest::Click(w.left + x, w.top + y); }

const std::string kSaved = "Файл \"Area1_0250_0150.png\" сохранен";

TEST_F(MessageWindow, FirstOfTwoButtonsGivesOneAndTheParentComesBackWithItsFrame) {
  std::thread user = User([this](const RECT& w) {
    // Lands inside the parent, at (100, 100) on screen, so parentPresses_ staying 0 shows the
    // disabled parent got no press.
    kittest::Click(100, 100);  // on the parent, which is disabled
    Sleep(100);
    ClickAt(w, 52 + 50, 35 + 10);
  });
  const int result = MSGSCR(kSaved, std::vector<std::string>{"Открыть", "Отмена"}, kSnapshot);
  user.join();
  EXPECT_EQ(result, 1);
  // The message window sits at (35, 35), five pixels in from the parent's corner at (30, 30), and
  // measures 315 by 70.
  EXPECT_EQ(seen_.left, 35);
  EXPECT_EQ(seen_.top, 35);
  EXPECT_EQ(seen_.right - seen_.left, 315);
  EXPECT_EQ(seen_.bottom - seen_.top, 70);
  EXPECT_FALSE(parentEnabled_);
  EXPECT_EQ(parentPresses_, 0);
  EXPECT_FALSE(LMSG);
  EXPECT_FALSE(kit::IsDefined("WinMsg"));
  EXPECT_TRUE(kittest::PumpUntil([] { return GetForegroundWindow() == kit::Handle(kSnapshot); }));
  EXPECT_TRUE(IsWindowEnabled(kit::Handle(kSnapshot)));
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(kit::Visible(kSnapshot, "lblWin" + std::to_string(i))) << i;
}

TEST_F(MessageWindow, SecondButtonOkAndAltF4GiveTwo) {
  struct Case {
    std::optional<std::vector<std::string>> buttons;
    std::function<void(MessageWindow&, const RECT&)> act;
  };
  const Case cases[] = {
      {std::vector<std::string>{"Открыть", "Отмена"},
       [](MessageWindow&, const RECT& w) { ClickAt(w, 162 + 50, 35 + 10); }},
      {std::nullopt, [](MessageWindow&, const RECT& w) { ClickAt(w, 110 + 50, 35 + 12); }},
      {std::vector<std::string>{"Открыть", "Отмена"},
       [](MessageWindow&, const RECT&) { kittest::AltF4(); }},
  };
  for (const Case& c : cases) {
    // c is captured by reference; it outlives the thread, which is joined in the same pass.
    std::thread user = User([this, &c](const RECT& w) { c.act(*this, w); });
    EXPECT_EQ(MSGSCR(kSaved, c.buttons, kSnapshot), 2);
    user.join();
    EXPECT_FALSE(kit::IsDefined("WinMsg"));
    // Waits for the parent to be in front again so the next case's User does not take a leftover
    // window for the new message window.
    kittest::PumpUntil([] { return GetForegroundWindow() == kit::Handle(kSnapshot); });
  }
}

// Two Tabs and then Space yield 2, the second button's result.
TEST_F(MessageWindow, TabReachesTheButtonsAndSpacePressesTheFocusedOne) {
  std::thread user = User([](const RECT&) {
    kittest::Key(VK_TAB);
    Sleep(50);
    kittest::Key(VK_TAB);
    Sleep(50);
    kittest::Key(VK_SPACE);
  });
  const int result = MSGSCR(kSaved, std::vector<std::string>{"Открыть", "Отмена"}, kSnapshot);
  user.join();
  EXPECT_EQ(result, 2);
}

}  // namespace
