// Picture changes in place. Each works row by row on plain loops over the bytes that the
// compiler turns into vector code; the grey one is laid out so that it can be (see GreyChunk).
#include "core/pixels.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace core {

namespace {

template <typename RowOp>
void ForEachRow(std::uint8_t* bits, int width, int height, int stride, RowOp rowOp) {
  if (width <= 0) return;
  for (int y = 0; y < height; ++y) rowOp(bits + static_cast<std::ptrdiff_t>(y) * stride);
}

// The grey of a pixel, pixel by pixel: the plain form of GreyChunk, used for the pixels left
// over at a row's end. keep + take is 100.
void GreyPixels(std::uint8_t* px, int pixels, unsigned keep, unsigned take) {
  for (int i = 0; i < pixels; ++i, px += 3) {
    const unsigned part = (299u * px[2] + 587u * px[1] + 114u * px[0]) / 1000u * take;
    for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>((px[k] * keep + part) / 100u);
  }
}

constexpr int kChunkPixels = 128;
constexpr int kChunkBytes = 3 * kChunkPixels;

// All ones at the first byte of each pixel of a chunk, zero elsewhere.
constexpr std::array<std::uint16_t, kChunkBytes> MakePixelStarts() {
  std::array<std::uint16_t, kChunkBytes> starts{};
  for (int j = 0; j < kChunkBytes; j += 3) starts[j] = 0xFFFF;
  return starts;
}
constexpr std::array<std::uint16_t, kChunkBytes> kPixelStarts = MakePixelStarts();

// The grey of kChunkPixels pixels. A loop that reads the bytes of a pixel three at a time cannot
// be turned into vector code for plain x86-64 (it has no byte shuffle), so every step here runs
// the same sum at every byte position and the one at each pixel's first byte is kept:
//  - x = 299 R + 587 G + 114 B does not fit 16 bits, but x = 8 hi + lo with
//    hi = 37 R + 73 G + 14 B and lo = 3 R + 3 G + 2 B, so x / 1000 = (hi + lo / 8) / 125 exactly,
//    all in 16 bits (hi + lo / 8 <= 31875);
//  - the grey times take is kept at each pixel's first byte and zero elsewhere, so the sum of the
//    three values ending at a byte is its own pixel's;
//  - c * keep + grey * take <= 25500 also fits 16 bits, and is never negative, so dividing by 100
//    gives the integer part the result asks for.
void GreyChunk(std::uint8_t* px, std::uint16_t keep, std::uint16_t take) {
  // part[j + 2] belongs to byte j; the two in front stand for bytes before the chunk.
  std::uint16_t part[kChunkBytes + 2];
  part[0] = part[1] = 0;
  // The sums at the last two bytes would read past the chunk; they are not pixel starts.
  for (int j = 0; j < kChunkBytes - 2; ++j) {
    const std::uint16_t hi =
        static_cast<std::uint16_t>(37 * px[j + 2] + 73 * px[j + 1] + 14 * px[j]);
    const std::uint16_t lo = static_cast<std::uint16_t>(3 * px[j + 2] + 3 * px[j + 1] + 2 * px[j]);
    const std::uint16_t grey = static_cast<std::uint16_t>((hi + (lo >> 3)) / 125);
    part[j + 2] = static_cast<std::uint16_t>(grey * take & kPixelStarts[j]);
  }
  part[kChunkBytes] = part[kChunkBytes + 1] = 0;
  for (int j = 0; j < kChunkBytes; ++j) {
    const std::uint16_t own = static_cast<std::uint16_t>(part[j] + part[j + 1] + part[j + 2]);
    px[j] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(px[j] * keep + own) / 100);
  }
}

}  // namespace

void InvertPixels(std::uint8_t* bits, int width, int height, int stride) {
  const int bytes = 3 * width;
  ForEachRow(bits, width, height, stride, [=](std::uint8_t* row) {
    for (int i = 0; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(~row[i]);
  });
}

bool BrightenPixels(std::uint8_t* bits, int width, int height, int stride, int n) {
  if (n == 0 || n < -255 || n > 255) return false;
  // Held first within the bytes that stay in range, then moved with a wrapping add: no byte
  // leaves 0 to 255, and the loop is two vector compares and an add.
  const auto low = static_cast<std::uint8_t>(n < 0 ? -n : 0);
  const auto high = static_cast<std::uint8_t>(n > 0 ? 255 - n : 255);
  const auto add = static_cast<std::uint8_t>(n & 0xFF);
  const int bytes = 3 * width;
  ForEachRow(bits, width, height, stride, [=](std::uint8_t* row) {
    for (int i = 0; i < bytes; ++i)
      row[i] = static_cast<std::uint8_t>(std::min(std::max(row[i], low), high) + add);
  });
  return true;
}

bool GrayscalePixels(std::uint8_t* bits, int width, int height, int stride, int percent) {
  if (percent <= 0 || percent > 100) return false;
  const auto take = static_cast<std::uint16_t>(percent);
  const auto keep = static_cast<std::uint16_t>(100 - percent);
  ForEachRow(bits, width, height, stride, [=](std::uint8_t* row) {
    int done = 0;
    for (; done + kChunkPixels <= width; done += kChunkPixels)
      GreyChunk(row + 3 * done, keep, take);
    GreyPixels(row + 3 * done, width - done, keep, take);
  });
  return true;
}

}  // namespace core
