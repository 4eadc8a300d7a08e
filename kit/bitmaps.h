// The kit's bitmap library: 24-bit top-down DIB sections, made and freed only here. It keeps every
// bitmap it made until that bitmap is freed, so that each is freed exactly once; a free of a
// handle that is not live (already freed, or empty) does nothing.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

namespace kit {

// Copies a screen rectangle from the desktop, clipped at the primary screen's right and bottom
// edges only. Empty handle when nothing is left after clipping.
HBITMAP CaptureScreen(int left, int top, int width, int height);
// A new bitmap with the same pixels; empty handle for an empty one.
HBITMAP CopyBitmap(HBITMAP source);
void FreeBitmap(HBITMAP bitmap);
bool IsLiveBitmap(HBITMAP bitmap);
// Bitmaps made and not yet freed, and frees asked for handles that were not live.
int LiveBitmaps();
int RefusedFrees();

struct BitmapSize {
  int width = 0, height = 0;
};
BitmapSize SizeOf(HBITMAP bitmap);

// A new 24-bit top-down DIB section, its pixels zero; for the library's own use and tests.
// Empty handle for a size that core::CheckedBmpSizes refuses: no BMP file could hold it.
HBITMAP NewBitmap(int width, int height);
// For tests: the next count bitmaps the library would make are refused, as when graphics memory
// runs out.
void RefuseNewBitmapsForTests(int count);
// The pixel bytes of a bitmap of this library (rows top-down, stride BitmapStride).
unsigned char* BitmapBits(HBITMAP bitmap);
std::size_t BitmapStride(int width);

}  // namespace kit

namespace kit {

// Saves a bitmap of the library: type 0 BMP (written here), 1 JPG, 2 GIF, 3 TIF, 4 PNG (by the
// system's encoders through GDI+, loaded from the system folder for this save only). True only
// when a complete, readable file was written. The file is written under a temporary name beside
// the target and replaces it in one step: a failed save leaves an older file at the path as it
// was, and no file of its own behind.
bool SaveBitmap(HBITMAP bitmap, const std::string& path, int saveType);
// For tests: while set, every encoder's save reports failure after it has written its file.
void FailEncodersForTests(bool fail);

}  // namespace kit

namespace kit {

// Pixel changes in place on the bitmap's own bits; false (and no change) for an empty bitmap,
// one the picture code cannot hold (core::PictureSizeHolds), or a value out of range: brightness
// n in -255..255 but not 0, grayscale level 1..100.
bool Brightness(HBITMAP bitmap, int n);
bool Grayscale(HBITMAP bitmap, int level);
bool Invert(HBITMAP bitmap);

}  // namespace kit
