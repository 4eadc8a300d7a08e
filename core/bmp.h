// The 24-bit uncompressed BMP file the snapshot window saves: a 14-byte file header, a 40-byte
// information header, then the rows from the bottom one up, each padded to a multiple of 4 bytes.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

constexpr int kBmpHeadersSize = 54;

// Bytes in one row of the file: 3 a pixel, rounded up to a multiple of 4.
int BmpRowSize(int width);

// Bytes of all the rows.
std::size_t BmpPixelDataSize(int width, int height);

// Both headers, little-endian: a positive height, so the rows run bottom-up; 1 plane, 24 bits a
// pixel, no compression, and zero for the image size, resolutions and colour counts.
std::array<std::uint8_t, kBmpHeadersSize> BmpHeaders(int width, int height);

// The whole file from rows given top-down (blue, green, red bytes; sourceStride bytes from one
// row to the next). The fill bytes at the row ends are zero whatever the source holds there. A
// width or height of 0 or less gives the headers alone.
// Packs rowCount file rows, starting with file row firstFileRow (file row 0 is the picture's
// bottom row), into out: each row width * 3 pixel bytes and zero fill up to BmpRowSize.
void PackBmpRows(const std::uint8_t* topDownRows, int width, int height, int sourceStride,
                 int firstFileRow, int rowCount, std::uint8_t* out);

std::vector<std::uint8_t> BmpFileFromTopDown(const std::uint8_t* topDownRows, int width, int height,
                                             int sourceStride);

}  // namespace core
