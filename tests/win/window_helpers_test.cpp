// The library's timed message on "ButMess" and its drop-down menu under a button.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "kit/handles.h"
#include "tests/win/kit_test_support.h"
#include "util/funwin.h"

namespace {

int g_keysSeen = 0;
WNDPROC g_kitProc = nullptr;

// Counts the key presses that reach the window itself.
LRESULT CALLBACK CountKeys(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_KEYDOWN) ++g_keysSeen;
  return CallWindowProcW(g_kitProc, hwnd, msg, wp, lp);
}

class WindowHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    kittest::EnsureMainWindow();
    kit::WindowSpec spec;
    spec.x = 200;
    spec.y = 200;
    spec.width = 400;
    spec.height = 200;
    kittest::BeginPlainWindow("A", spec);
    kit::ButtonSpec mess;
    mess.name = "ButMess";
    mess.x = 10;
    mess.y = 10;
    kit::DefineButton(mess);
    kit::LabelSpec target;
    target.name = "lblTarget";
    target.x = 10;
    target.y = 100;
    target.width = 80;
    target.height = 40;
    target.onClick = [this] { ++targetClicks_; };
    kit::DefineLabel(target);
    kit::EndWindow();
    kit::Activate("A", /*wait=*/false);
    SetForegroundWindow(kit::Handle("A"));
    SetFocus(kit::Handle("A"));
    g_keysSeen = 0;
    g_kitProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        kit::Handle("A"), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountKeys)));
    kit::DoEvents();
  }
  void TearDown() override {
    if (kit::IsDefined("A"))
      SetWindowLongPtrW(kit::Handle("A"), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_kitProc));
    kittest::CloseTestWindows();
  }

  // Runs the user's part on another thread after a short delay.
  static std::thread Later(std::function<void()> act) {
    return std::thread([act] {
      Sleep(300);
      act();
    });
  }

  int targetClicks_ = 0;
};

TEST_F(WindowHelpers, TimedMessageShowsTheTextAndHidesItWhenTheTimeIsUp) {
  const ULONGLONG start = GetTickCount64();
  MESSATIMETB("A", "Сохранено", 1);
  EXPECT_GE(GetTickCount64() - start, 900u);
  EXPECT_EQ(kit::Value("A", "ButMess"), "Сохранено");
  EXPECT_FALSE(kit::Visible("A", "ButMess"));
  const RECT r = kit::ControlRect("A", "ButMess");
  EXPECT_GT(r.right - r.left, 60);
}

TEST_F(WindowHelpers, KeyEndsTheWaitAndIsConsumed) {
  std::thread user = Later([] { kittest::Key('Q'); });
  MESSATIMETB("A", "Текст", 0);
  user.join();
  kittest::PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(kit::Visible("A", "ButMess"));
  EXPECT_EQ(g_keysSeen, 0);
}

TEST_F(WindowHelpers, MousePressEndsTheWaitAndStillReachesItsControl) {
  const POINT p = kittest::CentreOf("A", "lblTarget");
  std::thread user = Later([p] { kittest::Click(p.x, p.y); });
  MESSATIMETB("A", "Текст", 0);
  user.join();
  EXPECT_EQ(targetClicks_, 1);
  EXPECT_FALSE(kit::Visible("A", "ButMess"));
}

TEST_F(WindowHelpers, DestroyedWindowEndsTheWaitAndTheHidingIsSkipped) {
  HWND a = kit::Handle("A");
  std::thread closer = Later([a] { PostMessageW(a, WM_CLOSE, 0, 0); });
  MESSATIMETB("A", "Текст", 0);  // returns only because the window went
  closer.join();
  EXPECT_FALSE(kit::IsDefined("A"));
}

TEST_F(WindowHelpers, KeepFlagReturnsAtOnceWithTheTextShown) {
  MESSATIMETB("A", "", 3, true);
  EXPECT_TRUE(kit::Visible("A", "ButMess"));
  const RECT r = kit::ControlRect("A", "ButMess");
  EXPECT_EQ(r.right - r.left, 60);
}

TEST_F(WindowHelpers, DropMenuOpensAtTheButtonsLowerLeftCorner) {
  kit::Menu menu(CreatePopupMenu());
  AppendMenuW(menu.get(), MF_STRING, 1, L"Пункт");
  RECT button{};
  GetWindowRect(kit::Handle("A", "ButMess"), &button);
  RECT opened{};
  std::thread user([&opened] {
    // The menu window may exist before it is shown and placed.
    for (int i = 0; i < 100; ++i, Sleep(30)) {
      HWND popup = FindWindowW(L"#32768", nullptr);
      if (popup && IsWindowVisible(popup) && GetWindowRect(popup, &opened) &&
          opened.right > opened.left)
        break;
    }
    kittest::Key(VK_ESCAPE);
  });
  SHOWBTNDROPMENU("A", "ButMess", menu.get());
  user.join();
  EXPECT_EQ(opened.left, button.left);
  EXPECT_EQ(opened.top, button.bottom);
}

}  // namespace

namespace {

COLORREF ScreenPixel(int x, int y) {
  kit::WindowDC screen(nullptr);
  return GetPixel(screen.get(), x, y);
}

// A later call for the bar alone leaves the drop-downs with the first call's brush, which must
// still be alive when they are painted.
TEST(MenuBackColor, DropDownKeepsTheColourOfAnEarlierCallForTheSubmenus) {
  kit::WindowSpec spec;
  spec.x = 200;
  spec.y = 200;
  spec.width = 300;
  spec.height = 200;
  spec.popup = false;
  spec.caption = true;
  kittest::BeginPlainWindow("B", spec);
  kit::EndWindow();
  const HWND window = kit::Handle("B");
  HMENU bar = CreateMenu();
  HMENU drop = CreatePopupMenu();
  AppendMenuW(drop, MF_STRING, 1, L"Пункт");
  AppendMenuW(drop, MF_STRING, 2, L"Ещё");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(drop), L"Файл");
  SetMenu(window, bar);  // the window destroys it with itself
  kit::Activate("B", /*wait=*/false);
  ASSERT_TRUE(kittest::PumpUntil([window] { return GetForegroundWindow() == window; }));

  SETMENUBACKCOLOR(window, {255, 0, 0}, true);
  SETMENUBACKCOLOR(window, {0, 0, 255}, false);
  // Wine draws the bar in the system's colour whatever its brush, so the bar's is read back.
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  GetMenuInfo(bar, &info);
  LOGBRUSH barBrush{};
  ASSERT_EQ(GetObjectW(info.hbrBack, sizeof barBrush, &barBrush), int{sizeof barBrush});
  EXPECT_EQ(barBrush.lbColor, RGB(0, 0, 255));

  // The drop-down runs its own loop on this thread: the user's part runs beside it. The window
  // manager may still be placing the window, so the bar's item is found anew for each try.
  std::atomic<COLORREF> dropped{CLR_INVALID};
  std::atomic<bool> done{false};
  std::thread user([&] {
    RECT item{};
    auto dropDownShown = [&] {
      HWND popup = FindWindowW(L"#32768", nullptr);
      return popup && IsWindowVisible(popup) && GetMenuItemRect(window, drop, 1, &item) &&
             item.right > item.left;
    };
    for (int attempt = 0; attempt < 3 && !dropDownShown(); ++attempt) {
      RECT title{};
      GetMenuItemRect(window, bar, 0, &title);
      kittest::Click((title.left + title.right) / 2, (title.top + title.bottom) / 2);
      for (int i = 0; i < 40 && !dropDownShown(); ++i) Sleep(25);
    }
    // The margin round the items, which shows the menu's own background (Wine paints the items
    // themselves in the system's colour), read once the drop-down has painted or after a second.
    for (int i = 0; i < 50 && dropped != RGB(255, 0, 0); ++i, Sleep(20))
      dropped = ScreenPixel(item.right + 1, (item.top + item.bottom) / 2);
    kittest::Key(VK_ESCAPE);
    kittest::Key(VK_ESCAPE);
    done = true;
  });
  kittest::PumpUntil([&done] { return done.load(); }, 10000);
  user.join();
  EXPECT_EQ(dropped, RGB(255, 0, 0)) << std::hex << dropped;
  kittest::CloseTestWindows();
}

}  // namespace
