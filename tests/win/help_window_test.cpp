// The help window and the library's message box opened and closed for real: each window's
// background brush has the kit as its one owner, and the help window's close button stays on top
// of the text label that it lies on.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "kit/bitmaps.h"
#include "kit/registry.h"
#include "tests/win/kit_test_support.h"
#include "util/funwin.h"

namespace {

// Runs the act once inside the loop of the window that open shows; the act closes that window,
// so open returns.
std::function<void()> g_act;

void CALLBACK RunAct(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  kit::Guarded(g_act);
}

void WhileUp(const std::function<void()>& open, std::function<void()> act) {
  g_act = std::move(act);
  ASSERT_NE(SetTimer(nullptr, 0, 10, RunAct), 0u);
  open();
}

class HelpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    kittest::EnsureMainWindow();
    SETAPPSTATE("C:\\");
  }
};

// What one open window shows of its brush: the class holds none (so unregistering the class
// deletes nothing), and the kit's is a live brush.
struct BrushSeen {
  HBRUSH brush = nullptr;
  LONG_PTR classBrush = -1;
  DWORD typeWhileOpen = 0;
};

BrushSeen SeeBrush(const std::string& window) {
  const HWND hwnd = kit::Handle(window);
  BrushSeen seen;
  seen.brush = kit::detail::RecordOf(hwnd)->background.get();
  seen.classBrush = static_cast<LONG_PTR>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
  seen.typeWhileOpen = GetObjectType(seen.brush);
  return seen;
}

// The system deletes a class's brush when the class is unregistered; a brush that the kit deletes
// at the window's end as well is deleted twice. So the class must hold none, the brush must live
// while its window is open and be gone once it has closed.
TEST_F(HelpWindow, EachOpenAndCloseDeletesItsBrushOnce) {
  const std::optional<std::string> title = std::string("Title");
  const std::vector<std::pair<const char*, std::function<void()>>> opens = {
      {"WinHlp", [] { HELPSHOW(); }},
      {"WinMsg", [&] { MSGMY(title, "Text", std::nullopt, 0); }},
      {"WinMsg", [&] { MSGMY(title, "Text", std::nullopt, 1); }},
  };
  constexpr int kRounds = 200;
  for (const auto& [window, open] : opens) {
    for (int round = 0; round < kRounds; ++round) {
      BrushSeen seen;
      const std::string name = window;
      WhileUp(open, [&] {
        seen = SeeBrush(name);
        kit::Release(name);
      });
      kit::DoEvents();
      ASSERT_FALSE(kit::IsDefined(name)) << name << " round " << round;
      ASSERT_EQ(seen.classBrush, 0) << name << " round " << round;
      ASSERT_EQ(seen.typeWhileOpen, static_cast<DWORD>(OBJ_BRUSH)) << name << " round " << round;
      ASSERT_EQ(GetObjectType(seen.brush), 0u) << name << " round " << round << ": not deleted";
    }
  }
}

// The screen's pixels of a control, row by row.
std::vector<unsigned char> ScreenPixels(const std::string& window, const std::string& control) {
  RECT r = kit::ControlRect(window, control);
  MapWindowPoints(kit::Handle(window), nullptr, reinterpret_cast<POINT*>(&r), 2);
  const HBITMAP shot = kit::CaptureScreen(r.left, r.top, r.right - r.left, r.bottom - r.top);
  const size_t bytes = kit::BitmapStride(r.right - r.left) * (r.bottom - r.top);
  std::vector<unsigned char> pixels(kit::BitmapBits(shot), kit::BitmapBits(shot) + bytes);
  kit::FreeBitmap(shot);
  return pixels;
}

TEST_F(HelpWindow, ARepaintOfTheTextLabelAloneLeavesTheCloseButtonAsItWas) {
  RECT overlap{};
  bool overlaps = false, same = false, buttonShown = false;
  WhileUp([] { HELPSHOW(); }, [&] {
    const RECT text = kit::ControlRect("WinHlp", "lblHelp");
    const RECT button = kit::ControlRect("WinHlp", "butOk");
    overlaps = IntersectRect(&overlap, &text, &button) != FALSE;
    RedrawWindow(kit::Handle("WinHlp"), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    const std::vector<unsigned char> before = ScreenPixels("WinHlp", "butOk");
    RedrawWindow(kit::Handle("WinHlp", "lblHelp"), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
    GdiFlush();
    const std::vector<unsigned char> after = ScreenPixels("WinHlp", "butOk");
    same = before == after;
    // The button's face (white to light grey) shows where the label lies under it, not the
    // label's background (220, 220, 255): a pixel of its top row inside the overlap.
    const size_t stride = kit::BitmapStride(button.right - button.left);
    const size_t at = stride + 3 * static_cast<size_t>(overlap.left - button.left + 10);
    buttonShown = after[at] == after[at + 1] && after[at + 1] == after[at + 2];
    kit::Release("WinHlp");
  });
  kit::DoEvents();
  ASSERT_TRUE(overlaps) << "the text label no longer lies under the close button";
  EXPECT_GE(overlap.bottom - overlap.top, 20);
  EXPECT_TRUE(same) << "the label's repaint changed the close button on the screen";
  EXPECT_TRUE(buttonShown) << "the label's colour shows in the close button";
}

}  // namespace
