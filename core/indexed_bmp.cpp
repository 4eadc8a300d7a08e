/*
 * Builds a whole 8-bit paletted BMP in memory from top-down 24-bit rows. The picture is
 * size-checked first, and its palette is built before any header, because the palette's length
 * sets where the rows start. The 24-bit headers from BmpHeaders are then patched, the palette is
 * appended, and every pixel is mapped through one NearestEntry, bottom row first.
 */
#include "core/indexed_bmp.h"

#include "core/bmp.h"
#include "core/nearest_entry.h"
#include "core/picture_palette.h"

namespace core {
namespace {

// Writes v little-endian over four bytes that already exist, so it only patches header fields and
// never appends.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> IndexedBmpFromTopDown(const std::uint8_t* topDownRows, int width,
                                                int height, std::size_t sourceStride) {
  if (!PictureSizeHolds(width, height, sourceStride)) return {};
  const std::vector<std::uint32_t> palette =
      PicturePalette(topDownRows, width, height, sourceStride);
  // The rows follow the headers and 4 bytes per palette entry, so 256 colours put them
  // kBmpHeadersSize + 1024 bytes in.
  const std::size_t offset = kBmpHeadersSize + 4 * palette.size();
  const auto sizes = CheckedBmpSizes(width, height, 8, offset);
  if (!sizes) return {};
  const auto rowSize = static_cast<std::size_t>(sizes->rowSize);
  const auto rows = static_cast<std::size_t>(height);
  // The 24-bit headers with the fields that differ for 8 bits a pixel.
  const auto headers = BmpHeaders(width, height);
  std::vector<std::uint8_t> file(headers.begin(), headers.end());
  Put32(file, 2, static_cast<std::uint32_t>(sizes->fileSize));  // file size
  Put32(file, 10, static_cast<std::uint32_t>(offset));          // rows start
  file[28] = 8;                                                 // bits a pixel
  Put32(file, 46, static_cast<std::uint32_t>(palette.size()));  // colours used
  file.reserve(static_cast<std::size_t>(sizes->fileSize));
  // Palette entries are 0x00RRGGBB, so the low byte is blue, and each entry is stored as B, G, R,
  // 0.
  for (std::uint32_t c : palette) {
    const std::uint8_t entry[4] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                   static_cast<std::uint8_t>(c >> 16), 0};
    file.insert(file.end(), entry, entry + 4);
  }
  // One finder for the whole picture, so its per-cell candidate lists and colour cache carry over
  // from pixel to pixel.
  NearestEntry nearest(palette);
  // Runs y from rows - 1 down to 0, writing the source's bottom row first.
  for (std::size_t y = rows; y-- > 0;) {
    const std::uint8_t* px = topDownRows + y * sourceStride;
    // The source is B G R, so the pixel is passed to Index as px[2], px[1], px[0].
    for (int x = 0; x < width; ++x, px += 3) file.push_back(nearest.Index(px[2], px[1], px[0]));
    // With rows padded to 4 bytes, a width of 5 gives rowSize 8 and three zero bytes.
    file.insert(file.end(), rowSize - static_cast<std::size_t>(width), std::uint8_t{0});
  }
  return file;
}

}  // namespace core
