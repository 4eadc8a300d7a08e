// Time-based identifiers: a prefix, the last digit of the year, the day of the year (3 digits)
// and the tenths of a second since local midnight (6 digits).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace core {

struct LocalDate {
  int year = 0;
  int dayOfYear = 0;  // 1 for 1 January
};

// Where an identifier takes its moment from: the date and the time of day are two separate
// reads, the date first, so a call across midnight may join the old day with the new time.
// The program's clock is the system's local time (the utility library gives it); a test gives
// its own.
struct IdClock {
  std::function<LocalDate()> today;
  std::function<long()> millisecondsSinceMidnight;
};

// The day of the year, 1 to 366, of a calendar date (month 1 to 12) of the Gregorian calendar.
int DayOfYear(int year, int month, int day);

std::string CreateId(std::string_view prefix, const IdClock& clock);

}  // namespace core
