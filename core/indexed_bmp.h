// An 8-bit paletted BMP made from 24-bit pixels, for encoders that want a paletted picture (GIF).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

// The whole file: headers, the picture's palette (PicturePalette: its own colours when it has at
// most 256, so the file is exact; else an adaptive one), as many colours used as entries, rows
// bottom-up, each pixel its nearest entry, each row padded to 4 bytes with zeros. The source rows
// are top-down, B G R per pixel, sourceStride bytes apart. Empty for a picture that
// PictureSizeHolds refuses or whose file would pass the format's 32-bit sizes.
std::vector<std::uint8_t> IndexedBmpFromTopDown(const std::uint8_t* topDownRows, int width,
                                                int height, std::size_t sourceStride);

}  // namespace core
