// The 24-bit uncompressed BMP file the snapshot window saves: a 14-byte file header, a 40-byte
// information header, then the rows from the bottom one up, each padded to a multiple of 4 bytes.
//
// The file header gives the file's size in 32 unsigned bits, and the information header the
// width and height in 32 signed bits: a picture whose file would not fit them cannot be saved,
// and the picture code refuses it outright rather than write a header that lies. Every size is
// computed in 64 bits, so no width or height an int can hold makes a sum overflow.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace core {

constexpr int kBmpHeadersSize = 54;

// The most a BMP file's 32-bit size field can count.
constexpr std::uint64_t kBmpMaxFileSize = 0xFFFFFFFFu;

// The sizes in bytes of a picture's BMP file.
struct BmpSizes {
  std::uint64_t rowSize;        // one row, padded to a multiple of 4
  std::uint64_t pixelDataSize;  // all the rows
  std::uint64_t fileSize;       // the headers (and palette) before the rows, and the rows
};

// The sizes of the BMP file of a width x height picture at bitsPerPixel (1 to 32), whose rows
// start rowsOffset bytes into the file; nothing for a picture that no BMP file holds: a width or
// height of 0 or less, or a file longer than kBmpMaxFileSize. (Any positive int fits the signed
// width and height fields.) Every writer of BMP files, and every change made to a picture's
// pixels, asks here first. For 24 bits the largest pictures accepted are 1,431,655,746 x 1 and
// 1 x 1,073,741,810, each a file of 4,294,967,294 bytes.
std::optional<BmpSizes> CheckedBmpSizes(int width, int height, int bitsPerPixel = 24,
                                        std::uint64_t rowsOffset = kBmpHeadersSize);

// True when the bytes of a picture can be changed in place: CheckedBmpSizes accepts its
// width and height at 24 bits, and its rows, stride bytes apart, each hold 3 bytes a pixel
// without overlapping.
bool PictureSizeHolds(int width, int height, std::size_t stride);

// Bytes in one row of a 24-bit file: 3 a pixel, rounded up to a multiple of 4; 0 for a width
// of 0 or less. This is also the stride of the kit's 24-bit bitmaps.
std::uint64_t BmpRowSize(int width);

// Both headers, little-endian: a positive height, so the rows run bottom-up; 1 plane, 24 bits a
// pixel, no compression, and zero for the image size, resolutions and colour counts. All 54
// bytes are zero (no "BM" even) for a picture that CheckedBmpSizes refuses.
std::array<std::uint8_t, kBmpHeadersSize> BmpHeaders(int width, int height);

// Packs rowCount file rows, starting with file row firstFileRow (file row 0 is the picture's
// bottom row), into out: each row width * 3 pixel bytes and zero fill up to BmpRowSize. The
// source rows are top-down (blue, green, red bytes; sourceStride bytes from one row to the
// next). False, with nothing written, for a picture that PictureSizeHolds refuses or rows
// outside it.
bool PackBmpRows(const std::uint8_t* topDownRows, int width, int height, std::size_t sourceStride,
                 int firstFileRow, int rowCount, std::uint8_t* out);

// The whole file from rows given top-down, as PackBmpRows takes them. The fill bytes at the
// row ends are zero whatever the source holds there. Empty for a picture that PictureSizeHolds
// refuses.
std::vector<std::uint8_t> BmpFileFromTopDown(const std::uint8_t* topDownRows, int width, int height,
                                             std::size_t sourceStride);

}  // namespace core
