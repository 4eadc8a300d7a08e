// The palette a paletted picture file gets: the picture's own colours when it has few enough,
// so that the file is exact; else an adaptive palette made from the picture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

// 0x00RRGGBB, 1..256 entries. With at most 256 distinct colours, exactly those, in ascending
// order; with more, Wu's quantiser's palette. One black entry for an empty picture.
std::vector<std::uint32_t> PicturePalette(const std::uint8_t* topDownRows, int width, int height,
                                          std::size_t stride);

}  // namespace core
