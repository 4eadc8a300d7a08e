// The AVX2 way of greying a row, which GrayscalePixels (core/pixels.cpp) takes where the
// processor has it. Not for use elsewhere.
#pragma once
#include <cstdint>

namespace core {

// Greys the first pixels of a row as GrayscalePixels does and gives how many it did; the rest,
// under ten, is left to the plain loop. keep + take is 100. Call it only where the processor
// has AVX2.
int GreyLeadAvx2(std::uint8_t* row, int width, unsigned keep, unsigned take);

}  // namespace core
