// The string table of this test program read through the library.
#include <gtest/gtest.h>

#include <string>

#include "util/resource_files.h"

namespace {

// Entry 7 of the table: 300 characters, a letter at every tenth place, digits between.
std::string LongEntry() {
  std::string entry;
  for (int i = 0; i < 300; ++i) {
    entry += i % 10 ? static_cast<char>('0' + i % 10) : "ABCDEFGHIJKLMNOPQRSTUVWXYZ+-*/"[i / 10];
  }
  return entry;
}

TEST(ResourceStrings, EntriesComeBackWholeOrAsTheirFirst255Characters) {
  EXPECT_EQ(GETRESSTRING(1), "Ok");
  EXPECT_EQ(GETRESSTRING(7), LongEntry().substr(0, 255));
  EXPECT_EQ(GETRESSTRING(2), "");
}

}  // namespace
