// An adaptive palette for a picture of many colours: Wu's colour quantiser, which cuts the colour
// space into boxes so that the pixels' summed squared distance from their box's mean stays small,
// and gives each box's mean as an entry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

// At most maxColours entries (1..256), 0x00RRGGBB, for the pixels of rows given top-down (B G R a
// pixel, stride bytes apart). Fewer entries when the picture's colours fill fewer boxes; none
// for an empty picture.
std::vector<std::uint32_t> QuantisedPalette(const std::uint8_t* topDownRows, int width, int height,
                                            std::size_t stride, int maxColours);

}  // namespace core
