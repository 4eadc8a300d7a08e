// The system's local clock, as identifiers read it.
#pragma once
#include "core/create_id.h"

namespace miscfun {

// The local date and time of day of the system (GetLocalTime), each read on its own call. The
// C runtime's clock is no substitute: it takes the zone from the TZ variable in a syntax of its
// own and, under Wine with TZ=Europe/Moscow, keeps universal time.
core::IdClock SystemLocalClock();

}  // namespace miscfun
