// Invert, brighten and grey on 24-bit pictures.
#include "core/pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "core/color.h"

namespace core {
void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "(" << c.r << "," << c.g << "," << c.b << ")";
}
}  // namespace core

namespace {

using core::Rgb;

constexpr std::uint8_t kFill = 0xA5;

// A 24-bit picture as the program holds it: blue, green, red bytes, rows `stride` bytes apart,
// the bytes after each row's pixels set to kFill.
struct Picture {
  Picture(int w, int h, int fillBytes = 0)
      : width(w),
        height(h),
        stride(3 * w + fillBytes),
        bytes(static_cast<std::size_t>(stride) * h, kFill) {}
  void Set(int x, int y, Rgb c) {
    std::uint8_t* p = &bytes[y * stride + 3 * x];
    p[0] = static_cast<std::uint8_t>(c.b);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.r);
  }
  Rgb At(int x, int y) const {
    const std::uint8_t* p = &bytes[y * stride + 3 * x];
    return {p[2], p[1], p[0]};
  }
  std::uint8_t* bits() { return bytes.data(); }

  int width, height, stride;
  std::vector<std::uint8_t> bytes;
};

Picture OnePixel(Rgb c) {
  Picture p(1, 1);
  p.Set(0, 0, c);
  return p;
}

Rgb Inverted(Rgb c) {
  Picture p = OnePixel(c);
  core::InvertPixels(p.bits(), 1, 1, p.stride);
  return p.At(0, 0);
}

Rgb Brightened(Rgb c, int n) {
  Picture p = OnePixel(c);
  EXPECT_TRUE(core::BrightenPixels(p.bits(), 1, 1, p.stride, n));
  return p.At(0, 0);
}

Rgb Greyed(Rgb c, int percent) {
  Picture p = OnePixel(c);
  EXPECT_TRUE(core::GrayscalePixels(p.bits(), 1, 1, p.stride, percent));
  return p.At(0, 0);
}

TEST(Pixels, InvertTwiceGivesThePixelBack) {
  EXPECT_EQ(Inverted({10, 200, 255}), (Rgb{245, 55, 0}));
  EXPECT_EQ(Inverted({245, 55, 0}), (Rgb{10, 200, 255}));
}

TEST(Pixels, BrightenHoldsEachByteWithin0To255) {
  struct Case {
    Rgb from;
    int n;
    Rgb to;
  };
  const Case cases[] = {
      {{250, 100, 5}, 10, {255, 110, 15}},   {{255, 110, 15}, -10, {245, 100, 5}},
      {{0, 0, 0}, -10, {0, 0, 0}},           {{255, 255, 255}, 1, {255, 255, 255}},
      {{9, 10, 11}, -10, {0, 0, 1}},         {{244, 245, 246}, 10, {254, 255, 255}},
      {{1, 128, 254}, 255, {255, 255, 255}}, {{1, 128, 254}, -255, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Brightened(c.from, c.n), c.to) << "n " << c.n;
}

TEST(Pixels, GreyWeighsRedGreenAndBlue) {
  struct Case {
    Rgb from;
    int percent;
    Rgb to;
  };
  const Case cases[] = {
      {{255, 0, 0}, 100, {76, 76, 76}},
      {{0, 255, 0}, 100, {149, 149, 149}},
      {{0, 0, 255}, 100, {29, 29, 29}},
      {{255, 255, 255}, 100, {255, 255, 255}},
      // Grey 76: red 255 - 89.5 keeps 165; green and blue 0 + 38.
      {{255, 0, 0}, 50, {165, 38, 38}},
      // Grey 29: red and green 0 + 0.29 stay 0, blue 255 - 2.26 gives 252.
      {{0, 0, 255}, 1, {0, 0, 252}},
      // 299 * 1 + 587 * 1 + 114 * 10 = 2026: grey 2.
      {{1, 1, 10}, 100, {2, 2, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Greyed(c.from, c.percent), c.to) << c.percent << "%";
  for (int v : {0, 1, 128, 254, 255})
    for (int percent : {1, 50, 99, 100}) EXPECT_EQ(Greyed({v, v, v}, percent), (Rgb{v, v, v}));
}

TEST(Pixels, OutOfRangeAmountsAreRefusedAndChangeNothing) {
  Picture p = OnePixel({1, 128, 254});
  const auto before = p.bytes;
  for (int n : {0, -256, 256, 1000})
    EXPECT_FALSE(core::BrightenPixels(p.bits(), 1, 1, p.stride, n)) << n;
  for (int percent : {0, 101, -5}) {
    EXPECT_FALSE(core::GrayscalePixels(p.bits(), 1, 1, p.stride, percent)) << percent;
  }
  EXPECT_EQ(p.bytes, before);
}

TEST(Pixels, FillBytesAtRowEndsAreNeverTouched) {
  for (int width = 1; width <= 4; ++width) {
    Picture p(width, 3, width);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < width; ++x) p.Set(x, y, {100 + x, 50 + y, 200});
    core::InvertPixels(p.bits(), width, p.height, p.stride);
    EXPECT_TRUE(core::BrightenPixels(p.bits(), width, p.height, p.stride, 255));
    EXPECT_TRUE(core::GrayscalePixels(p.bits(), width, p.height, p.stride, 100));
    EXPECT_TRUE(core::BrightenPixels(p.bits(), width, p.height, p.stride, -100));
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < width; ++x) EXPECT_EQ(p.At(x, y), (Rgb{155, 155, 155}));
      for (int i = 3 * width; i < p.stride; ++i)
        EXPECT_EQ(p.bytes[y * p.stride + i], kFill) << "width " << width << ", row " << y;
    }
  }
}

// The grey of one pixel straight from its definition.
Rgb ReferenceGrey(Rgb c, int percent) {
  const int grey = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
  // c + (grey - c) * percent / 100 is never negative, so its integer part is a floor.
  const auto move = [&](int v) { return (100 * v + (grey - v) * percent) / 100; };
  return {move(c.r), move(c.g), move(c.b)};
}

// Runs a check once on each way of greying: the fastest the processor has and the plain loops
// forced, which a processor without the vector instructions takes.
template <typename Check>
void OnEachGreyWay(Check check) {
  for (bool plain : {false, true}) {
    core::ForcePlainGrey(plain);
    SCOPED_TRACE(plain ? "plain loops" : "fastest way");
    check();
  }
  core::ForcePlainGrey(false);
}

// Greys a copy of p and compares every pixel with its grey on its own, and every fill byte with
// kFill.
void ExpectGreyedLikeSinglePixels(const Picture& p, int percent) {
  Picture q = p;
  ASSERT_TRUE(core::GrayscalePixels(q.bits(), q.width, q.height, q.stride, percent));
  for (int y = 0; y < q.height; ++y) {
    for (int x = 0; x < q.width; ++x)
      ASSERT_EQ(q.At(x, y), ReferenceGrey(p.At(x, y), percent))
          << "width " << q.width << ", " << percent << "%, pixel " << x << "," << y << " from "
          << testing::PrintToString(p.At(x, y));
    for (int i = 3 * q.width; i < q.stride; ++i)
      ASSERT_EQ(q.bytes[y * q.stride + i], kFill) << "width " << q.width << ", row " << y;
  }
}

// Wide pictures are greyed in blocks of pixels with a pixel-by-pixel rest; each pixel must come
// out as if greyed alone, whatever its place in the row.
TEST(Pixels, WideRowsGreyLikeSinglePixels) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<Picture> pictures;
  for (int width : {127, 128, 129, 255, 256, 300, 1000}) {
    Picture& p = pictures.emplace_back(width, 3, 2);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < width; ++x)
        // Every tenth pixel at the extremes, where a rounding slip would show first.
        p.Set(x, y,
              x % 10 == 0 ? Rgb{255 * (x / 10 % 2), 255 * (x / 20 % 2), 255 * (y % 2)}
                          : Rgb{byte(random), byte(random), byte(random)});
  }
  OnEachGreyWay([&] {
    for (const Picture& p : pictures)
      for (int percent : {1, 37, 50, 99, 100}) ExpectGreyedLikeSinglePixels(p, percent);
  });
}

// Every level on rows of every width up to 70, longer than two steps of the widest vector code
// with each possible rest after them, on pictures where each of blue, green and red takes every
// byte value: pixel k is (k * 101 + 200, k * 37 + 11, k) in red, green, blue, each modulo 256.
// Rows have fill bytes after them, or none, so that the sanitizer sees any read past the last
// pixel of the picture.
TEST(Pixels, EveryLevelAndWidthGreysLikeSinglePixels) {
  std::vector<Picture> pictures;
  for (int fillBytes : {3, 0})
    for (int width = 1; width <= 70; ++width) {
      Picture& p = pictures.emplace_back(width, (256 + width - 1) / width + 1, fillBytes);
      for (int y = 0, k = 0; y < p.height; ++y)
        for (int x = 0; x < width; ++x, ++k)
          p.Set(x, y, {(k * 101 + 200) % 256, (k * 37 + 11) % 256, k % 256});
    }
  OnEachGreyWay([&] {
    for (const Picture& p : pictures)
      for (int percent = 1; percent <= 100; ++percent) ExpectGreyedLikeSinglePixels(p, percent);
  });
}

// Every colour there is, at the program's level and at one that mixes, greyed the fastest way
// and by the plain loops: 4096 x 4096 pixels, where pixel k is red k / 65536, green k / 256 and
// blue k, modulo 256. (The plain loops are held to the formula by the tests above.)
TEST(Pixels, EveryColourGreysTheSameEitherWay) {
  if (core::CurrentGreyWay() == core::GreyWay::kPlain) GTEST_SKIP() << "only the plain loops here";
  Picture p(4096, 4096);
  for (int y = 0, k = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x, ++k) p.Set(x, y, {k >> 16, k >> 8 & 255, k & 255});
  for (int percent : {100, 37}) {
    Picture fastest = p, plain = p;
    ASSERT_TRUE(core::GrayscalePixels(fastest.bits(), p.width, p.height, p.stride, percent));
    core::ForcePlainGrey(true);
    ASSERT_TRUE(core::GrayscalePixels(plain.bits(), p.width, p.height, p.stride, percent));
    core::ForcePlainGrey(false);
    EXPECT_TRUE(fastest.bytes == plain.bytes) << percent << "%";
  }
}

}  // namespace
