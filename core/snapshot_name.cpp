// Snapshot window names.
#include "core/snapshot_name.h"

namespace core {

namespace {

// Sizes come from non-empty captures, so they are positive.
std::string AtLeastFourDigits(int value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

}  // namespace

std::string SnapshotName(int counter, int width, int height) {
  return "Area" + std::to_string(counter) + "_" + AtLeastFourDigits(width) + "_" +
         AtLeastFourDigits(height);
}

}  // namespace core
