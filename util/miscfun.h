// The utility library's text, identifier, table and volume operations.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bin_mask.h"
#include "core/russian_case.h"
#include "util/local_clock.h"

// ---- text and identifiers ---------------------------------------------------------------------

// Texts are byte strings (code page 1251) and may hold any byte.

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

// The prefix and ten digits from the system's local clock: year's last digit, day of the year,
// tenths of a second since midnight.
inline std::string CREATEID(const std::string& prefix) {
  return core::CreateId(prefix, miscfun::SystemLocalClock());
}

// ---- tables and volumes ----------------------------------------------------------------------

// Locks every table of the list (aliases in the process's table store) as a whole, each try from
// the first alias; a failed lock releases every lock of the process and each failed try is
// followed by a pause of 100 ms that handles no messages. After the last failed try the stop box
// and false, with no lock held. The locks of a success stay held.
bool LOCKTABLE(const std::vector<std::string>& aliases, int tries = 5);

// The next identifier for the table: the number in "ID_" of its last record, deleted or not,
// plus 1, with leading zeros in `length` digits. Afterwards navigation skips deleted records.
// A number that does not fit in `length` digits is a program error.
std::string IDONLAST(const std::string& alias, int length);

// The volume's serial number, or no value when its information cannot be read.
std::optional<std::int32_t> GETSERDISK(const std::string& rootPath);

// Reads a volume's label, serial number, maximum file-name component length, file system flags
// and file system name (numbers as signed 32-bit values) into the results given, and only when
// it succeeds. No root path means the root of the current directory.
bool GETVOLUMEINFORMATION(const std::optional<std::string>& rootPath = std::nullopt,
                          std::string* label = nullptr, std::int32_t* serial = nullptr,
                          std::int32_t* maxComponentLength = nullptr, std::int32_t* flags = nullptr,
                          std::string* fileSystemName = nullptr);

// The system's drive-type code, 0 to 6, of a root path (none: the current directory's root).
int GETDRIVETYPE(const std::optional<std::string>& rootPath = std::nullopt);
