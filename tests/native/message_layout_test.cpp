// Sizes of the message window from its text.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/message_layout.h"

namespace {

using core::LayoutMessage;
using core::MessageButtons;

// The whole layout on one line, so that a failure shows every size at once.
std::string Describe(const core::MessageLayout& m) {
  // x,y then width x height, the form the expected strings use.
  const auto rect = [](const core::Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
  };
  std::string text = "lines " + std::to_string(m.lines) + ", estimate " +
                     std::to_string(m.estimate) + ", window " + std::to_string(m.width) + "x" +
                     std::to_string(m.height) + ", label " + rect(m.label) + ", buttons";
  for (const core::Rect& b : m.buttons) text += " " + rect(b);
  return text;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Code points are counted, not bytes: "Файл" is 8 bytes but 4 characters.
TEST(MessageLayout, CharactersAreCodePoints) {
  EXPECT_EQ(core::CountCharacters(""), 0);
  EXPECT_EQ(core::CountCharacters("Area1"), 5);
  EXPECT_EQ(core::CountCharacters("Файл"), 4);
  EXPECT_EQ(core::CountCharacters("a\xE2\x82\xAC\xF0\x9F\x98\x80z"), 4);  // 3- and 4-byte ones
}

TEST(MessageLayout, SavedFileMessageWithItsPairOfButtons) {
  const std::string text = "Файл \"Area1_0250_0150.png\" сохранен";
  EXPECT_EQ(core::CountCharacters(text), 35);
  // The estimate is 9 per character: 35 * 9 = 315, which is also the width. The pair of 100-wide
  // buttons with a 10 gap is centred: (315 - 210) / 2 = 52, and 52 + 110 = 162.
  EXPECT_EQ(Describe(LayoutMessage(text, MessageButtons::Pair)),
            "lines 1, estimate 315, window 315x70, label 0,10 315x20, buttons 52,35 100x20 "
            "162,35 100x20");
}

TEST(MessageLayout, WidthIs320UntilTheEstimateReaches300) {
  // 33 * 9 = 297 stays at 320. From 34 * 9 = 306 on, the width equals the estimate.
  const std::pair<int, int> cases[] = {{1, 320}, {33, 320}, {34, 306}, {35, 315}, {36, 324}};
  for (const auto& [characters, width] : cases) {
    EXPECT_EQ(LayoutMessage(std::string(characters, 'x'), MessageButtons::Ok).width, width)
        << characters << " characters";
    EXPECT_EQ(LayoutMessage(Repeat("ж", characters), MessageButtons::Ok).width, width)
        << characters << " Cyrillic characters";
  }
}

TEST(MessageLayout, LongestLineSetsTheWidthAndEachLineAdds20) {
  for (const std::string& text : {std::string(10, 'a') + "\r\n" + std::string(40, 'b'),
                                  std::string(40, 'b') + "\r\n" + std::string(10, 'a')}) {
    // Whichever line comes first, the 40-character line gives 360. Two lines make the label 40
    // high and the window 50 + 20 * 2 = 90. The Ok button is centred at (360 - 100) / 2 = 130,
    // with its top 5 below the label's bottom, 10 + 40 + 5 = 55.
    EXPECT_EQ(Describe(LayoutMessage(text, MessageButtons::Ok)),
              "lines 2, estimate 360, window 360x90, label 0,10 360x40, buttons 130,55 100x25");
  }
}

TEST(MessageLayout, EmptyLinesAreNotCounted) {
  for (const char* text : {"ab\rcd", "ab\ncd", "ab\r\ncd", "ab\r\n\r\ncd", "\r\nab\r\ncd\r\n"}) {
    const auto m = LayoutMessage(text, MessageButtons::None);
    EXPECT_EQ(m.lines, 2) << testing::PrintToString(text);
    // 18 is 2 characters * 9: the estimate comes from the longest line, whatever the separators.
    EXPECT_EQ(m.estimate, 18) << testing::PrintToString(text);
  }
}

TEST(MessageLayout, TextWithoutCharactersHasNoLabelRows) {
  for (const char* text : {"", "\r\n", "\n\n\r"}) {
    // With no lines, the label has no height, the window is 50 high, and the button top is 10 + 0
    // + 5 = 15.
    EXPECT_EQ(Describe(LayoutMessage(text, MessageButtons::Ok)),
              "lines 0, estimate 0, window 320x50, label 0,10 320x0, buttons 110,15 100x25")
        << testing::PrintToString(text);
  }
}

TEST(MessageLayout, ButtonsFollowTheChoice) {
  // At width 320, the pair starts at (320 - 210) / 2 = 55. With no buttons, one line still gives a
  // window 70 high.
  EXPECT_EQ(Describe(LayoutMessage("a", MessageButtons::Pair)),
            "lines 1, estimate 9, window 320x70, label 0,10 320x20, buttons 55,35 100x20 "
            "165,35 100x20");
  EXPECT_EQ(Describe(LayoutMessage("a", MessageButtons::None)),
            "lines 1, estimate 9, window 320x70, label 0,10 320x20, buttons");
}

}  // namespace
