// Brightness, grayscale and inversion of the library's bitmaps, on the DIB sections' own bits.
#include "core/pixels.h"
#include "kit/bitmaps.h"

namespace kit {
namespace {

template <typename Op>
bool OnPixels(HBITMAP bitmap, Op op) {
  if (!IsLiveBitmap(bitmap)) return false;
  const BitmapSize size = SizeOf(bitmap);
  unsigned char* bits = BitmapBits(bitmap);
  if (!bits) return false;
  GdiFlush();  // GDI may still be drawing into the section
  return op(bits, size.width, size.height, BitmapStride(size.width));
}

}  // namespace

bool Brightness(HBITMAP bitmap, int n) {
  return OnPixels(bitmap, [n](unsigned char* b, int w, int h, std::size_t stride) {
    return core::BrightenPixels(b, w, h, stride, n);
  });
}

bool Grayscale(HBITMAP bitmap, int level) {
  return OnPixels(bitmap, [level](unsigned char* b, int w, int h, std::size_t stride) {
    return core::GrayscalePixels(b, w, h, stride, level);
  });
}

bool Invert(HBITMAP bitmap) {
  return OnPixels(bitmap, [](unsigned char* b, int w, int h, std::size_t stride) {
    return core::InvertPixels(b, w, h, stride);
  });
}

}  // namespace kit
