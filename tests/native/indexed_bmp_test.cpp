#include <gtest/gtest.h>

#include "core/bmp.h"
#include "core/indexed_bmp.h"

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(IndexedBmp, HeadersPaletteAndPaddedBottomUpRows) {
  // 3 x 2 pixels, B G R, with fill bytes that must not leak into the file.
  const std::uint8_t rows[2][12] = {{0, 0, 255, 0, 255, 0, 255, 0, 0, 0xEE, 0xEE, 0xEE},
                                    {0, 0, 0, 255, 255, 255, 128, 128, 128, 0xEE, 0xEE, 0xEE}};
  const auto file = core::IndexedBmpFromTopDown(&rows[0][0], 3, 2, 12);
  const std::size_t offset = 54 + 1024;
  ASSERT_EQ(file.size(), offset + 2 * 4);
  EXPECT_EQ(U32(file, 2), file.size());
  EXPECT_EQ(U32(file, 10), offset);
  EXPECT_EQ(file[28], 8);
  EXPECT_EQ(U32(file, 46), 256u);
  const auto& palette = core::IndexedPalette();
  auto colourAt = [&](std::size_t i) { return palette[file[i]]; };
  // The bottom row comes first: black, white, mid grey, then one zero fill byte.
  EXPECT_EQ(colourAt(offset + 0), 0x000000u);
  EXPECT_EQ(colourAt(offset + 1), 0xFFFFFFu);
  EXPECT_LE(std::abs(static_cast<int>(colourAt(offset + 2) & 0xFF) - 128), 4);
  EXPECT_EQ(file[offset + 3], 0);
  EXPECT_EQ(colourAt(offset + 4), 0xFF0000u);  // red
  EXPECT_EQ(colourAt(offset + 5), 0x00FF00u);  // green
  EXPECT_EQ(colourAt(offset + 6), 0x0000FFu);  // blue
  EXPECT_EQ(file[offset + 7], 0);
  // Palette entries are stored B G R 0.
  EXPECT_EQ(U32(file, 54 + 4u * file[offset + 4]), 0x00FF0000u);
}

TEST(IndexedBmp, EveryColourMapsToANearbyEntry) {
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15) {
        const std::uint32_t c = core::IndexedPalette()[core::PaletteIndex(
            static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b))];
        EXPECT_LE(std::abs(static_cast<int>(c >> 16) - r), 26);
        EXPECT_LE(std::abs(static_cast<int>(c >> 8 & 0xFF) - g), 26);
        EXPECT_LE(std::abs(static_cast<int>(c & 0xFF) - b), 26);
      }
}

}  // namespace
