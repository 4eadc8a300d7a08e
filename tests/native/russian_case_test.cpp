// Case of the Russian letters in 1251 text.
#include "core/russian_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each of the 256 byte values goes through both functions in one string: upper case moves only
// 0xE0 to 0xFF down by 0x20, and lower case moves only 0xC0 to 0xDF up by 0x20. So 0xE5 becomes
// 0xC5 and 0xC5 becomes 0xE5, while every byte below 0xC0 comes back unchanged.
TEST(RussianCase, OnlyThe32PairsChangeAndEveryOtherByteStays) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string upper = core::UpperRussian(all);
  const std::string lower = core::LowerRussian(all);
  // These are asserted first so that the indexing below stays within both results.
  ASSERT_EQ(upper.size(), 256u);
  ASSERT_EQ(lower.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    const int up = b >= 0xE0 ? b - 0x20 : b;
    const int down = b >= 0xC0 && b < 0xE0 ? b + 0x20 : b;
    // Cast to unsigned char, since a plain char may be signed and bytes from 0x80 up would then
    // compare as negative.
    EXPECT_EQ(static_cast<unsigned char>(upper[b]), up) << "byte " << b;
    EXPECT_EQ(static_cast<unsigned char>(lower[b]), down) << "byte " << b;
    // One byte alone behaves as it does among the others.
    EXPECT_EQ(core::UpperRussian(std::string(1, static_cast<char>(b))), upper.substr(b, 1));
    EXPECT_EQ(core::LowerRussian(std::string(1, static_cast<char>(b))), lower.substr(b, 1));
  }
}

TEST(RussianCase, WordsKeepLatinLettersAndYo) {
  struct Case {
    bool toUpper;
    std::string text, result;
  };
  const Case cases[] = {
      {true, "", ""},
      // "привет, Hello ёж" -> "ПРИВЕТ, Hello ёЖ"
      {true, "\xEF\xF0\xE8\xE2\xE5\xF2, Hello \xB8\xE6",
       "\xCF\xD0\xC8\xC2\xC5\xD2, Hello \xB8\xC6"},
      // "ЁЛКА" -> "Ёлка"
      {false, "\xA8\xCB\xCA\xC0", "\xA8\xEB\xEA\xE0"},
      {false, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.toUpper ? core::UpperRussian(c.text) : core::LowerRussian(c.text), c.result);
  }
}

}  // namespace
