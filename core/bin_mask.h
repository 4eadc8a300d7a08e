// Masking of the bytes 0x1A and 0x00 in a byte string by two texts, and the way back. Both
// directions handle 0x1A first. Unmasking gives the data back only when the two texts are not
// empty, the first holds no 0x00, and neither turns up where masking did not put it (two texts
// sharing no byte with each other or with the data, the first without 0x00, are safe).
#pragma once
#include <string>
#include <string_view>

namespace core {

// Every occurrence of search, scanned from the left, replaced by replacement; the scan goes on
// behind each replaced occurrence, so occurrences never overlap and replacements are never
// scanned again. An empty search text changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement);

// Every 0x1A replaced by for1A, then every 0x00 (those that for1A brought in too) by for00.
std::string MaskBinData(std::string_view data, std::string_view for1A, std::string_view for00);

// Every for1A replaced by 0x1A, then every for00 by 0x00.
std::string UnmaskBinData(std::string_view data, std::string_view for1A, std::string_view for00);

}  // namespace core
