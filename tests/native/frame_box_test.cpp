// Layout of the frame boxes round snapshots and message windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame_box.h"

namespace {

using core::FrameLabel;

// One line a label, so that a failure shows which label is wrong and how.
std::vector<std::string> Describe(const std::vector<FrameLabel>& labels) {
  // Indexed by the role's underlying value, so these names must stay in the order of the role
  // enum's values.
  static const char* const kRoles[] = {"CloseGlyph", "CaptionBar", "Line", "Edge"};
  std::vector<std::string> lines;
  for (const FrameLabel& l : labels) {
    // Format: name, then x,y, then width x height, then colour and role, matching the expected
    // strings below.
    lines.push_back(l.name + " " + std::to_string(l.x) + "," + std::to_string(l.y) + " " +
                    std::to_string(l.width) + "x" + std::to_string(l.height) + " " +
                    (l.colour == core::FrameColour::First ? "First " : "Second ") +
                    kRoles[static_cast<int>(l.role)]);
  }
  return lines;
}

// The arguments, as the later tests show, are name, top, left, bottom, right and thickness. Here
// the frame spans x 0 to 250 and y 0 to 150. The right edge is thickness taller than the others so
// that it also covers the bottom-right corner.
TEST(FrameBox, SnapshotFrameIsFourEdges) {
  EXPECT_EQ(Describe(core::FrameBoxLayout("lblWin", 0, 0, 148, 248, 2, false, false)),
            (std::vector<std::string>{
                "lblWin1 0,0 248x2 First Edge",
                "lblWin2 0,0 2x148 First Edge",
                "lblWin3 0,148 248x2 Second Edge",
                "lblWin4 248,0 2x150 Second Edge",
            }));
}

// The caption labels come before the edges. With the close glyph, the caption bar is 30 narrower,
// 298 - 30 = 268, and the glyph sits at right - 30 = 268.
TEST(FrameBox, CaptionAddsTheTitleBarFirstAndCloseShortensIt) {
  EXPECT_EQ(Describe(core::FrameBoxLayout("lblBox", 0, 0, 68, 298, 2, true, true)),
            (std::vector<std::string>{
                "lblCls 268,-8 30x34 First CloseGlyph",
                "CapBox 0,1 268x25 First CaptionBar",
                "Line1 0,27 298x1 First Line",
                "lblBox1 0,0 298x2 First Edge",
                "lblBox2 0,0 2x68 First Edge",
                "lblBox3 0,68 298x2 Second Edge",
                "lblBox4 298,0 2x70 Second Edge",
            }));
  // Without the close glyph there are three caption-free edges less one glyph, so six labels
  // remain, and the caption bar spans the full 298.
  const auto noClose = Describe(core::FrameBoxLayout("lblBox", 0, 0, 68, 298, 2, true, false));
  ASSERT_EQ(noClose.size(), 6u);
  EXPECT_EQ(noClose[0], "CapBox 0,1 298x25 First CaptionBar");
  EXPECT_EQ(noClose[1], "Line1 0,27 298x1 First Line");
}

// With top 5, left 3, bottom 40 and right 60, the edges span 60 - 3 = 57 and 40 - 5 = 35 (36 for
// the right edge). The caption bar is 60 - 3 - 30 = 27 wide but still sits at 0,1, and the glyph
// stands at 60 - 30 = 30.
TEST(FrameBox, EdgesStartAtTopLeftAndTheCloseGlyphAtTheRight) {
  // Away from the corner the edges and bars are measured from left and top, the glyph only from
  // right.
  EXPECT_EQ(Describe(core::FrameBoxLayout("e", 5, 3, 40, 60, 1, true, true)),
            (std::vector<std::string>{
                "lblCls 30,-8 30x34 First CloseGlyph",
                "CapBox 0,1 27x25 First CaptionBar",
                "Line1 0,27 57x1 First Line",
                "e1 3,5 57x1 First Edge",
                "e2 3,5 1x35 First Edge",
                "e3 3,40 57x1 Second Edge",
                "e4 60,5 1x36 Second Edge",
            }));
}

// The close flag matters only together with a caption.
TEST(FrameBox, CloseFlagWithoutCaptionChangesNothing) {
  EXPECT_EQ(Describe(core::FrameBoxLayout("lblWin", 0, 0, 148, 248, 2, false, true)),
            Describe(core::FrameBoxLayout("lblWin", 0, 0, 148, 248, 2, false, false)));
}

// Each size goes down to 4 x 4, where two 2-pixel edges meet and every pixel is border.
TEST(FrameBox, EdgesCoverExactlyTheOutermostTwoPixels) {
  const std::pair<int, int> sizes[] = {{20, 10}, {250, 150}, {5, 4}, {4, 4}};
  for (const auto& [width, height] : sizes) {
    // One cell more on every side, so that a label running outside the window shows.
    std::vector<std::vector<int>> cover(height + 2, std::vector<int>(width + 2, 0));
    // Passing height - 2 and width - 2 as bottom and right, with thickness 2, should make the
    // frame fill exactly the outer ring of a width x height window.
    for (const FrameLabel& l :
         core::FrameBoxLayout("lblWin", 0, 0, height - 2, width - 2, 2, false, false)) {
      for (int y = l.y; y < l.y + l.height; ++y)
        for (int x = l.x; x < l.x + l.width; ++x) {
          // A label reaching two or more pixels outside the window would index past the padded
          // grid, so the test stops here first.
          ASSERT_TRUE(y >= -1 && y <= height && x >= -1 && x <= width) << l.name;
          // The grid is shifted by one so that the row and column -1 have a cell.
          ++cover[y + 1][x + 1];
        }
    }
    for (int y = -1; y <= height; ++y)
      for (int x = -1; x <= width; ++x) {
        const bool inWindow = x >= 0 && x < width && y >= 0 && y < height;
        // A pixel is border when it lies within two pixels of any side of the window.
        const bool border = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
        EXPECT_EQ(cover[y + 1][x + 1] > 0, inWindow && border)
            << width << "x" << height << " window, pixel " << x << "," << y;
      }
  }
}

}  // namespace
