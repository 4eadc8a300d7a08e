// The entry of a palette nearest to a colour by squared RGB distance, found exactly and fast
// enough for every pixel of a screen: the colour space is cut into cells, and each cell keeps,
// made when first asked for, the few entries that can be nearest to some colour in it.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace core {

class NearestEntry {
 public:
  // 1..256 entries, 0x00RRGGBB.
  explicit NearestEntry(std::vector<std::uint32_t> palette);

  // The nearest entry's index; of several equally near, the first.
  std::uint8_t Index(std::uint8_t r, std::uint8_t g, std::uint8_t b);

 private:
  static constexpr int kCellBits = 4;  // 16 levels a cell on each axis
  static constexpr int kCellsPerAxis = 256 >> kCellBits;

  const std::vector<std::uint8_t>& Candidates(int cell);

  std::vector<std::uint32_t> palette_;
  // By cell, in the palette's order: Index keeps the first of equally near entries. Empty
  // until the cell is first asked for.
  std::vector<std::vector<std::uint8_t>> candidates_;
  // The colours asked for last, keyed on a hash of the colour: pictures repeat theirs.
  std::array<std::uint32_t, 4096> cachedColour_;
  std::array<std::uint8_t, 4096> cachedIndex_{};
};

}  // namespace core
