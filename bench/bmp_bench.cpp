// Making the BMP file of a whole-screen capture, against a memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/screen.h"
#include "core/bmp.h"

namespace {

const std::vector<std::uint8_t>& Capture() {
  static const std::vector<std::uint8_t> capture(bench::kBytes, 0x5A);
  return capture;
}

void Memcpy(benchmark::State& state) { bench::CopyScreen(state, Capture().data()); }

// The file is a new vector each time, so this copy pays for fresh memory too, as the file does.
void MemcpyIntoNewVector(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::uint8_t> copy(Capture().begin(), Capture().end());
    benchmark::DoNotOptimize(copy.data());
  }
}

void FileFromTopDown(benchmark::State& state) {
  for (auto _ : state) {
    auto file =
        core::BmpFileFromTopDown(Capture().data(), bench::kWidth, bench::kHeight, bench::kStride);
    benchmark::DoNotOptimize(file.data());
  }
}

BENCHMARK(Memcpy)->Name("memcpy")->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyIntoNewVector)->Name("memcpy_into_new_vector")->Unit(benchmark::kMillisecond);
BENCHMARK(FileFromTopDown)->Name("bmp_file_from_top_down")->Unit(benchmark::kMillisecond);

}  // namespace
