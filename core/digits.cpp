/*
 * Pads a number's decimal digits on the left with zeros up to a fixed width.
 */
#include "core/digits.h"

namespace core {

std::string ZeroPadded(long long value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace core
