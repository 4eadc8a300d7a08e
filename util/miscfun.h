// The utility library's miscellaneous functions.
#pragma once
#include <string>

#include "core/bin_mask.h"
#include "core/create_id.h"
#include "core/russian_case.h"

// Text and identifier helpers. Texts are byte strings (code page 1251) and may hold any byte.

// Russian letters of the text made upper-case (Ё and ё stay as they are).
inline std::string UPPERR(const std::string& text) { return core::UpperRussian(text); }

// Russian letters of the text made lower-case (Ё and ё stay as they are).
inline std::string LOWERR(const std::string& text) { return core::LowerRussian(text); }

// The data with every 0x1A replaced by for1A, then every 0x00 by for00; a missing text deletes.
inline std::string MASKBINDATA(const std::string& data, const std::string& for1A = {},
                               const std::string& for00 = {}) {
  return core::MaskBinData(data, for1A, for00);
}

// The data with every for1A put back as 0x1A, then every for00 as 0x00.
inline std::string UNMASKBINDATA(const std::string& data, const std::string& for1A,
                                 const std::string& for00) {
  return core::UnmaskBinData(data, for1A, for00);
}

// The prefix and ten digits from the local clock: year's last digit, day of the year, tenths of
// a second since midnight.
inline std::string CREATEID(const std::string& prefix) {
  return core::CreateId(prefix, core::LocalClock());
}
