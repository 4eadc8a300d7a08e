// What the benchmarks share: the size of the 3840 x 2160, 24-bit screen they work on, and the
// memcpy of its bytes that every other time is set against.
#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr int kStride = 3 * kWidth;
constexpr std::size_t kBytes = static_cast<std::size_t>(kStride) * kHeight;

// Reports the screen's bytes as handled in every iteration, for a rate in bytes a second.
inline void CountScreenBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kBytes));
}

// The baseline: the screen's bytes copied into a buffer made beforehand. Register it under the
// name "memcpy" for the ratios to be printed.
inline void CopyScreen(benchmark::State& state, const std::uint8_t* screen) {
  std::vector<std::uint8_t> copy(kBytes);
  for (auto _ : state) {
    std::memcpy(copy.data(), screen, kBytes);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  CountScreenBytes(state);
}

}  // namespace bench
