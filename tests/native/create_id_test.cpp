// Time-based identifiers from a clock the test sets.
#include "core/create_id.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both callbacks capture by value, so the returned clock stays usable after this call returns and
// always gives the same date and time.
core::IdClock FixedClock(int year, int day, long ms) {
  return {[=] { return core::LocalDate{year, day}; }, [=] { return ms; }};
}

// For example, At(10, 30, 15, 470) is ((10 * 60 + 30) * 60 + 15) * 1000 + 470 = 37815470 ms.
constexpr long At(long h, long m, long s, long ms) { return ((h * 60 + m) * 60 + s) * 1000 + ms; }

// As these cases show, an id is the prefix, the year's last digit, the day of the year in three
// digits, then tenths of a second since midnight in six digits. For example, 37815470 ms / 100
// gives 378154, and 99 ms gives 000000.
TEST(CreateId, PrefixYearDigitDayAndTenthsSinceMidnight) {
  struct Case {
    std::string prefix;
    int year, day;
    long ms;
    std::string id;
  };
  const Case cases[] = {
      {"ID", 2024, 5, At(10, 30, 15, 470), "ID4005378154"},
      {"ID", 2034, 5, At(10, 30, 15, 470), "ID4005378154"},  // ten years on: the same
      {"ID", 2024, 5, At(0, 0, 0, 99), "ID4005000000"},
      {"ID", 2024, 5, At(23, 59, 59, 999), "ID4005863999"},
      {"", 2030, 123, At(10, 30, 15, 470), "0123378154"},
      {"X", 2024, 366, At(12, 0, 0, 0), "X4366432000"},  // last day of a leap year
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::CreateId(c.prefix, FixedClock(c.year, c.day, c.ms)), c.id);
  }
}

// Trace: the date is read at 23:59:59.990, which gives 2024 day 366. The clock then steps on 20
// ms, so the time is read at 24:00:00.010, which wraps to 10 ms and so to 0 tenths, giving
// ID4366000000.
TEST(CreateId, ReadsTheDateBeforeTheTimeSoMidnightJoinsOldDayAndNewTime) {
  // Each read moves the clock on by 20 ms from 31 December 2024, 23:59:59.990.
  long now = At(23, 59, 59, 990);
  std::vector<std::string> reads;
  constexpr long kDay = At(24, 0, 0, 0);
  core::IdClock clock;
  clock.today = [&] {
    reads.push_back("date");
    const core::LocalDate date = now < kDay ? core::LocalDate{2024, 366} : core::LocalDate{2025, 1};
    // Stepping the clock after every read makes the second read, whichever it is, fall after
    // midnight.
    now += 20;
    return date;
  };
  clock.millisecondsSinceMidnight = [&] {
    reads.push_back("time");
    // The modulo wraps the time past midnight: 86400010 % 86400000 = 10.
    const long ms = now % kDay;
    now += 20;
    return ms;
  };
  EXPECT_EQ(core::CreateId("ID", clock), "ID4366000000");
  EXPECT_EQ(reads, (std::vector<std::string>{"date", "time"}));
}

TEST(CreateId, DayOfTheYearOfACalendarDate) {
  struct Case {
    int year, month, day, dayOfYear;
  };
  const Case cases[] = {
      {2024, 1, 1, 1},
      {2024, 1, 31, 31},
      {2024, 2, 29, 60},
      {2024, 3, 1, 61},
      {2023, 3, 1, 60},
      {2024, 12, 31, 366},
      {2023, 12, 31, 365},
      {2000, 3, 1, 61},  // divisible by 400: a leap year
      {2100, 3, 1, 60},  // divisible by 100 only: a common year
  };
  // As the cases show, a leap year moves every day from 1 March on by one. Years divisible by 100
  // are leap years only when they are also divisible by 400.
  for (const Case& c : cases) {
    EXPECT_EQ(core::DayOfYear(c.year, c.month, c.day), c.dayOfYear)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
