// BMP file layout.
#include "core/bmp.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace core {

namespace {

// Writes each value low byte first at the cursor and moves past it; nothing bounds the cursor, so
// the caller's buffer must have room for every write.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::uint8_t* out) : out_(out) {}
  void U16(std::uint32_t v) { Bytes(v, 2); }
  void U32(std::uint32_t v) { Bytes(v, 4); }

 private:
  void Bytes(std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) *out_++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::uint8_t* out_;
};

// Bits rounded up to whole 32-bit words, then counted in bytes: width 5 at 24 bits gives (120 +
// 31) / 32 * 4 = 16 bytes, 15 of pixels and 1 of fill.
std::uint64_t RowSize(int width, int bitsPerPixel) {
  if (width <= 0) return 0;
  // At most 2^31 * 32 + 31 bits: far inside 64.
  return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel) + 31) /
         32 * 4;
}

}  // namespace

std::optional<BmpSizes> CheckedBmpSizes(int width, int height, int bitsPerPixel,
                                        std::uint64_t rowsOffset) {
  if (width <= 0 || height <= 0 || bitsPerPixel <= 0 || bitsPerPixel > 32 ||
      rowsOffset > kBmpMaxFileSize)
    return std::nullopt;
  const std::uint64_t rowSize = RowSize(width, bitsPerPixel);
  // Both under 2^33 and 2^31: the product, under 2^64, cannot wrap.
  const std::uint64_t pixelDataSize = rowSize * static_cast<std::uint64_t>(height);
  // Tested as a subtraction, which cannot wrap because rowsOffset was already held to the limit,
  // so the sum below also stays within it.
  if (pixelDataSize > kBmpMaxFileSize - rowsOffset) return std::nullopt;
  return BmpSizes{rowSize, pixelDataSize, rowsOffset + pixelDataSize};
}

bool PictureSizeHolds(int width, int height, std::size_t stride) {
  if (!CheckedBmpSizes(width, height)) return false;
  const auto pixelBytes = 3 * static_cast<std::uint64_t>(width);
  // A stride shorter than one row's pixel bytes would let rows overlap.
  if (stride < pixelBytes) return false;
  // The last row's end, (height - 1) * stride + pixelBytes, must be an offset a pointer takes.
  constexpr auto kFarthest = static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
  // Dividing keeps the test itself from overflowing; a single row has no later row to reach.
  return height == 1 || stride <= (kFarthest - pixelBytes) / static_cast<std::uint64_t>(height - 1);
}

std::uint64_t BmpRowSize(int width) { return RowSize(width, 24); }

std::array<std::uint8_t, kBmpHeadersSize> BmpHeaders(int width, int height) {
  std::array<std::uint8_t, kBmpHeadersSize> headers{};
  const std::optional<BmpSizes> sizes = CheckedBmpSizes(width, height);
  if (!sizes) return headers;
  LittleEndianWriter out(headers.data());
  // 'B' lands in the low byte, so the file opens with the bytes B then M.
  out.U16('B' | 'M' << 8);
  out.U32(static_cast<std::uint32_t>(sizes->fileSize));  // checked to fit
  out.U16(0);                // reserved
  out.U16(0);                // reserved
  out.U32(kBmpHeadersSize);  // where the rows start
  out.U32(40);               // size of the information header
  out.U32(static_cast<std::uint32_t>(width));
  out.U32(static_cast<std::uint32_t>(height));
  out.U16(1);   // planes
  out.U16(24);  // bits a pixel
  // Compression, image size, x and y resolution, colours used and important stay zero.
  return headers;
}

bool PackBmpRows(const std::uint8_t* topDownRows, int width, int height, std::size_t sourceStride,
                 int firstFileRow, int rowCount, std::uint8_t* out) {
  // The range test subtracts rather than adds, so firstFileRow + rowCount cannot overflow;
  // firstFileRow is already known not to be negative.
  if (!PictureSizeHolds(width, height, sourceStride) || firstFileRow < 0 || rowCount < 0 ||
      rowCount > height - firstFileRow)
    return false;
  const std::size_t pixelBytes = 3 * static_cast<std::size_t>(width);
  const std::size_t fill = BmpRowSize(width) - pixelBytes;
  for (int r = firstFileRow; r < firstFileRow + rowCount; ++r) {
    // Reverses the order: for height 4, file rows 0 to 3 read source rows 3, 2, 1, 0.
    const auto y = static_cast<std::size_t>(height - 1 - r);
    const std::uint8_t* row = topDownRows + y * sourceStride;
    std::memcpy(out, row, pixelBytes);
    std::memset(out + pixelBytes, 0, fill);
    out += pixelBytes + fill;
  }
  return true;
}

std::vector<std::uint8_t> BmpFileFromTopDown(const std::uint8_t* topDownRows, int width, int height,
                                             std::size_t sourceStride) {
  if (!PictureSizeHolds(width, height, sourceStride)) return {};
  const auto headers = BmpHeaders(width, height);
  // The optional always holds a value here, since PictureSizeHolds ran the same check.
  std::vector<std::uint8_t> file(CheckedBmpSizes(width, height)->fileSize);
  std::copy(headers.begin(), headers.end(), file.begin());
  // Its result goes unchecked as the rows span the whole picture and the same size test passed
  // above.
  PackBmpRows(topDownRows, width, height, sourceStride, 0, height, file.data() + headers.size());
  return file;
}

}  // namespace core
