// CREATEID against the system's local time. ctest runs this program with a zone in TZ, as the
// program often runs under Wine: the system takes the zone from it, while the C runtime reads
// it in a syntax of its own and keeps universal time, so an identifier built on the runtime's
// clock is hours off here.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/create_id.h"
#include "util/miscfun.h"

namespace {

long Tenths(const SYSTEMTIME& t) {
  return ((t.wHour * 60L + t.wMinute) * 60L + t.wSecond) * 10L + t.wMilliseconds / 100;
}

// In units of 100 ns.
long long Ticks(const SYSTEMTIME& t) {
  FILETIME f{};
  SystemTimeToFileTime(&t, &f);
  return static_cast<long long>(static_cast<unsigned long long>(f.dwHighDateTime) << 32 |
                                f.dwLowDateTime);
}

// How far a reading lies ahead of another taken just after it, to the nearest minute: a minute
// may begin between the two, so their minutes alone could differ by one more.
long long MinutesAhead(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  constexpr long long kMinute = 600000000LL;
  const long long ticks = Ticks(a) - Ticks(b);
  return (ticks + (ticks < 0 ? -kMinute : kMinute) / 2) / kMinute;
}

// The local time's distance from universal time that the run's zone must give, in minutes: a
// zone that did not reach the system would leave the comparison below empty.
std::vector<long long> OffsetsOf(const std::string& zone) {
  if (zone == "Europe/Moscow") return {180};
  if (zone == "America/New_York") return {-300, -240};  // winter and summer time
  return {};
}

TEST(LocalClock, CreateIdTakesTheSystemsLocalDateAndTime) {
  char zone[64] = {};
  GetEnvironmentVariableA("TZ", zone, sizeof zone);
  const std::vector<long long> offsets = OffsetsOf(zone);
  ASSERT_FALSE(offsets.empty()) << "run with TZ=Europe/Moscow or TZ=America/New_York, not '" << zone
                                << "'";

  SYSTEMTIME local{}, universal{};
  std::string id;
  for (int attempt = 0; attempt < 3; ++attempt) {  // once more when the seconds cross midnight
    GetLocalTime(&local);
    GetSystemTime(&universal);
    id = CREATEID("ID");
    SYSTEMTIME after{};
    GetLocalTime(&after);
    if (after.wDay == local.wDay) break;
  }
  const long long offset = MinutesAhead(local, universal);
  EXPECT_NE(std::find(offsets.begin(), offsets.end(), offset), offsets.end())
      << zone << ": " << offset;

  ASSERT_EQ(id.size(), 12u);
  EXPECT_EQ(id.substr(0, 2), "ID");
  EXPECT_EQ(id[2] - '0', local.wYear % 10) << id;
  EXPECT_EQ(std::stoi(id.substr(3, 3)), core::DayOfYear(local.wYear, local.wMonth, local.wDay))
      << id;
  EXPECT_LE(std::labs(std::stol(id.substr(6)) - Tenths(local)), 10) << id;
}

}  // namespace
