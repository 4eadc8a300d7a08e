// Picture changes in place. Each works row by row on plain loops over the bytes that the
// compiler turns into vector code, but for the grey: that one takes hand-written AVX2 code
// (core/pixels_avx2.cpp) where the processor has it, chosen here once, and look-up tables where
// it has not.
#include "core/pixels.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

#include "core/bmp.h"
#include "core/pixels_avx2.h"

namespace core {

namespace {

// For a picture that PictureSizeHolds accepts: every row starts inside it.
template <typename RowOp>
void ForEachRow(std::uint8_t* bits, int height, std::size_t stride, RowOp rowOp) {
  for (int y = 0; y < height; ++y) rowOp(bits + static_cast<std::size_t>(y) * stride);
}

// The grey of a pixel, pixel by pixel, straight from its formula: what the other ways are held
// to, and the AVX2 way's row ends. keep + take is 100.
void GreyPixels(std::uint8_t* px, int pixels, unsigned keep, unsigned take) {
  for (int i = 0; i < pixels; ++i, px += 3) {
    const unsigned part = (299u * px[2] + 587u * px[1] + 114u * px[0]) / 1000u * take;
    for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>((px[k] * keep + part) / 100u);
  }
}

// Each byte's share of the grey, times 1000, by its colour.
struct GreyShares {
  std::array<std::uint32_t, 256> blue, green, red;
};
constexpr GreyShares MakeGreyShares() {
  GreyShares s{};
  for (std::uint32_t c = 0; c < 256; ++c) {
    s.blue[c] = 114 * c;
    s.green[c] = 587 * c;
    s.red[c] = 299 * c;
  }
  return s;
}
constexpr GreyShares kGreyShares = MakeGreyShares();

unsigned GreyOf(const std::uint8_t* px) {
  return (kGreyShares.blue[px[0]] + kGreyShares.green[px[1]] + kGreyShares.red[px[2]]) / 1000u;
}

// The grey by tables, where AVX2 is missing (it beats the compiler's own vector code for plain
// x86-64 on the same sums): three look-ups give the grey, and below 100 a table made for the
// level gives each new byte from the old one and the grey.
void GreyByTables(std::uint8_t* bits, int width, int height, std::size_t stride, unsigned keep,
                  unsigned take) {
  if (take == 100) {
    ForEachRow(bits, height, stride, [=](std::uint8_t* px) {
      for (int i = 0; i < width; ++i, px += 3)
        px[0] = px[1] = px[2] = static_cast<std::uint8_t>(GreyOf(px));
    });
    return;
  }
  std::uint8_t moved[256][256];  // [grey][byte]
  for (unsigned g = 0; g < 256; ++g)
    for (unsigned c = 0; c < 256; ++c)
      moved[g][c] = static_cast<std::uint8_t>((c * keep + g * take) / 100u);
  ForEachRow(bits, height, stride, [&](std::uint8_t* px) {
    for (int i = 0; i < width; ++i, px += 3) {
      const std::uint8_t* to = moved[GreyOf(px)];
      for (int k = 0; k < 3; ++k) px[k] = to[px[k]];
    }
  });
}

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

std::atomic<bool> g_plainGrey{false};

}  // namespace

GreyWay CurrentGreyWay() {
  return !g_plainGrey.load(std::memory_order_relaxed) && HasAvx2() ? GreyWay::kAvx2
                                                                   : GreyWay::kPlain;
}

void ForcePlainGrey(bool plain) { g_plainGrey.store(plain, std::memory_order_relaxed); }

bool InvertPixels(std::uint8_t* bits, int width, int height, std::size_t stride) {
  if (!PictureSizeHolds(width, height, stride)) return false;
  const std::size_t bytes = 3 * static_cast<std::size_t>(width);
  ForEachRow(bits, height, stride, [=](std::uint8_t* row) {
    for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(~row[i]);
  });
  return true;
}

bool BrightenPixels(std::uint8_t* bits, int width, int height, std::size_t stride, int n) {
  if (n == 0 || n < -255 || n > 255 || !PictureSizeHolds(width, height, stride)) return false;
  // Held first within the bytes that stay in range, then moved with a wrapping add: no byte
  // leaves 0 to 255, and the loop is two vector compares and an add.
  const auto low = static_cast<std::uint8_t>(n < 0 ? -n : 0);
  const auto high = static_cast<std::uint8_t>(n > 0 ? 255 - n : 255);
  const auto add = static_cast<std::uint8_t>(n & 0xFF);
  const std::size_t bytes = 3 * static_cast<std::size_t>(width);
  ForEachRow(bits, height, stride, [=](std::uint8_t* row) {
    for (std::size_t i = 0; i < bytes; ++i)
      row[i] = static_cast<std::uint8_t>(std::min(std::max(row[i], low), high) + add);
  });
  return true;
}

bool GrayscalePixels(std::uint8_t* bits, int width, int height, std::size_t stride,
                     int percent) {
  if (percent <= 0 || percent > 100 || !PictureSizeHolds(width, height, stride)) return false;
  const auto take = static_cast<std::uint16_t>(percent);
  const auto keep = static_cast<std::uint16_t>(100 - percent);
  if (CurrentGreyWay() == GreyWay::kPlain) {
    GreyByTables(bits, width, height, stride, keep, take);
    return true;
  }
  ForEachRow(bits, height, stride, [=](std::uint8_t* row) {
    const int done = GreyLeadAvx2(row, width, keep, take);
    GreyPixels(row + 3 * static_cast<std::size_t>(done), width - done, keep, take);
  });
  return true;
}

}  // namespace core
