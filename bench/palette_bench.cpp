// The palette of a GIF save for a 1920 x 1080 screenshot, and the whole 8-bit picture made with
// it (palette and every pixel's nearest entry): for a desktop of windows over a photo-like
// wallpaper, for a flat one of fewer than 256 colours, and for the saving tests' pattern, whose
// colours fill most of the colour space.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/indexed_bmp.h"
#include "core/picture_palette.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kStride = 3 * kWidth;

void Put(std::vector<std::uint8_t>& s, int x, int y, int r, int g, int b) {
  std::uint8_t* p = &s[static_cast<std::size_t>(y * kStride + 3 * x)];
  p[0] = static_cast<std::uint8_t>(b);
  p[1] = static_cast<std::uint8_t>(g);
  p[2] = static_cast<std::uint8_t>(r);
}

// Windows with frames, title bars and antialiased text, over a wallpaper (a gradient with a
// little noise, as a photograph has) or over a plain colour.
std::vector<std::uint8_t> Desktop(bool wallpaper) {
  std::vector<std::uint8_t> s(static_cast<std::size_t>(kStride) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int noise = wallpaper ? static_cast<int>((x * 73856093u ^ y * 19349663u) % 7) - 3 : 0;
      const int t = wallpaper ? (x + y) * 255 / (kWidth + kHeight) : 128;
      Put(s, x, y, 40 + t / 2 + noise, 90 + t / 3 + noise, 160 - t / 4 + noise);
    }
  for (int w = 0; w < 4; ++w) {
    const int x0 = 100 + 420 * w, y0 = 80 + 200 * w, x1 = x0 + 700, y1 = y0 + 500;
    for (int y = y0; y < y1 && y < kHeight; ++y)
      for (int x = x0; x < x1 && x < kWidth; ++x) {
        const bool frame = x < x0 + 3 || x >= x1 - 3 || y < y0 + 3 || y >= y1 - 3;
        const bool title = y < y0 + 24;
        static constexpr int kFrame[3] = {0, 60, 116}, kTitle[3] = {0, 84, 227},
                             kFace[3] = {236, 233, 216};
        const int* bg = frame ? kFrame : title ? kTitle : kFace;
        const int fg[3] = {title ? 255 : 0, title ? 255 : 0, title ? 255 : 0};
        // Text: strokes with 64 steps of coverage, on every other line band.
        const int u = ((x - x0) * 64 + (y - y0) * 23) % 340, band = (y - y0) % 18;
        const int cover = frame || band > 12 ? 0 : u < 64 ? u : u < 128 ? 127 - u : 0;
        Put(s, x, y, bg[0] + (fg[0] - bg[0]) * cover / 64, bg[1] + (fg[1] - bg[1]) * cover / 64,
            bg[2] + (fg[2] - bg[2]) * cover / 64);
      }
  }
  return s;
}

std::vector<std::uint8_t> Pattern() {
  std::vector<std::uint8_t> s(static_cast<std::size_t>(kStride) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      Put(s, x, y, 3 * (x ^ y) % 256, 5 * y % 256, (7 * x + y) % 256);
  return s;
}

const std::vector<std::uint8_t>& Screen(int kind) {
  static const std::vector<std::uint8_t> screens[] = {Desktop(true), Desktop(false), Pattern()};
  return screens[kind];
}

void Palette(benchmark::State& state) {
  const auto& screen = Screen(static_cast<int>(state.range(0)));
  std::size_t entries = 0;
  for (auto _ : state) {
    auto palette = core::PicturePalette(screen.data(), kWidth, kHeight, kStride);
    entries = palette.size();
    benchmark::DoNotOptimize(palette.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
}

void IndexedBmp(benchmark::State& state) {
  const auto& screen = Screen(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto file = core::IndexedBmpFromTopDown(screen.data(), kWidth, kHeight, kStride);
    benchmark::DoNotOptimize(file.data());
  }
}

// 0: desktop over a wallpaper, 1: flat desktop, 2: the pattern.
BENCHMARK(Palette)->Name("palette_1920x1080")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexedBmp)
    ->Name("indexed_bmp_1920x1080")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
