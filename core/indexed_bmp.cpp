#include "core/indexed_bmp.h"

#include <cstdlib>

#include "core/bmp.h"

namespace core {
namespace {

constexpr int kCube = 6;
constexpr int kGreys = 40;

int CubeLevel(int c) { return (c * (kCube - 1) + 127) / 255; }
int CubeValue(int level) { return level * 255 / (kCube - 1); }
int GreyValue(int i) { return (i * 255 + (kGreys - 1) / 2) / (kGreys - 1); }

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

const std::array<std::uint32_t, 256>& IndexedPalette() {
  static const std::array<std::uint32_t, 256> palette = [] {
    std::array<std::uint32_t, 256> p{};
    int i = 0;
    for (int r = 0; r < kCube; ++r)
      for (int g = 0; g < kCube; ++g)
        for (int b = 0; b < kCube; ++b)
          p[static_cast<std::size_t>(i++)] = static_cast<std::uint32_t>(
              CubeValue(r) << 16 | CubeValue(g) << 8 | CubeValue(b));
    for (int k = 0; k < kGreys; ++k) {
      const auto v = static_cast<std::uint32_t>(GreyValue(k));
      p[static_cast<std::size_t>(i++)] = v << 16 | v << 8 | v;
    }
    return p;
  }();
  return palette;
}

std::uint8_t PaletteIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int cr = CubeLevel(r), cg = CubeLevel(g), cb = CubeLevel(b);
  const int cube = (cr * kCube + cg) * kCube + cb;
  if (r == g && g == b) {
    // Greys have a finer ramp of their own; take whichever lies nearer.
    const int k = (r * (kGreys - 1) + 127) / 255;
    if (std::abs(GreyValue(k) - r) < std::abs(CubeValue(cr) - r))
      return static_cast<std::uint8_t>(kCube * kCube * kCube + k);
  }
  return static_cast<std::uint8_t>(cube);
}

std::vector<std::uint8_t> IndexedBmpFromTopDown(const std::uint8_t* topDownRows, int width,
                                                int height, int sourceStride) {
  const std::size_t rowSize = (static_cast<std::size_t>(width > 0 ? width : 0) + 3) & ~std::size_t{3};
  const std::size_t rows = static_cast<std::size_t>(height > 0 ? height : 0);
  const std::size_t offset = kBmpHeadersSize + 4 * 256;
  // The 24-bit headers with the fields that differ for 8 bits a pixel.
  const auto headers = BmpHeaders(width, height);
  std::vector<std::uint8_t> file(headers.begin(), headers.end());
  Put32(file, 2, static_cast<std::uint32_t>(offset + rowSize * rows));  // file size
  Put32(file, 10, static_cast<std::uint32_t>(offset));                   // rows start
  file[28] = 8;                                                          // bits a pixel
  Put32(file, 46, 256);                                                  // colours used
  file.reserve(offset + rowSize * rows);
  for (std::uint32_t c : IndexedPalette()) {
    const std::uint8_t entry[4] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                   static_cast<std::uint8_t>(c >> 16), 0};
    file.insert(file.end(), entry, entry + 4);
  }
  for (std::size_t y = rows; y-- > 0;) {
    const std::uint8_t* px = topDownRows + static_cast<std::ptrdiff_t>(y) * sourceStride;
    for (int x = 0; x < width; ++x, px += 3) file.push_back(PaletteIndex(px[2], px[1], px[0]));
    file.insert(file.end(), rowSize - static_cast<std::size_t>(width), std::uint8_t{0});
  }
  return file;
}

}  // namespace core
