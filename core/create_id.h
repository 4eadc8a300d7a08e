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
struct IdClock {
  std::function<LocalDate()> today;
  std::function<long()> millisecondsSinceMidnight;
};

// The local clock of the machine.
IdClock LocalClock();

std::string CreateId(std::string_view prefix, const IdClock& clock);

}  // namespace core
