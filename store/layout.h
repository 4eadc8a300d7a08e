// The file layout of a table: one file per table, a header naming its fields, then its records.
//
// Every number is little-endian. A file is:
//
//   offset  size  meaning
//   0       4     the bytes "ZVts"
//   4       1     layout version, 1
//   5       1     field count F, 1 to 64
//   6       2     header size H: the offset of the first record
//   8       ...   F field descriptors, each: 1 byte width W (1 to 255), 1 byte name length L
//                 (1 to 32), then L bytes of name (ASCII letters, digits and "_")
//   H       ...   the records, each R = 1 + the sum of the widths bytes long, in the table's order
//
// A record is a state byte (0 live, 1 marked deleted) followed by each field's value in the
// order of the descriptors: UTF-8 text padded with zero bytes to the field's width. The number of
// records is not stored: it is the whole records in (file size - H) / R, so adding a record is
// one write at the end and a reader never sees a count that disagrees with the data. A remainder
// is a record still being written or what a writer that died in its write left behind: readers
// count it out, and the next record added is written over it. Record i starts at H + i * R, so
// any record is reached without reading the others.
//
// The whole-table lock is an exclusive operating-system lock on the one byte at offset 2^40
// (kLockOffset), far past any data, so that it stops other lockers while readers go on. Adding a
// record takes, for its one write only, an exclusive lock of its own on the next byte
// (kAppendLockOffset), whatever else the writer holds: two writers then never take the same end.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Bad input to the store: a file that is not a table or is damaged, an unknown alias or field, a
// value that does not fit.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Field {
  std::string name;
  int width = 0;
};

constexpr std::uint64_t kLockOffset = std::uint64_t{1} << 40;
constexpr std::uint64_t kAppendLockOffset = kLockOffset + 1;
constexpr std::size_t kPrefixSize = 8;  // magic, version, field count, header size

struct Layout {
  std::vector<Field> fields;
  std::uint64_t headerSize = 0;
  std::uint32_t recordSize = 0;

  // Index of a field by name, compared without regard to ASCII case; throws when absent.
  std::size_t FieldIndex(std::string_view name) const;
  // Offset of a field's value within a record.
  std::uint32_t FieldOffset(std::size_t index) const;
  std::uint64_t RecordOffset(std::uint64_t record) const { return headerSize + record * recordSize; }
  // Whole records in a file of that size; throws when the file is shorter than the header.
  std::uint64_t RecordCount(std::uint64_t fileSize) const;
};

// The header for a new table with these fields; throws when a field breaks the limits above.
std::string EncodeHeader(const std::vector<Field>& fields);
// The header size that the first kPrefixSize bytes of a file announce; throws when they are not
// a table's. `what` names the file in the messages.
std::uint64_t HeaderSizeFromPrefix(std::string_view prefix, const std::string& what);
// The layout from the whole header; throws when it is damaged, also when two fields have one name.
Layout ParseHeader(std::string_view header, const std::string& what);

// A record of the layout: values in field order, missing ones empty; throws when a value is too
// long for its field, holds a zero byte or is not UTF-8.
std::string EncodeRecord(const Layout& layout, const std::vector<std::string>& values,
                         bool deleted);
// Whether a record's state byte marks it deleted; throws on any other byte than 0 and 1.
bool DecodeDeleted(char state, const std::string& what);
// A field's text out of a whole record; throws when it is not UTF-8 or its padding holds
// anything but zero bytes. `what` names the file in the messages.
std::string DecodeField(const Layout& layout, std::string_view record, std::size_t index,
                        const std::string& what);

// Whether two names are the same without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace store
