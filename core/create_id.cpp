// Time-based identifiers and the local clock they read.
#include "core/create_id.h"

#include <chrono>
#include <ctime>

namespace core {

namespace {

std::tm LocalTime(std::time_t when) {
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &when);
#else
  localtime_r(&when, &parts);
#endif
  return parts;
}

std::string Digits(long value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace

IdClock LocalClock() {
  IdClock clock;
  clock.today = [] {
    const std::tm parts = LocalTime(std::time(nullptr));
    return LocalDate{parts.tm_year + 1900, parts.tm_yday + 1};
  };
  clock.millisecondsSinceMidnight = [] {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::tm parts = LocalTime(system_clock::to_time_t(now));
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((parts.tm_hour * 60L + parts.tm_min) * 60L + parts.tm_sec) * 1000L +
           static_cast<long>(ms);
  };
  return clock;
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
