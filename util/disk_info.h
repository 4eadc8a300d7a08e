// Numbers of the volume operations as the library hands them out.
#pragma once
#include <cstdint>

namespace miscfun {

// A 32-bit value of the system taken as signed: one with its top bit set is that value - 2^32.
constexpr std::int32_t Signed32(std::uint32_t value) {
  return value < 0x80000000u ? static_cast<std::int32_t>(value)
                             : static_cast<std::int32_t>(static_cast<std::int64_t>(value) - 0x100000000LL);
}

}  // namespace miscfun
