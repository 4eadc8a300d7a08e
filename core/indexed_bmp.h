// An 8-bit paletted BMP made from 24-bit pixels, for encoders that want a paletted picture (GIF).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace core {

// The fixed palette: the 6 x 6 x 6 colour cube, then a ramp of 40 greys.
const std::array<std::uint32_t, 256>& IndexedPalette();  // 0x00RRGGBB

// The palette entry nearest to a colour.
std::uint8_t PaletteIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The whole file: headers, the 256-entry palette, rows bottom-up, each padded to 4 bytes with
// zeros. The source rows are top-down, B G R per pixel, sourceStride bytes apart.
std::vector<std::uint8_t> IndexedBmpFromTopDown(const std::uint8_t* topDownRows, int width,
                                                int height, int sourceStride);

}  // namespace core
