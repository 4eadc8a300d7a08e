// Time-based identifiers.
#include "core/create_id.h"

namespace core {

namespace {

std::string Digits(long value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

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
  id += Digits(date.dayOfYear, 3);
  id += Digits(tenths, 6);
  return id;
}

}  // namespace core
