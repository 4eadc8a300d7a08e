// Invert, brighten and grey on 24-bit pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "core/color.h"
#include "core/pixels.h"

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

// Wide pictures are greyed in blocks of pixels with a pixel-by-pixel rest; each pixel must come
// out as if greyed alone, whatever its place in the row.
TEST(Pixels, WideRowsGreyLikeSinglePixels) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int width : {127, 128, 129, 255, 256, 300, 1000}) {
    Picture p(width, 3, 2);
    std::vector<Rgb> colours;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < width; ++x) {
        // Every tenth pixel at the extremes, where a rounding slip would show first.
        const Rgb c = x % 10 == 0 ? Rgb{255 * (x / 10 % 2), 255 * (x / 20 % 2), 255 * (y % 2)}
                                  : Rgb{byte(random), byte(random), byte(random)};
        p.Set(x, y, c);
        colours.push_back(c);
      }
    for (int percent : {1, 37, 50, 99, 100}) {
      Picture q = p;
      ASSERT_TRUE(core::GrayscalePixels(q.bits(), width, q.height, q.stride, percent));
      for (int y = 0, i = 0; y < q.height; ++y)
        for (int x = 0; x < width; ++x, ++i)
          ASSERT_EQ(q.At(x, y), ReferenceGrey(colours[i], percent))
              << "width " << width << ", " << percent << "%, pixel " << x << "," << y << " from "
              << testing::PrintToString(colours[i]);
      for (int y = 0; y < q.height; ++y)
        for (int i = 3 * width; i < q.stride; ++i) ASSERT_EQ(q.bytes[y * q.stride + i], kFill);
    }
  }
}

}  // namespace
