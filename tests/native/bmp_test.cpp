// The BMP files snapshots are saved as.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/bmp.h"

namespace {

// Reads a little-endian 32-bit value at byte offset at; the top byte is cast first so that
// shifting it by 24 cannot overflow int.
std::uint32_t U32At(const std::uint8_t* p, int at) {
  return p[at] | p[at + 1] << 8 | p[at + 2] << 16 | static_cast<std::uint32_t>(p[at + 3]) << 24;
}
// Reads a little-endian 16-bit value at byte offset at.
int U16At(const std::uint8_t* p, int at) { return p[at] | p[at + 1] << 8; }

// The headers are a 14-byte file header followed by a 40-byte information header; bytes 30 to 53
// must all be zero.
TEST(Bmp, HeadersFieldByField) {
  const auto h = core::BmpHeaders(250, 150);
  EXPECT_EQ(h[0], 'B');
  EXPECT_EQ(h[1], 'M');
  // 112854 is 54 header bytes plus 150 rows of 752 bytes, since a 250-pixel row of 750 bytes is
  // padded to a multiple of 4.
  EXPECT_EQ(U32At(h.data(), 2), 112854u);  // file size
  EXPECT_EQ(U16At(h.data(), 6), 0);
  EXPECT_EQ(U16At(h.data(), 8), 0);
  EXPECT_EQ(U32At(h.data(), 10), 54u);  // offset of the rows
  EXPECT_EQ(U32At(h.data(), 14), 40u);  // information header size
  EXPECT_EQ(U32At(h.data(), 18), 250u);
  EXPECT_EQ(U32At(h.data(), 22), 150u);  // positive: bottom-up
  EXPECT_EQ(U16At(h.data(), 26), 1);     // planes
  EXPECT_EQ(U16At(h.data(), 28), 24);    // bits a pixel
  for (int at = 30; at < 54; ++at) EXPECT_EQ(h[at], 0) << "byte " << at;
}

TEST(Bmp, SizesOfRowsAndFiles) {
  struct Case {
    int width, height;
    std::uint64_t rowSize, fileSize;
  };
  // A row is 3 bytes a pixel rounded up to a multiple of 4, so width 1 gives 4 and width 4 gives
  // exactly 12; the file size is 54 + height × row size, as in 54 + 2160 × 11520 = 24883254.
  const Case cases[] = {{1, 1, 4, 58},
                        {2, 1, 8, 62},
                        {3, 1, 12, 66},
                        {4, 1, 12, 66},
                        {250, 150, 752, 112854},
                        {180, 100, 540, 54054},
                        {3840, 2160, 11520, 24883254}};
  for (const Case& c : cases) {
    EXPECT_EQ(core::BmpRowSize(c.width), c.rowSize) << c.width;
    const auto sizes = core::CheckedBmpSizes(c.width, c.height);
    ASSERT_TRUE(sizes) << c.width;
    EXPECT_EQ(sizes->rowSize, c.rowSize) << c.width;
    EXPECT_EQ(sizes->fileSize, c.fileSize) << c.width;
    EXPECT_EQ(U32At(core::BmpHeaders(c.width, c.height).data(), 2), c.fileSize) << c.width;
  }
}

// Rows of the source, top-down, with fill bytes of 0xEE after the pixels.
std::vector<std::uint8_t> TopDownRows(int width, int height, int stride) {
  // Pixel bytes get 16y + i + 1, which is never 0 or 0xEE at these sizes, so fill copied from the
  // source, or pixels lost as zeros, fail the checks.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * height, 0xEE);
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < 3 * width; ++i)
      rows[y * stride + i] = static_cast<std::uint8_t>(16 * y + i + 1);
  return rows;
}

TEST(Bmp, RowsGoBottomUpWithZeroFill) {
  for (int width = 1; width <= 4; ++width) {
    const int height = 2;
    // At width 1 the stride is 8 but the file row is 4, so the converter must skip the extra
    // source bytes.
    const int stride = 3 * width + 5;  // more fill than the file's rows have
    const auto source = TopDownRows(width, height, stride);
    const auto file = core::BmpFileFromTopDown(source.data(), width, height, stride);
    const auto rowSize = static_cast<int>(core::BmpRowSize(width));
    ASSERT_EQ(file.size(), 54u + 2u * rowSize) << width;
    const auto headers = core::BmpHeaders(width, height);
    EXPECT_TRUE(std::equal(headers.begin(), headers.end(), file.begin())) << width;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
      const std::uint8_t* out = file.data() + 54 + fileRow * rowSize;
      // The file is bottom-up: file row 0 comes from the last source row.
      const std::uint8_t* in = source.data() + (height - 1 - fileRow) * stride;
      for (int i = 0; i < rowSize; ++i)
        EXPECT_EQ(out[i], i < 3 * width ? in[i] : 0)
            << "width " << width << ", file row " << fileRow << ", byte " << i;
    }
  }
}

TEST(Bmp, TwoRowFileHasTheLowerRowFirst) {
  // With width 1 and stride 4, the output holds the bottom row 4,5,6 and then the top row 1,2,3,
  // each padded with a zero instead of 0xEE.
  const std::uint8_t source[] = {1, 2, 3, 0xEE, 4, 5, 6, 0xEE};  // top row, then bottom row
  const auto file = core::BmpFileFromTopDown(source, 1, 2, 4);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 54, file.end()),
            (std::vector<std::uint8_t>{4, 5, 6, 0, 1, 2, 3, 0}));
}

}  // namespace
