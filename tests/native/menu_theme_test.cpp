/*
 * Checks SETMENUTHEMES against the program-wide menu colour table that MenuColors reads and
 * writes, which holds 28 entries. The fixture saves the table before each test and writes it back
 * afterwards, so no test sees another's colours. The tests show that the three base colours land
 * in fixed entries among the first 24, that entries 25 to 28 keep whatever they held, and that
 * fewer than three base colours leave the table as it was. They also show that a 27-entry write is
 * ignored.
 */
#include <gtest/gtest.h>

#include "core/menu_colors.h"
#include "util/menu_theme.h"

namespace {

using core::ColorNumber;
using core::MenuColors;
using core::RgbNumber;

// Puts the table back as it was, since it is program-wide.
class MenuThemeTest : public ::testing::Test {
 protected:
  // The table is shared by the whole program, so each test starts from and leaves behind the same
  // values.
  void SetUp() override { saved_ = MenuColors().Read(); }
  void TearDown() override { MenuColors().Write(saved_); }
  std::vector<ColorNumber> saved_;
};

TEST_F(MenuThemeTest, StartUpColoursGiveTheDocumentedTable) {
  // Only the first 24 of the 28 entries are compared; entries 25 to 28 are covered by the next
  // test.
  SETMENUTHEMES({16777215, 11969700, 9724000});
  const std::vector<ColorNumber> expected = {
      16777215, 11969700, 0,        16777215, 10790052, 9724000, 9724000, 0,
      16777215, 10790052, 16777215, 11969700, 9724000,  9724000, 16777215, 11969700,
      11969700, 16777215, 10725800, 16777215, 6956042,  6956042, 6956042,  6956042};
  const auto table = MenuColors().Read();
  ASSERT_EQ(table.size(), 28u);
  EXPECT_EQ(std::vector<ColorNumber>(table.begin(), table.begin() + 24), expected);
}

TEST_F(MenuThemeTest, CheckMarkEntriesKeepTheirValues) {
  auto table = MenuColors().Read();
  // Marker values in entries 25 to 28 (indices 24 to 27) show whether SETMENUTHEMES touches them.
  table[24] = 1;
  table[25] = 2;
  table[26] = 3;
  table[27] = 4;
  MenuColors().Write(table);
  SETMENUTHEMES({RgbNumber(255, 0, 0), RgbNumber(0, 255, 0), RgbNumber(0, 0, 255)});
  const auto after = MenuColors().Read();
  EXPECT_EQ(std::vector<ColorNumber>(after.begin() + 24, after.end()),
            (std::vector<ColorNumber>{1, 2, 3, 4}));
}

TEST_F(MenuThemeTest, SecondCallPlacesEachBaseColourInItsEntries) {
  SETMENUTHEMES({16777215, 11969700, 9724000});
  SETMENUTHEMES({RgbNumber(255, 0, 0), RgbNumber(0, 255, 0), RgbNumber(0, 0, 255)});
  // RgbNumber puts red in the low byte and blue in the high byte.
  EXPECT_EQ(RgbNumber(255, 0, 0), 255u);
  EXPECT_EQ(RgbNumber(0, 255, 0), 65280u);
  EXPECT_EQ(RgbNumber(0, 0, 255), 16711680u);
  const auto t = MenuColors().Read();
  // Entry numbers count from 1, hence entry - 1. Each base colour lands in its own four entries,
  // whatever the previous call set.
  for (int entry : {1, 11, 15, 18}) EXPECT_EQ(t[entry - 1], 255u) << "entry " << entry;
  for (int entry : {2, 12, 16, 17}) EXPECT_EQ(t[entry - 1], 65280u) << "entry " << entry;
  for (int entry : {6, 7, 13, 14}) EXPECT_EQ(t[entry - 1], 16711680u) << "entry " << entry;
}

TEST_F(MenuThemeTest, TooFewBaseColoursOrTooShortTableChangeNothing) {
  const auto before = MenuColors().Read();
  SETMENUTHEMES({1, 2});
  EXPECT_EQ(MenuColors().Read(), before);
  // A table shorter than 28 entries is not written.
  MenuColors().Write(std::vector<ColorNumber>(27, 7));
  EXPECT_EQ(MenuColors().Read(), before);
}

}  // namespace
