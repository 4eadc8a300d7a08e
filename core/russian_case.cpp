// Russian case: the two halves of the 1251 letter block are 0x20 apart, so a pair is one offset.
#include "core/russian_case.h"

#include <utility>

namespace core {

namespace {

constexpr unsigned char kUpperFirst = 0xC0;
constexpr unsigned char kLowerFirst = 0xE0;
constexpr unsigned char kPairDistance = kLowerFirst - kUpperFirst;

// Moves every byte of [first, first + 32) by the distance, up or down.
std::string Shift(std::string text, unsigned char first, bool down) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < first || byte >= first + kPairDistance) continue;
    c = static_cast<char>(down ? byte - kPairDistance : byte + kPairDistance);
  }
  return text;
}

}  // namespace

std::string UpperRussian(std::string text) { return Shift(std::move(text), kLowerFirst, true); }

std::string LowerRussian(std::string text) { return Shift(std::move(text), kUpperFirst, false); }

}  // namespace core
