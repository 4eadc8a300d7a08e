// The sizes of picture the program can hold: the largest a BMP file's 32-bit size field
// counts, and every other size refused by the BMP and pixel functions alike, before any size is
// computed from it. The sanitizers stop the test at any overflow or stray memory access on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <sys/mman.h>

#include "core/bmp.h"
#include "core/indexed_bmp.h"
#include "core/picture_palette.h"
#include "core/pixels.h"

namespace {

constexpr std::uint64_t kIndexedRowsOffset = core::kBmpHeadersSize + 4 * 256;

std::uint32_t U32At(const std::uint8_t* p, int at) {
  return p[at] | p[at + 1] << 8 | p[at + 2] << 16 | static_cast<std::uint32_t>(p[at + 3]) << 24;
}

// Sizes that take each limit to its last byte, and widths whose sums overflowed 32 signed bits.
TEST(PictureSize, LargestFilesHaveExactSizes) {
  struct Case {
    int width, height, bitsPerPixel;
    std::uint64_t rowsOffset, rowSize, pixelDataSize, fileSize;
  };
  const Case cases[] = {
      {1, 1, 24, 54, 4, 4, 58},
      {3840, 2160, 24, 54, 11520, 24883200, 24883254},
      {89478485, 15, 24, 54, 268435456, 4026531840, 4026531894},
      {715827883, 1, 24, 54, 2147483652, 2147483652, 2147483706},
      {50000, 28633, 24, 54, 150000, 4294950000, 4294950054},  // the tallest 50,000 wide
      {1431655746, 1, 24, 54, 4294967240, 4294967240, 4294967294},  // the widest
      {1, 1073741810, 24, 54, 4, 4294967240, 4294967294},           // the tallest
      {INT_MAX, 1, 8, kIndexedRowsOffset, 2147483648, 2147483648, 2147484726},
      {1, 1073741554, 8, kIndexedRowsOffset, 4, 4294966216, 4294967294},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.bitsPerPixel);
    const auto sizes = core::CheckedBmpSizes(c.width, c.height, c.bitsPerPixel, c.rowsOffset);
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->rowSize, c.rowSize);
    EXPECT_EQ(sizes->pixelDataSize, c.pixelDataSize);
    EXPECT_EQ(sizes->fileSize, c.fileSize);
    if (c.bitsPerPixel != 24) continue;
    EXPECT_EQ(core::BmpRowSize(c.width), c.rowSize);
    EXPECT_TRUE(core::PictureSizeHolds(c.width, c.height, c.rowSize));
    const auto headers = core::BmpHeaders(c.width, c.height);
    EXPECT_EQ(U32At(headers.data(), 2), c.fileSize);
    EXPECT_EQ(U32At(headers.data(), 18), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(U32At(headers.data(), 22), static_cast<std::uint32_t>(c.height));
  }
}

// One byte past each limit of the table above, sizes that are not positive, and pictures far
// beyond the format (a 50,000 x 29,000 file would be 4.35 GB).
TEST(PictureSize, SizesNoFileHoldsAreRefusedEverywhere) {
  struct Case {
    int width, height;
  };
  const Case cases[] = {
      {0, 1},          {1, 0},          {0, 0},
      {-1, 1},         {1, -1},         {-1, -1},
      {INT_MIN, 1},    {1, INT_MIN},    {INT_MIN, INT_MIN},
      {INT_MAX, 1},    {1, INT_MAX},    {INT_MAX, INT_MAX},
      {89478485, 16},  {89478485, 89478485},
      {715827883, 2},  {715827883, INT_MAX},
      {1431655747, 1}, {1, 1073741811},
      {50000, 28634},  {50000, 29000},
  };
  // Far too small for any of them: every function must refuse before it reads or writes a byte.
  std::vector<std::uint8_t> bits(64, 0x5A);
  const std::vector<std::uint8_t> before = bits;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const std::size_t stride = 3 * static_cast<std::size_t>(std::max(c.width, 0));
    EXPECT_FALSE(core::CheckedBmpSizes(c.width, c.height));
    EXPECT_FALSE(core::PictureSizeHolds(c.width, c.height, stride));
    const auto headers = core::BmpHeaders(c.width, c.height);
    EXPECT_TRUE(std::all_of(headers.begin(), headers.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(core::BmpFileFromTopDown(bits.data(), c.width, c.height, stride).empty());
    EXPECT_TRUE(core::IndexedBmpFromTopDown(bits.data(), c.width, c.height, stride).empty());
    EXPECT_FALSE(core::PackBmpRows(bits.data(), c.width, c.height, stride, 0, 1, bits.data()));
    EXPECT_FALSE(core::InvertPixels(bits.data(), c.width, c.height, stride));
    EXPECT_FALSE(core::BrightenPixels(bits.data(), c.width, c.height, stride, 10));
    EXPECT_FALSE(core::GrayscalePixels(bits.data(), c.width, c.height, stride, 100));
    ASSERT_EQ(bits, before);
  }
  EXPECT_FALSE(core::CheckedBmpSizes(INT_MAX, 2, 8, kIndexedRowsOffset));
  EXPECT_FALSE(core::CheckedBmpSizes(1, 1073741555, 8, kIndexedRowsOffset));
}

// A picture of sizes the format holds, but rows that overlap, or that end beyond any memory a
// pointer reaches, or file rows outside the picture.
TEST(PictureSize, StridesAndRowsOutsideThePictureAreRefused) {
  std::vector<std::uint8_t> bits(64, 0x5A);
  const std::vector<std::uint8_t> before = bits;
  struct Case {
    int width, height;
    std::size_t stride;
  };
  const Case strides[] = {{2, 2, 5}, {2, 2, 0}, {1, 2, SIZE_MAX}, {1, 3, SIZE_MAX / 2}};
  for (const Case& c : strides) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", stride " << c.stride);
    EXPECT_FALSE(core::PictureSizeHolds(c.width, c.height, c.stride));
    EXPECT_TRUE(core::BmpFileFromTopDown(bits.data(), c.width, c.height, c.stride).empty());
    EXPECT_FALSE(core::InvertPixels(bits.data(), c.width, c.height, c.stride));
    EXPECT_FALSE(core::BrightenPixels(bits.data(), c.width, c.height, c.stride, -10));
    EXPECT_FALSE(core::GrayscalePixels(bits.data(), c.width, c.height, c.stride, 50));
  }
  // A single row never steps by its stride, so any stride that holds its pixels will do.
  EXPECT_TRUE(core::PictureSizeHolds(1, 1, SIZE_MAX));
  struct Rows {
    int first, count;
  };
  const Rows rows[] = {{-1, 1}, {0, -1}, {0, 4}, {3, 1}, {2, 2}, {1, INT_MAX}, {INT_MAX, 1}};
  for (const Rows& r : rows)
    EXPECT_FALSE(core::PackBmpRows(bits.data(), 1, 3, 4, r.first, r.count, bits.data()))
        << "rows " << r.first << " + " << r.count;
  EXPECT_EQ(bits, before);
}

// A row wider than 715,827,882 pixels has byte offsets past a signed int: the palette of such a
// picture, which the format holds, must still reach its last pixel. The rows lie in memory that
// is mapped but never written save for a few pixels, so only the pages read cost anything.
TEST(PictureSize, TheWidestPicturesPaletteReachesItsLastPixel) {
  constexpr int kWidth = 715827883 + 16;
  const std::size_t bytes = 3 * static_cast<std::size_t>(kWidth);
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  madvise(mapped, bytes, MADV_HUGEPAGE);  // fewer, larger pages to read: a far quicker test
  auto* row = static_cast<std::uint8_t*>(mapped);
  // More than 256 dark colours at the start, so the palette is quantised, and one white pixel
  // at the very end, far from all of them.
  for (int i = 0; i < 300; ++i) {
    row[3 * i] = static_cast<std::uint8_t>(8 * (i % 10));
    row[3 * i + 1] = static_cast<std::uint8_t>(8 * (i / 10));
    row[3 * i + 2] = 8;
  }
  std::fill(row + bytes - 3, row + bytes, std::uint8_t{255});
  const std::vector<std::uint32_t> palette = core::PicturePalette(row, kWidth, 1, bytes);
  munmap(mapped, bytes);
  EXPECT_EQ(palette.size(), 256u);
  EXPECT_NE(std::find(palette.begin(), palette.end(), 0xFFFFFFu), palette.end());
}

}  // namespace
