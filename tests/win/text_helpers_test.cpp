// The library's text and identifier helpers as a program links them, on the system's clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "util/miscfun.h"

namespace {

using namespace std::string_literals;

TEST(TextHelpers, CaseMaskAndIdentifierThroughTheLibrary) {
  EXPECT_EQ(UPPERR("\xEF\xF0\xE8\xE2\xE5\xF2 \xB8"), "\xCF\xD0\xC8\xC2\xC5\xD2 \xB8");  // привет ё
  EXPECT_EQ(LOWERR("\xA8\xCB\xCA\xC0"), "\xA8\xEB\xEA\xE0");                            // ЁЛКА
  EXPECT_EQ(MASKBINDATA("x\x1Ay\0z"s), "xyz");
  EXPECT_EQ(UNMASKBINDATA(MASKBINDATA("x\x1Ay\0z"s, "#1", "#0"), "#1", "#0"), "x\x1Ay\0z"s);

  SYSTEMTIME before{}, after{};
  GetLocalTime(&before);
  const std::string id = CREATEID("ID");
  GetLocalTime(&after);
  ASSERT_EQ(id.size(), 12u);
  EXPECT_EQ(id.substr(0, 2), "ID");
  EXPECT_EQ(id[2] - '0', before.wYear % 10);
  const auto tenths = [](const SYSTEMTIME& t) {
    return ((t.wHour * 60L + t.wMinute) * 60L + t.wSecond) * 10L + t.wMilliseconds / 100;
  };
  const long idTenths = std::stol(id.substr(6));
  if (before.wDay == after.wDay) {  // not across midnight
    EXPECT_GE(idTenths, tenths(before));
    EXPECT_LE(idTenths, tenths(after));
  }
}

}  // namespace
