// The library message window's lines, sizes and places, worked out without a window.
#include <gtest/gtest.h>

#include <string>

#include "core/library_message_layout.h"

namespace {

using core::LibraryMessageStyle;
using core::MessageButtons;

// Pieces split at \r, \n or \r\n, and empty pieces are not counted. Length is in characters: "ЖЖЖ"
// is 6 bytes in UTF-8 but loses to the 4 characters of "abcd". On equal length, the first line is
// kept.
TEST(LibraryMessageLines, CountsNonEmptyPiecesAndKeepsTheFirstLongest) {
  struct Case {
    std::string text;
    int count;
    std::string longest;
  };
  const Case cases[] = {
      {"", 0, ""},
      {"\r\n\r\n", 0, ""},
      {"Word\r\n\r\nAnother", 2, "Another"},
      {"first\r\nsecond\nthird!", 3, "second"},  // "second" and "third!" are equally long
      // Characters decide, not pixels: six wide letters lose to seven narrow ones.
      {"WWWWWW\riiiiiii", 2, "iiiiiii"},
      {"\nЖЖЖ\r\nabcd\r", 2, "abcd"},
  };
  for (const Case& c : cases) {
    const core::MessageLines lines = core::SplitMessageLines(c.text);
    EXPECT_EQ(lines.count, c.count) << c.text;
    EXPECT_EQ(lines.longest, c.longest) << c.text;
  }
}

// The cases fit a width of max(300, measured + 60): 241 gives 301, and 400 gives 460. They also
// fit a height of 80, plus 20 per line, plus 20 with a title.
TEST(LibraryMessageSize, WidthFromTheMeasuredLineAndHeightFromLinesAndTitle) {
  EXPECT_EQ(core::SizeLibraryMessage(1, 200, false).width, 300);
  EXPECT_EQ(core::SizeLibraryMessage(1, 240, false).width, 300);
  EXPECT_EQ(core::SizeLibraryMessage(1, 241, false).width, 301);
  EXPECT_EQ(core::SizeLibraryMessage(1, 400, false).width, 460);
  EXPECT_EQ(core::SizeLibraryMessage(0, 0, false).height, 80);
  EXPECT_EQ(core::SizeLibraryMessage(0, 0, true).height, 100);
  EXPECT_EQ(core::SizeLibraryMessage(2, 0, false).height, 120);
  EXPECT_EQ(core::SizeLibraryMessage(2, 0, true).height, 140);
}

// Arguments are style, titled, line count, whole width W, client width and height, then buttons.
// Only the label's top changes with style and title; its height is 40 for two lines.
TEST(LibraryMessagePlaces, LabelTopDependsOnStyleAndTitle) {
  struct Case {
    LibraryMessageStyle style;
    bool titled;
    int top;
  };
  const Case cases[] = {{LibraryMessageStyle::TitleBar, true, 15},
                        {LibraryMessageStyle::Framed, false, 20},
                        {LibraryMessageStyle::Framed, true, 40}};
  for (const Case& c : cases) {
    const auto places =
        core::PlaceLibraryMessage(c.style, c.titled, 2, 300, 294, 116, MessageButtons::Ok);
    EXPECT_EQ(places.label, (core::Rect{5, c.top, 284, 40})) << c.top;
  }
}

// Buttons are 120 wide and centred on W. For Ok, (300 - 120) / 2 = 90, and 301 also gives 90
// through integer division. The top is the client height less 40: 100 gives 60, and 95 gives 55.
TEST(LibraryMessagePlaces, ButtonsComeFromTheWholeWidthAndSitAboveTheClientBottom) {
  for (int width : {300, 301}) {
    const auto ok = core::PlaceLibraryMessage(LibraryMessageStyle::Framed, false, 1, width,
                                              width, 100, MessageButtons::Ok);
    ASSERT_EQ(ok.buttons.size(), 1u);
    EXPECT_EQ(ok.buttons[0], (core::Rect{90, 60, 120, 30})) << width;
    // A title bar's client area is narrower and lower; the buttons still follow W.
    const auto pair = core::PlaceLibraryMessage(LibraryMessageStyle::TitleBar, true, 1, width,
                                                width - 6, 95, MessageButtons::Pair);
    // The pair spans 120 + 10 + 120 = 250 and is centred: (300 - 250) / 2 = 25, and the second
    // button is 130 further on.
    ASSERT_EQ(pair.buttons.size(), 2u);
    EXPECT_EQ(pair.buttons[0], (core::Rect{25, 55, 120, 30})) << width;
    EXPECT_EQ(pair.buttons[1], (core::Rect{155, 55, 120, 30})) << width;
  }
  // (460 - 250) / 2 = 105.
  EXPECT_EQ(core::PlaceLibraryMessage(LibraryMessageStyle::Framed, false, 1, 460, 460, 100,
                                      MessageButtons::Pair)
                .buttons[0]
                .x,
            105);
  EXPECT_TRUE(core::PlaceLibraryMessage(LibraryMessageStyle::Framed, false, 1, 300, 300, 100,
                                        MessageButtons::None)
                  .buttons.empty());
}

// Each component drops by 16 and stops at 0: 10 and 16 both give 0, and 17 gives 1.
TEST(LibraryMessageColour, RestingButtonIs16DarkerInEachComponent) {
  EXPECT_EQ(core::LibraryButtonColour({220, 220, 255}), (core::Rgb{204, 204, 239}));
  EXPECT_EQ(core::LibraryButtonColour({10, 16, 17}), (core::Rgb{0, 0, 1}));
}

}  // namespace
