// The frame box in real windows: edge labels let presses through, the caption bar drags, the
// close glyph reacts to the pointer and closes its window.
#include <gtest/gtest.h>

#include "tests/win/kit_test_support.h"
#include "util/funwin.h"

namespace {

constexpr core::Rgb kWhite{255, 255, 255};
constexpr core::Rgb kRed{255, 0, 0};

class FrameBox : public ::testing::Test {
 protected:
  void SetUp() override { kittest::EnsureMainWindow(); }
  void TearDown() override { kittest::CloseTestWindows(); }

  // A 300 x 200 window at (300, 300) with a frame box; counts presses on the window itself.
  void OpenFramed(const std::optional<std::string>& caption, bool close, bool noDrag) {
    kit::WindowSpec spec;
    spec.x = 300;
    spec.y = 300;
    spec.width = 300;
    spec.height = 200;
    spec.backColor = {220, 220, 255};
    // Counts left presses that reach the window's own press action.
    spec.onLeftPress = [this] { ++presses_; };
    // The plain window is created before the frame box is defined, because the box is sized from
    // kit::Height("A") and kit::Width("A").
    kittest::BeginPlainWindow("A", spec);
    LBLBOX("lblW", 0, 0, kit::Height("A") - 2, kit::Width("A") - 2, 2,
           {core::Rgb{96, 96, 148}, core::Rgb{0, 0, 0}}, caption, close, noDrag);
    kit::EndWindow();
    kit::Activate("A", /*wait=*/false);
    SetForegroundWindow(kit::Handle("A"));
    kit::DoEvents();
  }

  // Clicks at a point and counts the title-bar presses that reach the window: the system's drag
  // of a window starts from such a press. (Under a window manager the drag itself follows the X
  // pointer, which only the end-to-end tests move.)
  int CaptionPressesAfterClick(POINT p) {
    g_captionPresses = 0;
    // The window procedure is swapped for the counter for this one click, and the kit's own
    // procedure is put back after it.
    g_kitProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        kit::Handle("A"), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountCaptionPresses)));
    kittest::Click(p.x, p.y);
    // The first wait ends as soon as a caption press arrives, or after 700. The short pump after
    // the release catches any press that comes late.
    kittest::PumpUntil([] { return g_captionPresses > 0; }, 700);
    kittest::MouseUp();
    kittest::PumpUntil([] { return false; }, 100);
    SetWindowLongPtrW(kit::Handle("A"), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_kitProc));
    return g_captionPresses;
  }

  // The procedure is a plain function with no object, so its count and the saved procedure are
  // static members.
  static LRESULT CALLBACK CountCaptionPresses(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCLBUTTONDOWN && wp == HTCAPTION) {
      ++g_captionPresses;
      // Answering the press here keeps the system's modal move loop from starting inside the test.
      return 0;  // no modal move loop inside the test
    }
    // All other messages go on to the kit's procedure unchanged.
    return CallWindowProcW(g_kitProc, hwnd, msg, wp, lp);
  }
  static inline int g_captionPresses = 0;
  static inline WNDPROC g_kitProc = nullptr;

  int presses_ = 0;
};

TEST_F(FrameBox, EdgesCoverTheOutermostPixelsAndPassPressesToTheWindow) {
  OpenFramed(std::nullopt, false, false);
  // The top edge (lblW1) runs from 0 to 298 and is 2 pixels tall. The right edge (lblW4) starts at
  // 298 and reaches the bottom at 200.
  const RECT top = kit::ControlRect("A", "lblW1"), right = kit::ControlRect("A", "lblW4");
  EXPECT_EQ(top.left, 0);
  EXPECT_EQ(top.top, 0);
  EXPECT_EQ(top.right, 298);
  EXPECT_EQ(top.bottom, 2);
  EXPECT_EQ(right.left, 298);
  EXPECT_EQ(right.bottom, 200);
  EXPECT_EQ(kit::BackColor("A", "lblW1"), (core::Rgb{96, 96, 148}));
  EXPECT_EQ(kit::BackColor("A", "lblW3"), (core::Rgb{0, 0, 0}));
  // With no caption, no caption bar is made.
  EXPECT_FALSE(kit::HasControl("A", "CapBox"));

  const POINT edge = kittest::CentreOf("A", "lblW2");
  kittest::Click(edge.x, edge.y);
  // A press on an edge label reaches the window's press action exactly once.
  EXPECT_TRUE(kittest::PumpUntil([this] { return presses_ == 1; }));
}

TEST_F(FrameBox, CaptionBarStartsTheDragWithoutReachingTheWindowsPressAction) {
  OpenFramed(std::string("Заголовок"), true, false);
  EXPECT_EQ(kit::Value("A", "CapBox"), "Заголовок");
  const RECT bar = kit::ControlRect("A", "CapBox");
  EXPECT_EQ(bar.right - bar.left, 268);
  EXPECT_EQ(CaptionPressesAfterClick(kittest::CentreOf("A", "CapBox")), 1);
  // The caption press starts the system drag and never reaches the window's press action.
  EXPECT_EQ(presses_, 0);
}

TEST_F(FrameBox, NoDragFlagKeepsTheWindowInPlaceAndSwallowsThePress) {
  OpenFramed(std::string("Заголовок"), false, true);
  // With close off, no close glyph is made.
  EXPECT_FALSE(kit::HasControl("A", "lblCls"));
  // With the no-drag flag set, a press on the bar neither starts a drag nor reaches the window.
  EXPECT_EQ(CaptionPressesAfterClick(kittest::CentreOf("A", "CapBox")), 0);
  EXPECT_EQ(presses_, 0);
}

TEST_F(FrameBox, CloseGlyphTurnsRedUnderThePointerAndClosesOnClick) {
  // An empty caption still gets a bar and a close glyph.
  OpenFramed(std::string(""), true, false);
  EXPECT_EQ(kit::Value("A", "lblCls"), "\u00D7");
  EXPECT_EQ(kit::FontColor("A", "lblCls"), kWhite);
  const POINT glyph = kittest::CentreOf("A", "lblCls");
  // The pointer is set 4 pixels below the glyph's centre and stays on the glyph.
  kittest::MouseMove(glyph.x, glyph.y + 4);
  ASSERT_TRUE(kittest::PumpUntil([] { return kit::FontColor("A", "lblCls") == kRed; }));
  // Moving the pointer well away from the glyph turns it white again.
  kittest::MouseMove(glyph.x - 150, glyph.y + 100);
  ASSERT_TRUE(kittest::PumpUntil([] { return kit::FontColor("A", "lblCls") == kWhite; }));
  kittest::Click(glyph.x, glyph.y + 4);
  EXPECT_TRUE(kittest::PumpUntil([] { return !kit::IsDefined("A"); }));
}

TEST_F(FrameBox, TwoPrefixesLiveSideBySideAndARepeatedPrefixIsFatal) {
  kittest::BeginPlainWindow("A");
  LBLBOX("lblWin", 0, 0, 98, 198, 2, {kWhite, kWhite});
  // A second prefix in the same window makes its own edges (lblIn1 to lblIn4) beside the first
  // set.
  LBLBOX("lblIn", 10, 10, 88, 188, 1, {kRed, kRed});
  kit::EndWindow();
  for (const char* name : {"lblWin1", "lblWin4", "lblIn1", "lblIn4"})
    EXPECT_TRUE(kit::HasControl("A", name)) << name;
  EXPECT_EQ(kit::BackColor("A", "lblIn2"), kRed);
  EXPECT_EQ(kit::BackColor("A", "lblWin2"), kWhite);
  // EXPECT_EXIT runs the block in a child process. A second frame box with the same prefix in one
  // window ends that process with kFatalExitCode.
  EXPECT_EXIT(kit::Guarded([] {
                kittest::BeginPlainWindow("B");
                LBLBOX("lblWin", 0, 0, 98, 198, 2, {kWhite, kWhite});
                LBLBOX("lblWin", 0, 0, 98, 198, 2, {kWhite, kWhite});
              }),
              ::testing::ExitedWithCode(kit::kFatalExitCode), "");
}

}  // namespace
