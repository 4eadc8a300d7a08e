// Time-based identifiers.
#include "core/create_id.h"

#include "core/digits.h"

namespace core {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int DayOfYear(int year, int month, int day) {
  // Days before the first of each month in a common year.
  static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return kBefore[month - 1] + day + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

std::string CreateId(std::string_view prefix, const IdClock& clock) {
  const LocalDate date = clock.today();
  const long tenths = clock.millisecondsSinceMidnight() / 100;
  std::string id(prefix);
  id += static_cast<char>('0' + date.year % 10);
  id += ZeroPadded(date.dayOfYear, 3);
  id += ZeroPadded(tenths, 6);
  return id;
}

}  // namespace core
