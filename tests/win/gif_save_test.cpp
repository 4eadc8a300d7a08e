// GIF saves under the system's encoder: the file, decoded again by the imaging component, holds
// the palette the save handed over: exactly the picture when it has at most 256 colours, each
// pixel's nearest entry of the picture's own adaptive palette when it has more.
#include <objbase.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/indexed_bmp.h"
#include "kit/bitmaps.h"
#include "kit/handles.h"
#include "kit/text.h"

namespace {

// What one decode of a saved file yields; a non-empty failed names the step that stopped it, and
// the other fields then stay at their defaults.
struct Decoded {
  const char* failed = "";  // the step that failed, if one did
  UINT width = 0, height = 0;
  std::vector<BYTE> bgr;  // packed rows, top-down
};

// Returns a copy of out with only the step recorded, so a failed decode reports width and height 0
// and no pixels.
Decoded Fail(Decoded& out, const char* step) {
  out.failed = step;
  return out;
}

Decoded DecodeFile(const std::string& path) {
  Decoded out;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IWICImagingFactory* made = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&made))))
    return Fail(out, "the factory");
  kit::Com<IWICImagingFactory> factory(made);
  IWICBitmapDecoder* decoder = nullptr;
  if (FAILED(made->CreateDecoderFromFilename(kit::Wide(path).c_str(), nullptr, GENERIC_READ,
                                             WICDecodeMetadataCacheOnLoad, &decoder)))
    return Fail(out, "the decoder");
  kit::Com<IWICBitmapDecoder> ownedDecoder(decoder);
  IWICBitmapFrameDecode* frame = nullptr;
  if (FAILED(decoder->GetFrame(0, &frame))) return Fail(out, "the frame");
  kit::Com<IWICBitmapFrameDecode> ownedFrame(frame);
  IWICBitmapSource* converted = nullptr;
  // Wine converts the GIF's 8-bit pixels to 32 bits, not to 24.
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, &converted)))
    return Fail(out, "the conversion");
  kit::Com<IWICBitmapSource> ownedConverted(converted);
  UINT w = 0, h = 0;
  if (FAILED(converted->GetSize(&w, &h))) return Fail(out, "the size");
  // The product is taken in size_t so that 4 * w * h cannot wrap in UINT for large pictures.
  std::vector<BYTE> bgra(static_cast<size_t>(4) * w * h);
  // The stride is 4 * w with no padding, so the buffer holds the rows back to back.
  if (FAILED(converted->CopyPixels(nullptr, 4 * w, static_cast<UINT>(bgra.size()), bgra.data())))
    return Fail(out, "the pixels");
  std::vector<BYTE> bgr;
  // Keeps bytes B, G, R of each 4-byte pixel and drops alpha, so the result matches the 3-byte
  // packing of picture and of IndexedColours.
  for (size_t i = 0; i < bgra.size(); i += 4) bgr.insert(bgr.end(), &bgra[i], &bgra[i + 3]);
  out.width = w;
  out.height = h;
  out.bgr = std::move(bgr);
  return out;
}

std::vector<BYTE> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The colours an 8-bit BMP of IndexedBmpFromTopDown gives its pixels, packed B G R, top-down.
std::vector<BYTE> IndexedColours(const std::vector<std::uint8_t>& file, int width, int height) {
  // The BMP file header keeps the pixel data's offset at bytes 10 and 11; only these two low bytes
  // are read.
  const size_t offset = file[10] | file[11] << 8;
  // Each 8-bit row is padded to a multiple of 4 bytes: width 97 gives 100.
  const size_t rowSize = (static_cast<size_t>(width) + 3) & ~size_t{3};
  std::vector<BYTE> out;
  // BMP rows are stored bottom-up, so reading from the last stored row first gives top-down order.
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      // Each byte is a palette index, and the palette is taken to start right after the 54 bytes
      // of headers, 4 bytes per entry, of which the first 3 are copied.
      const size_t entry =
          54 + 4 * size_t{file[offset + static_cast<size_t>(y) * rowSize + static_cast<size_t>(x)]};
      out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(entry),
                 file.begin() + static_cast<std::ptrdiff_t>(entry + 3));
    }
  return out;
}

// Pictures of known colour counts, and the saving tests' pattern, of tens of thousands.
void Paint(const std::string& kind, int x, int y, BYTE* bgr) {
  if (kind == "256 colours") {
    // With width 97 and height 61, x + 13y runs past 255, so every index 0 to 255 appears, each
    // with its own blue byte; x=3, y=2 gives i=29 and B, G, R = 29, 226, 49 (29*37 = 1073,
    // truncated to 49).
    const int i = (x + 13 * y) % 256;
    bgr[0] = static_cast<BYTE>(i);
    bgr[1] = static_cast<BYTE>(255 - i);
    bgr[2] = static_cast<BYTE>(i * 37);
  } else if (kind == "7 colours") {
    static const BYTE colours[7][3] = {{0, 0, 0},    {255, 255, 255}, {216, 233, 236}, {227, 84, 0},
                                       {116, 60, 0}, {25, 26, 26},    {128, 128, 129}};
    // The colour changes every 3 columns and every 2 rows: x=7, y=5 gives (2 + 2) % 7 = 4, the
    // colour {116, 60, 0}.
    const BYTE* c = colours[(x / 3 + y / 2) % 7];
    bgr[0] = c[0];
    bgr[1] = c[1];
    bgr[2] = c[2];
  } else if (kind == "one colour") {
    bgr[0] = 10;
    bgr[1] = 200;
    bgr[2] = 30;
  } else {
    bgr[0] = static_cast<BYTE>(x * 7 + y);
    bgr[1] = static_cast<BYTE>(y * 5);
    bgr[2] = static_cast<BYTE>((x ^ y) * 3);
  }
}

TEST(GifSave, TheFileHoldsThePaletteOfTheSaveExactlyForAtMost256Colours) {
  struct Case {
    const char* kind;
    int width, height;
    bool exact;
  };
  // exact is true where the picture has at most 256 colours, so only the pattern may come back
  // changed by the GIF's palette.
  const Case cases[] = {{"256 colours", 97, 61, true},
                        {"7 colours", 250, 150, true},
                        {"one colour", 5, 3, true},
                        {"pattern", 250, 150, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    HBITMAP bitmap = kit::NewBitmap(c.width, c.height);
    ASSERT_TRUE(bitmap);
    BYTE* bits = kit::BitmapBits(bitmap);
    const std::size_t stride = kit::BitmapStride(c.width);
    std::vector<BYTE> picture;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // picture is packed without row padding, in the same order and layout as Decoded.bgr, so
        // the two can be compared byte for byte.
        Paint(c.kind, x, y, bits + y * stride + 3 * x);
        picture.insert(picture.end(), bits + y * stride + 3 * x, bits + y * stride + 3 * x + 3);
      }
    const std::string path = "gif-test.gif";
    ASSERT_TRUE(kit::SaveBitmap(bitmap, path, 2));
    const auto file = ReadBytes(path);
    // A GIF's header and logical screen descriptor take 13 bytes, so a valid file must be longer
    // than that.
    ASSERT_GT(file.size(), 13u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "GIF8");
    EXPECT_EQ(file.back(), 0x3B);  // the trailer
    const Decoded decoded = DecodeFile(path);
    // The file is removed before the assertions that follow, so that a failing one does not leave
    // it behind.
    std::remove(path.c_str());
    ASSERT_STREQ(decoded.failed, "");
    ASSERT_EQ(decoded.width, static_cast<UINT>(c.width));
    ASSERT_EQ(decoded.height, static_cast<UINT>(c.height));
    // The indexed BMP gives the colours the save is expected to hand over, and the decoded GIF
    // must match them in every case.
    const std::vector<BYTE> shown = IndexedColours(
        core::IndexedBmpFromTopDown(bits, c.width, c.height, stride), c.width, c.height);
    EXPECT_TRUE(decoded.bgr == shown);
    // For the pattern this requires a difference, which shows the colours really were reduced.
    EXPECT_EQ(decoded.bgr == picture, c.exact);
    kit::FreeBitmap(bitmap);
  }
}

}  // namespace
