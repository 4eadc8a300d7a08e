// The help window of a program without its help text: the warning box of the failed read comes
// up before the window's definition opens, so that a capture made while it is up gives its
// snapshot, and the help window opens with the empty text once the box has been answered.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "app/app.h"
#include "kit/registry.h"
#include "tests/win/kit_test_support.h"

namespace {

bool IsKitWindow(HWND hwnd) {
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  return wcsncmp(cls, L"ZorkalVN.Window.", 16) == 0;
}

bool IsBox(HWND hwnd) {
  wchar_t cls[16] = {};
  GetClassNameW(hwnd, cls, 16);
  return lstrcmpW(cls, L"#32770") == 0;
}

// The visible top-level windows of the thread that the test picks.
std::vector<HWND> ShownWindows(DWORD thread, bool (*pick)(HWND)) {
  struct Search {
    bool (*pick)(HWND);
    std::vector<HWND> found;
  } search{pick, {}};
  EnumThreadWindows(
      thread,
      [](HWND hwnd, LPARAM lp) {
        auto* s = reinterpret_cast<Search*>(lp);
        if (IsWindowVisible(hwnd) && s->pick(hwnd)) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The first shown window that the test picks and that is none of the known ones; none after 5 s.
HWND WaitForNew(DWORD thread, bool (*pick)(HWND), const std::set<HWND>& known) {
  for (int i = 0; i < 250; ++i, Sleep(20))
    for (HWND hwnd : ShownWindows(thread, pick))
      if (!known.count(hwnd)) return hwnd;
  return nullptr;
}

void DefineStandIn(const std::string& name, int x, kit::Action onLeftPress = {}) {
  kit::WindowSpec spec;
  spec.x = x;
  spec.y = 200;
  spec.width = 160;
  spec.height = 120;
  spec.onLeftPress = std::move(onLeftPress);
  kittest::BeginPlainWindow(name, spec);
  kit::EndWindow();
  kit::Activate(name, /*wait=*/false);
}

TEST(HelpWithoutText, ACaptureWhileTheWarningIsUpGivesItsSnapshotAndTheHelpOpensEmptyAfter) {
  kittest::EnsureMainWindow();
  SETAPPSTATE("C:\\");
  AZONARCHW = {200, 100, 120, 160};
  // The zone as far as a capture needs it: a press on it captures, as F2 does on the real one.
  DefineStandIn("WinZona", 100, [] { CAPTUREZONA(AZONARCHW); });
  // Each closing of one of these ends the innermost loop: the snapshot's, then the help window's.
  DefineStandIn("Spare1", 400);
  DefineStandIn("Spare2", 600);
  kit::DoEvents();
  const std::string logBefore = kittest::ReadFile(kittest::ErrorLogPath());

  const DWORD gui = GetCurrentThreadId();
  const HWND zone = kit::Handle("WinZona");
  const HWND spare1 = kit::Handle("Spare1"), spare2 = kit::Handle("Spare2");
  std::set<HWND> known{kit::Handle("TestMain"), zone, spare1, spare2};
  HWND box = nullptr, snapshot = nullptr, help = nullptr;
  size_t newWhileBoxUp = 0;
  bool boxGoneBeforeHelp = false;
  std::thread user([&] {
    box = WaitForNew(gui, IsBox, {});
    if (!box) return;
    PostMessageW(zone, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    snapshot = WaitForNew(gui, IsKitWindow, known);
    Sleep(200);  // time for anything else to come up too
    for (HWND hwnd : ShownWindows(gui, IsKitWindow)) newWhileBoxUp += known.count(hwnd) ? 0 : 1;
    known.insert(snapshot);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 250 && IsWindowVisible(box); ++i) Sleep(20);
    PostMessageW(spare1, WM_CLOSE, 0, 0);
    help = WaitForNew(gui, IsKitWindow, known);
    boxGoneBeforeHelp = !IsWindow(box);
    PostMessageW(spare2, WM_CLOSE, 0, 0);
  });
  HELPSHOW();
  user.join();

  ASSERT_NE(box, nullptr) << "no warning box";
  ASSERT_NE(snapshot, nullptr) << "the capture gave no snapshot while the box was up";
  EXPECT_EQ(newWhileBoxUp, 1u) << "only the snapshot comes up while the box is up";
  ASSERT_NE(help, nullptr) << "no help window after the box";
  EXPECT_TRUE(boxGoneBeforeHelp);
  EXPECT_EQ(kittest::ReadFile(kittest::ErrorLogPath()), logBefore) << "an error was logged";

  const kit::detail::WindowRecord* shot = kit::detail::RecordOf(snapshot);
  ASSERT_NE(shot, nullptr) << "the snapshot has gone";
  EXPECT_EQ(shot->name.rfind("Area1_", 0), 0u) << shot->name;
  EXPECT_TRUE(kit::HasControl(shot->name, "Img1"));
  ASSERT_TRUE(kit::IsDefined("WinHlp"));
  EXPECT_EQ(kit::Handle("WinHlp"), help);
  EXPECT_EQ(kit::Value("WinHlp", "lblHelp"), "");
  EXPECT_TRUE(kit::HasControl("WinHlp", "butOk"));
}

}  // namespace
