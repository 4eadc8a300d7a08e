// BMP file layout.
#include "core/bmp.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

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

}  // namespace

int BmpRowSize(int width) { return (width * 24 + 31) / 32 * 4; }

std::size_t BmpPixelDataSize(int width, int height) {
  return static_cast<std::size_t>(BmpRowSize(width)) * static_cast<std::size_t>(height);
}

std::array<std::uint8_t, kBmpHeadersSize> BmpHeaders(int width, int height) {
  std::array<std::uint8_t, kBmpHeadersSize> headers{};
  LittleEndianWriter out(headers.data());
  out.U16('B' | 'M' << 8);
  out.U32(static_cast<std::uint32_t>(kBmpHeadersSize + BmpPixelDataSize(width, height)));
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

void PackBmpRows(const std::uint8_t* topDownRows, int width, int height, int sourceStride,
                 int firstFileRow, int rowCount, std::uint8_t* out) {
  const std::size_t pixelBytes = 3 * static_cast<std::size_t>(width);
  const std::size_t fill = static_cast<std::size_t>(BmpRowSize(width)) - pixelBytes;
  for (int r = firstFileRow; r < firstFileRow + rowCount; ++r) {
    const int y = height - 1 - r;
    const std::uint8_t* row = topDownRows + static_cast<std::ptrdiff_t>(y) * sourceStride;
    std::memcpy(out, row, pixelBytes);
    std::memset(out + pixelBytes, 0, fill);
    out += pixelBytes + fill;
  }
}

std::vector<std::uint8_t> BmpFileFromTopDown(const std::uint8_t* topDownRows, int width, int height,
                                             int sourceStride) {
  const auto headers = BmpHeaders(width, height);
  if (width <= 0 || height <= 0) return std::vector<std::uint8_t>(headers.begin(), headers.end());
  std::vector<std::uint8_t> file(headers.size() + BmpPixelDataSize(width, height));
  std::copy(headers.begin(), headers.end(), file.begin());
  PackBmpRows(topDownRows, width, height, sourceStride, 0, height, file.data() + headers.size());
  return file;
}

}  // namespace core
