// Grey with AVX2, eight pixels a step: four to each 128-bit lane, so that every byte shuffle
// stays inside its lane. Each lane is read as the 16 bytes from its first pixel, four more than
// its pixels, and stored the same way, the lanes in order, so each store's four spare bytes are
// covered by the next one; the last four of a step are put back as they were read. The
// functions carry their own target, so the program built for plain x86-64 still starts where
// AVX2 is missing; they are only called where it is not.
//
// The sums, all exact (the tests hold them to the plain loop for every level and colour):
//  - x = 299 R + 587 G + 114 B = 6 (19 B + 87 G) + 13 (5 G + 23 R): from the bytes B G G R,
//    pmaddubsw gives the two sums (each under 32768) and pmaddwd weighs and adds them;
//  - the grey x / 1000 = (x / 8) / 125, with x / 8 <= 31875, is (y * 33555) >> 22 for every
//    such y, done as a 16-bit high multiply;
//  - n = c * keep + g * take <= 25500 (pmaddubsw on byte pairs (c, g)), and n / 100 is
//    (n * 41944) >> 22 for every such n.
#include "core/pixels_avx2.h"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace core {

namespace {

constexpr int kStepPixels = 8;

// A byte shuffle, the same in both lanes: each entry the byte of the lane to take, -1 for zero.
struct Shuffle {
  std::int8_t bytes[32];
};
constexpr Shuffle BothLanes(const std::int8_t (&lane)[16]) {
  Shuffle s{};
  for (int i = 0; i < 32; ++i) s.bytes[i] = lane[i % 16];
  return s;
}
// The four pixels to B G G R, each a 32-bit lane, for the grey's two multiply-adds.
constexpr Shuffle kBlueGreenGreenRed =
    BothLanes({0, 1, 1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10, 10, 11});
// The greys, one in the low byte of each 32-bit lane, to the top four bytes.
constexpr Shuffle kGreysOnTop =
    BothLanes({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12});
// From twelve bytes and the greys of their pixels at 12 to 15: each of the first eight bytes,
// then each of the last four, with its pixel's grey after it.
constexpr Shuffle kPairsLow = BothLanes({0, 12, 1, 12, 2, 12, 3, 13, 4, 13, 5, 13, 6, 14, 7, 14});
constexpr Shuffle kPairsHigh =
    BothLanes({8, 14, 9, 15, 10, 15, 11, 15, -1, -1, -1, -1, -1, -1, -1, -1});
// The greys to the three colour bytes of their pixels.
constexpr Shuffle kGreyToColours =
    BothLanes({0, 0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1});

__attribute__((target("avx2"))) inline __m256i Bytes(const Shuffle& s) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.bytes));
}

__attribute__((target("avx2"))) inline __m256i Load(const std::uint8_t* p) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// Stores the twelve bytes at the bottom of each lane, 16 bytes a lane, in order, so the high
// lane's store covers the four spare bytes of the low one; its own four are put back as read.
__attribute__((target("avx2"))) inline void Store(std::uint8_t* p, __m256i lanes, __m256i read) {
  const __m256i out = _mm256_blend_epi32(lanes, read, 0x80);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(out));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), _mm256_extracti128_si256(out, 1));
}

// The grey of each pixel in the low byte of its 32-bit lane, from the lanes as read.
__attribute__((target("avx2"))) inline __m256i Grey(__m256i read) {
  const __m256i bggr = _mm256_shuffle_epi8(read, Bytes(kBlueGreenGreenRed));
  const __m256i parts =
      _mm256_maddubs_epi16(bggr, _mm256_set1_epi32(19 | 87 << 8 | 5 << 16 | 23 << 24));
  const __m256i x = _mm256_madd_epi16(parts, _mm256_set1_epi32(6 | 13 << 16));
  const __m256i eighth = _mm256_srli_epi32(x, 3);
  return _mm256_srli_epi32(_mm256_mulhi_epu16(eighth, _mm256_set1_epi32(33555)), 6);
}

// (c * keep + g * take) / 100 for the byte pairs (c, g) of each 16-bit lane.
__attribute__((target("avx2"))) inline __m256i Mix(__m256i pairs, __m256i weights) {
  const __m256i sum = _mm256_maddubs_epi16(pairs, weights);
  return _mm256_srli_epi16(_mm256_mulhi_epu16(sum, _mm256_set1_epi16(-23592)),
                           6);  // 41944 unsigned
}

// All three bytes of each pixel to its grey: the level of 100.
struct ToGrey {
  __attribute__((target("avx2"))) __m256i operator()(__m256i read) const {
    return _mm256_shuffle_epi8(Grey(read), Bytes(kGreyToColours));
  }
};

// Each byte moved part of the way to its pixel's grey. The greys go into the four spare bytes
// at the top of each lane, so that one shuffle makes the (byte, grey) pairs of eight bytes.
struct TowardsGrey {
  __m256i weights;  // keep in the low byte of each 16-bit lane, take in the high
  __attribute__((target("avx2"))) __m256i operator()(__m256i read) const {
    const __m256i greys = _mm256_shuffle_epi8(Grey(read), Bytes(kGreysOnTop));
    const __m256i both = _mm256_blend_epi32(read, greys, 0x88);
    const __m256i low = Mix(_mm256_shuffle_epi8(both, Bytes(kPairsLow)), weights);
    const __m256i high = Mix(_mm256_shuffle_epi8(both, Bytes(kPairsHigh)), weights);
    return _mm256_packus_epi16(low, high);
  }
};

// A step reads 3 * 8 + 4 bytes, so it needs 10 pixels of the row from its start. Its four last
// bytes are the next step's first: that step reads before this one stores, so that the read is
// not held up waiting for the store to land.
template <typename Greyed>
__attribute__((target("avx2"))) int Steps(std::uint8_t* row, int width, Greyed greyed) {
  int done = 0;
  if (width < kStepPixels + 2) return done;
  __m256i read = Load(row);
  // Counted as what is left of the row, which no width can make overflow.
  for (; width - done >= kStepPixels + 2; done += kStepPixels) {
    std::uint8_t* p = row + 3 * static_cast<std::size_t>(done);
    const __m256i next = width - done >= 2 * kStepPixels + 2 ? Load(p + 24) : read;
    Store(p, greyed(read), read);
    read = next;
  }
  return done;
}

}  // namespace

__attribute__((target("avx2"))) int GreyLeadAvx2(std::uint8_t* row, int width, unsigned keep,
                                                 unsigned take) {
  if (take == 100) return Steps(row, width, ToGrey{});
  return Steps(row, width, TowardsGrey{_mm256_set1_epi16(static_cast<short>(keep | take << 8))});
}

}  // namespace core
