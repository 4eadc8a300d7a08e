#include "core/nearest_entry.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace core {
namespace {

constexpr std::uint32_t kCached = 1u << 24;  // marks a slot that holds a colour

int Channel(std::uint32_t c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

int Square(int v) { return v * v; }

int Distance(std::uint32_t entry, int r, int g, int b) {
  return Square(Channel(entry, 16) - r) + Square(Channel(entry, 8) - g) +
         Square(Channel(entry, 0) - b);
}

}  // namespace

NearestEntry::NearestEntry(std::vector<std::uint32_t> palette)
    : palette_(std::move(palette)),
      candidates_(static_cast<std::size_t>(kCellsPerAxis) * kCellsPerAxis * kCellsPerAxis) {
  if (palette_.empty()) palette_.push_back(0);
  if (palette_.size() > 256) palette_.resize(256);
  cachedColour_.fill(0);
}

// Every colour of the cell lies within the bound of the entry whose farthest point of the cell is
// nearest; so only an entry that comes within that bound of the cell can be nearest to one. The
// entry that sets the bound always does, so a cell's list, once made, is never empty.
const std::vector<std::uint8_t>& NearestEntry::Candidates(int cell) {
  auto& list = candidates_[static_cast<std::size_t>(cell)];
  if (!list.empty()) return list;
  constexpr int kSpan = (1 << kCellBits) - 1;
  const int lo[3] = {(cell >> (2 * (8 - kCellBits)) & (kCellsPerAxis - 1)) << kCellBits,
                     (cell >> (8 - kCellBits) & (kCellsPerAxis - 1)) << kCellBits,
                     (cell & (kCellsPerAxis - 1)) << kCellBits};
  std::vector<int> least(palette_.size());
  int bound = 3 * 255 * 255 + 1;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    int nearest = 0, farthest = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const int v = Channel(palette_[i], 16 - 8 * axis);
      const int a = lo[axis], z = lo[axis] + kSpan;
      nearest += v < a ? Square(a - v) : v > z ? Square(v - z) : 0;
      farthest += Square(std::max(v - a, z - v));
    }
    least[i] = nearest;
    bound = std::min(bound, farthest);
  }
  for (std::size_t i = 0; i < palette_.size(); ++i)
    if (least[i] <= bound) list.push_back(static_cast<std::uint8_t>(i));
  return list;
}

std::uint8_t NearestEntry::Index(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const std::uint32_t colour =
      static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
  const std::size_t slot = (colour * 2654435761u) >> 20;
  if (cachedColour_[slot] == (colour | kCached)) return cachedIndex_[slot];
  const int cell =
      ((r >> kCellBits) * kCellsPerAxis + (g >> kCellBits)) * kCellsPerAxis + (b >> kCellBits);
  int best = 3 * 255 * 255 + 1;
  std::uint8_t index = 0;
  // In the order of the palette, so that of equally near entries the first wins.
  for (std::uint8_t i : Candidates(cell)) {
    const int d = Distance(palette_[i], r, g, b);
    if (d < best) {
      best = d;
      index = i;
    }
  }
  cachedColour_[slot] = colour | kCached;
  cachedIndex_[slot] = index;
  return index;
}

}  // namespace core
