#include "core/picture_palette.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/palette_quantiser.h"

namespace core {
namespace {

constexpr std::size_t kMost = 256;

// The picture's distinct colours, or nothing as soon as there are more than 256: a small open
// hash set, four times as large as it may grow.
std::vector<std::uint32_t> OwnColours(const std::uint8_t* topDownRows, int width, int height,
                                      std::size_t stride) {
  constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // no colour has the top byte set
  constexpr std::size_t kSlots = 4 * kMost;
  std::array<std::uint32_t, kSlots> slots;
  slots.fill(kEmpty);
  std::vector<std::uint32_t> colours;
  std::uint32_t previous = kEmpty;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* px = topDownRows + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x, px += 3) {
      const std::uint32_t c =
          static_cast<std::uint32_t>(px[2]) << 16 | static_cast<std::uint32_t>(px[1]) << 8 | px[0];
      if (c == previous) continue;
      previous = c;
      std::size_t slot = (c * 2654435761u) >> 22;
      while (slots[slot] != kEmpty && slots[slot] != c) slot = (slot + 1) % kSlots;
      if (slots[slot] == c) continue;
      if (colours.size() == kMost) return {};
      slots[slot] = c;
      colours.push_back(c);
    }
  }
  std::sort(colours.begin(), colours.end());
  return colours;
}

}  // namespace

std::vector<std::uint32_t> PicturePalette(const std::uint8_t* topDownRows, int width, int height,
                                          std::size_t stride) {
  if (width <= 0 || height <= 0) return {0};
  std::vector<std::uint32_t> palette = OwnColours(topDownRows, width, height, stride);
  if (palette.empty()) palette = QuantisedPalette(topDownRows, width, height, stride, kMost);
  return palette;
}

}  // namespace core
