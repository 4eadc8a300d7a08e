// Masking of 0x1A and 0x00 in byte strings, and the replace-all beneath it.
#include "core/bin_mask.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace std::string_literals;

TEST(ReplaceAll, ScansLeftToRightWithoutOverlapsOrRescans) {
  struct Case {
    std::string text, search, replacement, result;
  };
  const Case cases[] = {
      {"aaa", "aa", "X", "Xa"},       // no overlaps
      {"abab", "a", "aa", "aabaab"},  // the replacement is not scanned again
      {"a-b-c", "-", "", "abc"},      // an empty replacement deletes
      {"abc", "", "X", "abc"},        // an empty search text changes nothing
      {"ab", "abc", "X", "ab"},       // longer than the text
      {"abcabc", "abc", "z", "zz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::ReplaceAll(c.text, c.search, c.replacement), c.result) << c.text;
  }
}

TEST(BinMask, MasksAndUnmasksInTheSameOrder) {
  struct Case {
    std::string data, for1A, for00, masked, unmasked;
  };
  const Case cases[] = {
      {"x\x1Ay\0z"s, "#1", "#0", "x#1y#0z", "x\x1Ay\0z"s},
      // Missing texts delete both bytes; unmasking with empty texts changes nothing.
      {"\x1A"
       "a\0\0b\x1A"s,
       "", "", "ab", "ab"},
      // Data already holding the first text gets 0x1A in its place.
      {"a#1b\x1A"s, "#1", "#0", "a#1b#1",
       "a\x1A"
       "b\x1A"},
      // A 0x00 that the first text brings in is masked by the second.
      {"a\x1A"
       "b"s,
       "<\0>"s, "#0", "a<#0>b", "a<\0>b"s},
  };
  for (const Case& c : cases) {
    const std::string masked = core::MaskBinData(c.data, c.for1A, c.for00);
    EXPECT_EQ(masked, c.masked);
    EXPECT_EQ(core::UnmaskBinData(masked, c.for1A, c.for00), c.unmasked);
  }
  const std::string raw = "x#1\x1A\0#0"s;
  EXPECT_EQ(core::UnmaskBinData(raw, "", ""), raw);
}

TEST(BinMask, RandomDataComesBackThroughTextsSharingNoByte) {
  // The data never holds 0xF0 to 0xF3, so the texts share no byte with it or with each other.
  const std::string for1A = "\xF0\xF1", for00 = "\xF2\xF3";
  std::mt19937 random(20240105);
  std::uniform_int_distribution<int> anyByte(0, 0xEF), special(0, 3);
  for (int round = 0; round < 20; ++round) {
    std::string data;
    for (int i = 0; i < 1000; ++i) {
      const int pick = special(random);
      data += pick == 0 ? '\x1A' : pick == 1 ? '\0' : static_cast<char>(anyByte(random));
    }
    const std::string masked = core::MaskBinData(data, for1A, for00);
    EXPECT_EQ(masked.find_first_of("\x1A\0"s), std::string::npos);
    EXPECT_EQ(core::UnmaskBinData(masked, for1A, for00), data);
  }
}

}  // namespace
