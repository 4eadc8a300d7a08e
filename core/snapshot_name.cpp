// Snapshot window names.
#include "core/snapshot_name.h"

#include "core/digits.h"

namespace core {

std::string SnapshotName(int counter, int width, int height) {
  // Sizes come from non-empty captures, so they are positive.
  return "Area" + std::to_string(counter) + "_" + ZeroPadded(width, 4) + "_" +
         ZeroPadded(height, 4);
}

}  // namespace core
