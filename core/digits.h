// Numbers written with leading zeros up to a width, as names and identifiers carry them.
#pragma once
#include <cstddef>
#include <string>

namespace core {

// The decimal digits of a value of 0 or more, with zeros before them up to width; a value with
// more digits keeps them all.
std::string ZeroPadded(long long value, std::size_t width);

}  // namespace core
