// The system's local clock.
#include "util/local_clock.h"

#include <windows.h>

namespace miscfun {

core::IdClock SystemLocalClock() {
  core::IdClock clock;
  clock.today = [] {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return core::LocalDate{now.wYear, core::DayOfYear(now.wYear, now.wMonth, now.wDay)};
  };
  clock.millisecondsSinceMidnight = [] {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // At 23:59:59.999 this gives ((23*60+59)*60+59)*1000+999 = 86399999, the largest value; the
    // sums are done in long.
    return ((now.wHour * 60L + now.wMinute) * 60L + now.wSecond) * 1000L + now.wMilliseconds;
  };
  return clock;
}

}  // namespace miscfun
