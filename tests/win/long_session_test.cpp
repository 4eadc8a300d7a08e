// A long session in one process: thousands of windows like the program's snapshots, each with its
// context menu, frame labels and an image, defined and released; the windows that come after
// still get their menu commands and hot keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "kit/bitmaps.h"
#include "kit/parts.h"
#include "tests/win/kit_test_support.h"
#include "util/funwin.h"

namespace {

constexpr int kWindows = 4000;

// The highest identifier of the window's menu items and child controls.
UINT HighestId(HWND window) {
  UINT highest = 0;
  const HMENU menu = kit::detail::RecordOf(window)->menu.get();
  for (int i = 0; i < GetMenuItemCount(menu); ++i)
    highest = std::max(highest, GetMenuItemID(menu, i));
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    highest = std::max(highest, static_cast<UINT>(GetDlgCtrlID(child)));
  return highest;
}

// A snapshot's make-up: fourteen commands and three separators, an image showing a bitmap of
// its own that its release frees, and a frame box.
void DefineSnapshotLike(const std::string& name, kit::Action firstCommand) {
  kit::WindowSpec spec;
  spec.name = name;
  spec.x = spec.y = 300;
  spec.width = 160;
  spec.height = 100;
  spec.buttonFaceBack = true;
  spec.onRelease = [] {
    const std::string self = kit::Name(kit::EventWindow());
    kit::FreeBitmap(kit::ShownBitmap(self, "Img1"));
  };
  kittest::BeginPlainWindow(name, spec);
  kit::DefineMenuItem("first", std::move(firstCommand));
  for (int i = 1; i < 14; ++i) {
    if (i == 5 || i == 10 || i == 11) kit::DefineMenuSeparator();
    kit::DefineMenuItem("item " + std::to_string(i), [] {});
  }
  kit::ImageSpec image;
  image.name = "Img1";
  kit::DefineImage(image);
  kit::SetBitmap(name, "Img1", kit::NewBitmap(8, 8));
  LBLBOX("lblWin", 0, 0, kit::Height(name) - 2, kit::Width(name) - 2, 2,
         {core::Rgb{255, 255, 255}, core::Rgb{255, 255, 255}});
  kit::EndWindow();
}

TEST(LongSession, MenusAndHotKeysStillWorkAfterThousandsOfWindowsHaveGone) {
  kittest::EnsureMainWindow();
  kit::SetOwnerDrawnMenus(true);
  int hotKeyPresses = 0;
  kit::WindowSpec zone;
  zone.x = 700;
  zone.y = 300;
  kittest::BeginPlainWindow("A", zone);
  kit::DefineHotKey(VK_F2, 0, [&hotKeyPresses] { ++hotKeyPresses; });
  kit::EndWindow();
  kit::Activate("A", /*wait=*/false);
  const int bitmapsBefore = kit::LiveBitmaps();

  UINT highest = 0;
  for (int i = 0; i < kWindows; ++i) {
    const std::string name = "Snap" + std::to_string(i);
    DefineSnapshotLike(name, [] {});
    highest = std::max(highest, HighestId(kit::Handle(name)));
    kit::Release(name);
    ASSERT_TRUE(kittest::PumpUntil([&name] { return !kit::IsDefined(name); })) << name;
  }
  EXPECT_LE(highest, 0xFFFFu);
  EXPECT_EQ(kit::LiveBitmaps(), bitmapsBefore);

  int commands = 0;
  DefineSnapshotLike("B", [&commands] { ++commands; });
  EXPECT_LE(HighestId(kit::Handle("B")), 0xFFFFu);
  kit::Activate("B", /*wait=*/false);
  ASSERT_TRUE(kittest::PumpUntil([] { return GetForegroundWindow() == kit::Handle("B"); }));
  RECT b{};
  GetWindowRect(kit::Handle("B"), &b);
  // The menu runs its own loop on this thread until it closes: the user's part runs beside it.
  std::thread user([&b] {
    kittest::Click(b.left + 40, b.top + 40, /*right=*/true);
    RECT popup{};
    for (int i = 0; i < 100; ++i, Sleep(30)) {
      HWND menu = FindWindowW(L"#32768", nullptr);
      if (menu && IsWindowVisible(menu) && GetWindowRect(menu, &popup) &&
          popup.bottom - popup.top > 100)
        break;
    }
    kittest::Click(popup.left + 40, popup.top + 12);  // the first item
  });
  const bool chosen = kittest::PumpUntil([&commands] { return commands == 1; });
  user.join();
  EXPECT_TRUE(chosen);

  SetForegroundWindow(kit::Handle("A"));
  ASSERT_TRUE(kittest::PumpUntil([] { return GetForegroundWindow() == kit::Handle("A"); }));
  // The hot keys are registered again when the focus arrives, after the activation.
  ASSERT_TRUE(kittest::PumpUntil([] { return GetFocus() == kit::Handle("A"); }));
  kittest::Key(VK_F2);
  EXPECT_TRUE(kittest::PumpUntil([&hotKeyPresses] { return hotKeyPresses == 1; }));

  kit::Release("B");
  kittest::PumpUntil([] { return !kit::IsDefined("B"); });
  kit::Release("A");
  kittest::PumpUntil([] { return !kit::IsDefined("A"); });
  EXPECT_EQ(kit::LiveBitmaps(), bitmapsBefore);
  kit::SetOwnerDrawnMenus(false);
}

}  // namespace
