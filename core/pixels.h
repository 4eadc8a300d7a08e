// Changes made to a picture in place: invert, brighten, grey. Pictures are 24-bit rows of
// blue, green, red bytes, `stride` bytes from the start of one row to the next; the fill bytes
// after each row's last pixel are never touched. They run on whole screen captures (3840 x 2160
// and up), so they are written for speed. Each refuses, with false and no byte changed, a
// picture that core::PictureSizeHolds (core/bmp.h) refuses: a width or height of 0 or less, a
// picture too large for a BMP file, or rows that overlap.
#pragma once
#include <cstddef>
#include <cstdint>

namespace core {

// Every byte c becomes 255 - c.
bool InvertPixels(std::uint8_t* bits, int width, int height, std::size_t stride);

// Every byte c becomes c + n, held within 0 to 255. An n of 0 or outside -255 to 255 changes
// nothing and gives false.
bool BrightenPixels(std::uint8_t* bits, int width, int height, std::size_t stride, int n);

// Moves each pixel percent of the way to its grey g = (299 R + 587 G + 114 B) / 1000: each byte c
// becomes the integer part of c + (g - c) * percent / 100, so at 100 all three are g. A percent
// outside 1 to 100 changes nothing and gives false.
bool GrayscalePixels(std::uint8_t* bits, int width, int height, std::size_t stride,
                     int percent);

// How GrayscalePixels goes through its rows. Both ways give the same bytes; AVX2 is taken where
// the processor (and its system) has it, found once, and plain loops over look-up tables
// everywhere else.
enum class GreyWay { kPlain, kAvx2 };
GreyWay CurrentGreyWay();
// True keeps GrayscalePixels to the plain way, as on a processor without AVX2; false gives it
// the fastest way again. For tests and benchmarks.
void ForcePlainGrey(bool plain);

}  // namespace core
