// The paletted picture behind a GIF: the nearest-entry search against a search of every entry,
// the picture's own colours as its palette when it has few, and the error of the adaptive palette
// against the fixed 6 x 6 x 6 cube with 40 greys that GIFs had before.
#include "core/indexed_bmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <vector>

#include "core/nearest_entry.h"
#include "core/palette_quantiser.h"
#include "core/picture_palette.h"

namespace {

using Palette = std::vector<std::uint32_t>;

// Colours are packed as 0xRRGGBB, so shift 16 gives red, 8 green and 0 blue.
int Channel(std::uint32_t c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

// Squared Euclidean distance over the three channels, at most 3 * 255 * 255 = 195075, which fits
// an int.
int Distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16})
    d += (Channel(a, shift) - Channel(b, shift)) * (Channel(a, shift) - Channel(b, shift));
  return d;
}

// Reference search of every entry. Only a strictly smaller distance replaces the best, so ties go
// to the lowest index. The palette must not be empty.
std::size_t FirstNearest(const Palette& palette, std::uint32_t c) {
  std::size_t best = 0;
  int least = Distance(palette[0], c);
  for (std::size_t i = 1; i < palette.size(); ++i) {
    const int d = Distance(palette[i], c);
    if (d < least) {
      least = d;
      best = i;
    }
  }
  return best;
}

// The palette GIFs had before: the 6 x 6 x 6 cube, then 40 greys.
Palette FixedPalette() {
  // The cube has 216 entries in steps of 51 (0, 51, ..., 255), with red outermost, so the entry is
  // 36r + 6g + b.
  Palette p;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p.push_back(static_cast<std::uint32_t>(r * 51 << 16 | g * 51 << 8 | b * 51));
  for (int k = 0; k < 40; ++k) {
    // Rounds k * 255 / 39 to the nearest whole number: k = 1 gives (255 + 19) / 39 = 7, and k = 39
    // gives 255. The palette thus ends at 216 + 40 = 256 entries.
    const auto v = static_cast<std::uint32_t>((k * 255 + 19) / 39);
    p.push_back(v << 16 | v << 8 | v);
  }
  return p;
}

// Pixels B G R, rows top-down and packed.
struct Picture {
  // Rows are packed with a stride of exactly 3 * width and no padding.
  int width = 0, height = 0;
  std::vector<std::uint8_t> bgr;

  Picture(int w, int h) : width(w), height(h), bgr(static_cast<std::size_t>(3 * w * h)) {}
  std::uint8_t* At(int x, int y) { return &bgr[static_cast<std::size_t>(3 * (y * width + x))]; }
  // Pixel i counts in row-major order over the packed bytes. B G R is read back as 0xRRGGBB.
  std::uint32_t Colour(std::size_t i) const {
    return static_cast<std::uint32_t>(bgr[3 * i + 2] << 16 | bgr[3 * i + 1] << 8 | bgr[3 * i]);
  }
  // The low byte of c, blue, goes first, matching the B G R order.
  void Set(int x, int y, std::uint32_t c) {
    std::uint8_t* p = At(x, y);
    p[0] = static_cast<std::uint8_t>(c);
    p[1] = static_cast<std::uint8_t>(c >> 8);
    p[2] = static_cast<std::uint8_t>(c >> 16);
  }
  // The number of distinct colours in the picture.
  std::size_t Colours() const {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < bgr.size() / 3; ++i) seen.insert(Colour(i));
    return seen.size();
  }
};

// The picture the saving tests put under the zone.
Picture SavingPattern() {
  // Each channel comes from its own mix of x and y, so the picture has tens of thousands of
  // distinct colours, as the later bounds require.
  Picture p(250, 150);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.Set(x, y,
            static_cast<std::uint32_t>((3 * (x ^ y)) % 256 << 16 | (5 * y) % 256 << 8 |
                                       (7 * x + y) % 256));
  return p;
}

// A window over a plain desktop: a frame, a title bar with white text, and black, blue and red
// text on the window's face and on a white field, antialiased in 64 steps of coverage.
Picture WindowWithText() {
  Picture p(320, 200);
  // Fills the half-open rectangle x0..x1, y0..y1.
  auto fill = [&p](int x0, int y0, int x1, int y1, std::uint32_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) p.Set(x, y, c);
  };
  // Each channel is mixed in 64ths, with +32 rounding to nearest. Cover 0 gives bg, 64 gives fg
  // exactly, and 255 over 0 at cover 32 gives (255 * 32 + 32) / 64 = 128.
  auto blend = [](std::uint32_t bg, std::uint32_t fg, int cover) {
    std::uint32_t c = 0;
    for (int shift : {0, 8, 16})
      c |= static_cast<std::uint32_t>(
               (Channel(bg, shift) * (64 - cover) + Channel(fg, shift) * cover + 32) / 64)
           << shift;
    return c;
  };
  // Strokes of slanted letters, one pixel and a bit wide, coverage from the distance to the stroke.
  auto text = [&](int x0, int y0, int x1, int y1, std::uint32_t bg, std::uint32_t fg) {
    fill(x0, y0, x1, y1, bg);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // u slants the columns by 0.37 per row. stroke is the distance from the middle of each
        // 5.3-wide band. bar is 0 within 0.6 of a horizontal line every 7.1 rows, and 3 elsewhere.
        const double u = (x - x0) + 0.37 * (y - y0), v = y - y0;
        const double stroke = std::fabs(std::fmod(u, 5.3) - 2.6);
        const double bar = std::fabs(std::fmod(v, 7.1) - 3.5) < 0.6 ? 0 : 3;
        const double d = std::min(stroke, bar) - 0.7;
        // Distance 0 gives d = -0.7 and full cover of 64. A distance of 1.2 or more gives d of 0.5
        // or more and cover 0, that is, background.
        const int cover = static_cast<int>(std::lround(64 * std::clamp(0.5 - d, 0.0, 1.0)));
        p.Set(x, y, blend(bg, fg, cover));
      }
  };
  const std::uint32_t face = 0xECE9D8, white = 0xFFFFFF;
  // Later fills paint over earlier ones: the frame over the desktop, the face inside it, the title
  // bar over the face, then the text.
  fill(0, 0, 320, 200, 0x3A6EA5);    // desktop
  fill(10, 10, 310, 190, 0x003C74);  // frame
  fill(13, 13, 307, 187, face);
  fill(13, 13, 307, 33, 0x0054E3);  // title bar
  text(20, 16, 180, 30, 0x0054E3, white);
  text(20, 40, 300, 80, face, 0x000000);
  text(20, 90, 150, 110, face, 0x0000FF);
  text(160, 90, 300, 110, face, 0x808080);
  text(20, 120, 300, 180, white, 0xC00000);
  return p;
}

// The colours of an 8-bit BMP made by IndexedBmpFromTopDown, top-down.
std::vector<std::uint32_t> DecodeIndexed(const std::vector<std::uint8_t>& file, int width,
                                         int height) {
  const std::size_t offset = file[10] | file[11] << 8;
  // BMP rows are padded to a multiple of 4 bytes: a width of 3 takes 4.
  const std::size_t rowSize = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  std::vector<std::uint32_t> out;
  // File rows are stored bottom-up, so the top picture row is read from the last file row and the
  // output comes out top-down.
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      // Palette entries start right after the 54 header bytes, four bytes each (B G R, then a zero
      // byte).
      const std::size_t entry =
          54 +
          4 * file[offset + static_cast<std::size_t>(y) * rowSize + static_cast<std::size_t>(x)];
      out.push_back(
          static_cast<std::uint32_t>(file[entry + 2] << 16 | file[entry + 1] << 8 | file[entry]));
    }
  return out;
}

// Mean Euclidean distance per pixel. shown must hold one colour per pixel in the same order as
// Colour(i).
double MeanError(const Picture& p, const std::vector<std::uint32_t>& shown) {
  double sum = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) sum += std::sqrt(Distance(p.Colour(i), shown[i]));
  return sum / static_cast<double>(shown.size());
}

// The error the fixed palette gives when each pixel takes its first nearest entry.
double FixedPaletteError(const Picture& p) {
  const Palette fixed = FixedPalette();
  std::vector<std::uint32_t> shown;
  for (std::size_t i = 0; i < p.bgr.size() / 3; ++i)
    shown.push_back(fixed[FirstNearest(fixed, p.Colour(i))]);
  return MeanError(p, shown);
}

// The error after a round trip through the real writer and this decoder, so it covers both the
// palette and the index chosen for each pixel.
double AdaptiveError(const Picture& p) {
  return MeanError(
      p, DecodeIndexed(core::IndexedBmpFromTopDown(p.bgr.data(), p.width, p.height, 3 * p.width),
                       p.width, p.height));
}

// The fixed seed keeps the random palette the same on every run.
TEST(NearestEntry, IsTheFirstNearestEntryForEveryGreyAndADenseGrid) {
  std::mt19937 random(19);
  Palette randomEntries(256);
  for (auto& c : randomEntries) c = random() & 0xFFFFFF;
  const Picture pattern = SavingPattern();
  struct Case {
    const char* name;
    Palette palette;
  };
  const Case cases[] = {
      {"fixed cube and greys", FixedPalette()},
      {"random 256", randomEntries},
      {"the pattern's quantised", core::QuantisedPalette(pattern.bgr.data(), 250, 150, 750, 256)},
      {"one entry", {0x808080}},
      {"equal entries", {0x102030, 0x102030, 0xFFFFFF, 0x102030}},
      {"seven", {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x7F7F7F, 0x808081}},
  };
  // The first colours lie almost midway between entries. Then come all 256 greys, and a grid in
  // steps of 5 with green and blue offset by 2 and 4.
  std::vector<std::uint32_t> colours = {0x191A1A, 0x1A1A19, 0xFEFFFF, 0x010000};
  for (std::uint32_t v = 0; v < 256; ++v) colours.push_back(v << 16 | v << 8 | v);
  for (int r = 0; r < 256; r += 5)
    for (int g = 2; g < 256; g += 5)
      for (int b = 4; b < 256; b += 5)
        colours.push_back(static_cast<std::uint32_t>(r << 16 | g << 8 | b));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::NearestEntry nearest(c.palette);
    int wrong = 0;
    for (std::uint32_t colour : colours) {
      const std::size_t got =
          nearest.Index(static_cast<std::uint8_t>(colour >> 16),
                        static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour));
      // Every miss is counted, but only the first three are reported; the && evaluates ++wrong
      // only on a miss.
      if (got != FirstNearest(c.palette, colour) && ++wrong <= 3)
        ADD_FAILURE() << std::hex << "colour " << colour << " got entry " << c.palette[got]
                      << ", nearest " << c.palette[FirstNearest(c.palette, colour)];
    }
    EXPECT_EQ(wrong, 0);
  }
  // The colour that the old search sent to the cube's #003333.
  EXPECT_EQ(FixedPalette()[core::NearestEntry(FixedPalette()).Index(25, 26, 26)], 0x1A1A1Au);
}

// For up to 256 colours, the palette must be exactly the picture's own colours in ascending order.
// Beyond that, it must be a quantised palette of 201 to 256 entries.
TEST(PicturePalette, HoldsThePicturesOwnColoursUpTo256AndAQuantisedPaletteBeyond) {
  for (int colours : {1, 2, 7, 255, 256, 257, 300}) {
    SCOPED_TRACE(colours);
    Picture p(40, 30);
    Palette own;
    for (int i = 0; i < colours; ++i)
      own.push_back(static_cast<std::uint32_t>(i * 0x3F1D7) & 0xFFFFFF);
    // Pixel i takes colour i % colours. The 1200 pixels cover every colour, even 300 of them.
    for (int i = 0; i < p.width * p.height; ++i)
      p.Set(i % p.width, i / p.width, own[static_cast<std::size_t>(i % colours)]);
    const Palette palette = core::PicturePalette(p.bgr.data(), p.width, p.height, 3 * p.width);
    if (colours <= 256) {
      std::sort(own.begin(), own.end());
      EXPECT_EQ(palette, own);
    } else {
      EXPECT_GT(palette.size(), 200u);
      EXPECT_LE(palette.size(), 256u);
    }
  }
  const std::uint8_t pixel[3] = {1, 2, 3};
  // A zero-width picture gives the single entry 0.
  EXPECT_EQ(core::PicturePalette(pixel, 0, 1, 3), Palette{0});
  // One pixel with B 1, G 2, R 3 is packed as 0x030201.
  EXPECT_EQ(core::QuantisedPalette(pixel, 1, 1, 3, 256), Palette{0x030201});
}

TEST(IndexedBmp, HeadersThePicturesPaletteAndPaddedBottomUpRows) {
  // 3 x 2 pixels, B G R, with fill bytes that must not leak into the file.
  const std::uint8_t rows[2][12] = {{0, 0, 255, 0, 255, 0, 255, 0, 0, 0xEE, 0xEE, 0xEE},
                                    {0, 0, 0, 255, 255, 255, 128, 128, 128, 0xEE, 0xEE, 0xEE}};
  // The stride of 12 is wider than the 9 bytes of pixels, so each row's last three bytes are fill.
  const auto file = core::IndexedBmpFromTopDown(&rows[0][0], 3, 2, 12);
  // 54 header bytes plus 6 entries of 4 bytes each. The rows then take 3 pixels padded to 4 bytes,
  // times 2 rows.
  const std::size_t offset = 54 + 6 * 4;
  ASSERT_EQ(file.size(), offset + 2 * 4);
  auto u32 = [&file](std::size_t at) {
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
           static_cast<std::uint32_t>(file[at + 3]) << 24;
  };
  // Byte 2 holds the file size, byte 10 the pixel offset, and byte 28 the bits per pixel.
  EXPECT_EQ(u32(2), file.size());
  EXPECT_EQ(u32(10), offset);
  EXPECT_EQ(file[28], 8);
  EXPECT_EQ(u32(46), 6u);  // colours used: the six of the picture
  // Entries B G R 0, in ascending order of colour.
  const std::uint32_t entries[] = {0x000000, 0x0000FF, 0x00FF00, 0x808080, 0xFF0000, 0xFFFFFF};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(u32(54 + 4 * i), entries[i]) << i;
  // The bottom row first: black, white, grey, one zero fill byte; then red, green, blue.
  const std::vector<std::uint8_t> pixels(file.begin() + static_cast<std::ptrdiff_t>(offset),
                                         file.end());
  // Indices refer to the sorted entries above: black 0, white 5, grey 3, then red 4, green 2, blue
  // 1.
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0, 5, 3, 0, 4, 2, 1, 0}));
}

TEST(IndexedBmp, IsExactUpTo256ColoursAndFarCloserThanTheFixedPaletteBeyond) {
  // x * 4 + y / 5 runs over 0 to 255, and multiplying by 0x10101 and XORing with a constant keeps
  // those 256 values distinct. The palette can then hold every colour, and the error is exactly 0.
  Picture exact(64, 20);
  for (int y = 0; y < exact.height; ++y)
    for (int x = 0; x < exact.width; ++x)
      exact.Set(x, y,
                static_cast<std::uint32_t>(((x * 4 + y / 5) * 0x10101u) ^ 0x00A0F0u) & 0xFFFFFF);
  ASSERT_EQ(exact.Colours(), 256u);
  EXPECT_EQ(AdaptiveError(exact), 0.0);

  struct Case {
    const char* name;
    Picture picture;
    std::size_t fewestColours, mostColours;
    double mostOfFixed;  // the adaptive palette's error over the fixed one's
  };
  // The colour bounds make sure each picture goes beyond 256 colours. mostOfFixed caps the
  // adaptive error at half, or 85 %, of the fixed palette's error.
  const Case cases[] = {{"a window with text", WindowWithText(), 270, 340, 0.5},
                        {"the saving tests' pattern", SavingPattern(), 20000, 37500, 0.85}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t colours = c.picture.Colours();
    EXPECT_GE(colours, c.fewestColours);
    EXPECT_LE(colours, c.mostColours);
    const double fixed = FixedPaletteError(c.picture), adaptive = AdaptiveError(c.picture);
    // Printed for information only; the check is the EXPECT below.
    std::printf(
        "%s: %zu colours, mean error %.3f with the fixed palette, %.3f adaptive (%.1f %%)\n",
        c.name, colours, fixed, adaptive, 100 * adaptive / fixed);
    EXPECT_LE(adaptive, c.mostOfFixed * fixed);
  }
}

}  // namespace
