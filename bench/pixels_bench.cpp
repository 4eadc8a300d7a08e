// Invert, brighten and grey on a whole screen, against a memcpy of its bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/screen.h"
#include "core/pixels.h"

namespace {

using bench::kBytes;
using bench::kHeight;
using bench::kStride;
using bench::kWidth;

// The picture every benchmark works on, filled with noise once.
std::vector<std::uint8_t>& Picture() {
  static std::vector<std::uint8_t> picture = [] {
    std::vector<std::uint8_t> bytes(kBytes);
    std::mt19937 random(1);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
  }();
  return picture;
}

void Memcpy(benchmark::State& state) { bench::CopyScreen(state, Picture().data()); }

void Invert(benchmark::State& state) {
  for (auto _ : state) {
    core::InvertPixels(Picture().data(), kWidth, kHeight, kStride);
    benchmark::ClobberMemory();
  }
  bench::CountScreenBytes(state);
}

// The work does not hang on the values, so the picture may stay at its limits after a few rounds.
void Brighten(benchmark::State& state) {
  int n = 10;
  for (auto _ : state) {
    core::BrightenPixels(Picture().data(), kWidth, kHeight, kStride, n = -n);
    benchmark::ClobberMemory();
  }
  bench::CountScreenBytes(state);
}

// The fastest way the processor has, or the plain one forced, as a processor without AVX2 takes.
void Grayscale(benchmark::State& state, bool plain) {
  const int percent = static_cast<int>(state.range(0));
  core::ForcePlainGrey(plain);
  for (auto _ : state) {
    core::GrayscalePixels(Picture().data(), kWidth, kHeight, kStride, percent);
    benchmark::ClobberMemory();
  }
  core::ForcePlainGrey(false);
  bench::CountScreenBytes(state);
}

BENCHMARK(Memcpy)->Name("memcpy")->Unit(benchmark::kMillisecond);
BENCHMARK(Invert)->Name("invert")->Unit(benchmark::kMillisecond);
BENCHMARK(Brighten)->Name("brighten")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grayscale, fastest, false)
    ->Name("grayscale")
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grayscale, plain, true)
    ->Name("grayscale plain")
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
