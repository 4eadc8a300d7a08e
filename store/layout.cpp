// Encoding and checking of the table file layout described in layout.h.
#include "store/layout.h"

#include <algorithm>

namespace store {
namespace {

constexpr char kMagic[4] = {'Z', 'V', 't', 's'};
constexpr unsigned kVersion = 1;
// The field count, a name length and a width each take one header byte, so these limits fit it and
// ParseHeader need not check a width against kMaxWidth.
constexpr std::size_t kMaxFields = 64;
constexpr std::size_t kMaxNameLength = 32;
constexpr int kMaxWidth = 255;

unsigned char Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool ValidName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength &&
         std::all_of(name.begin(), name.end(), IsNameChar);
}

// Whether the bytes are well-formed UTF-8: every sequence complete, none in a longer form than
// needed, no surrogate and nothing past U+10FFFF.
bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = Byte(text, i);
    // A byte below 0x80 is a whole character by itself.
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The length that the lead byte announces, and the range its second byte must fall in.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // Leads 0xC0 and 0xC1 are left out: their two bytes could only spell a character below 0x80,
    // which one byte already holds.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // After 0xE0 a second byte below 0xA0 would spell a character that fits in two bytes; after
      // 0xED one above 0x9F would spell a surrogate.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      // After 0xF0 a second byte below 0x90 would spell a character that fits in three bytes;
      // after 0xF4 one above 0x8F would go past U+10FFFF.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    if (Byte(text, i + 1) < low || Byte(text, i + 1) > high) return false;
    // The later bytes need only be of the form 10xxxxxx: E2 82 AC passes, as 0x82 lies in 0x80 to
    // 0xBF and 0xAC & 0xC0 == 0x80.
    for (std::size_t k = 2; k < length; ++k)
      if ((Byte(text, i + k) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

[[noreturn]] void Damaged(const std::string& what, const std::string& why) {
  throw Error(what + " is not a valid table: " + why);
}

}  // namespace

// Equal lengths come first: Lower maps one byte to one byte, so names of different sizes never
// match.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// The first match wins; EncodeHeader and ParseHeader refuse duplicates regardless of case, so a
// layout they made has at most one match.
std::size_t Layout::FieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (SameName(fields[i].name, name)) return i;
  throw Error("The table has no field \"" + std::string(name) + "\"");
}

std::uint32_t Layout::FieldOffset(std::size_t index) const {
  // Starts past the state byte: with widths 10, 20 and 5, field 2 starts at 1 + 10 + 20 = 31.
  std::uint32_t offset = 1;
  for (std::size_t i = 0; i < index; ++i) offset += static_cast<std::uint32_t>(fields[i].width);
  return offset;
}

std::uint64_t Layout::RecordCount(std::uint64_t fileSize) const {
  if (fileSize < headerSize) throw Error("The table file is shorter than its header");
  // Integer division counts out a partial last record: with H 30, R 36 and a file of 112 bytes,
  // (112 - 30) / 36 = 2.
  return (fileSize - headerSize) / recordSize;
}

std::string EncodeHeader(const std::vector<Field>& fields) {
  if (fields.empty() || fields.size() > kMaxFields)
    throw Error("A table needs 1 to " + std::to_string(kMaxFields) + " fields");
  std::string descriptors;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    if (!ValidName(f.name))
      throw Error("Field name \"" + f.name + "\" is not 1 to 32 ASCII letters, digits or _");
    if (f.width < 1 || f.width > kMaxWidth)
      throw Error("Field \"" + f.name + "\" needs a width of 1 to 255");
    for (std::size_t j = 0; j < i; ++j)
      if (SameName(fields[j].name, f.name)) throw Error("Field \"" + f.name + "\" is given twice");
    descriptors += static_cast<char>(f.width);
    descriptors += static_cast<char>(f.name.size());
    descriptors += f.name;
  }
  // For fields "id" and "name", the descriptors take 2 + 2 + 2 + 4 = 10 bytes and the size is 18;
  // the largest, 8 + 64 * 34 = 2184, fits the two size bytes.
  const std::size_t size = kPrefixSize + descriptors.size();
  std::string header(kMagic, sizeof kMagic);
  header += static_cast<char>(kVersion);
  header += static_cast<char>(fields.size());
  header += static_cast<char>(size & 0xFF);
  header += static_cast<char>(size >> 8);
  return header + descriptors;
}

std::uint64_t HeaderSizeFromPrefix(std::string_view prefix, const std::string& what) {
  // Only these kPrefixSize bytes are looked at, so a caller can read them first and then read
  // exactly the size returned.
  if (prefix.size() < kPrefixSize) Damaged(what, "it is shorter than a table header");
  if (prefix.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic))
    Damaged(what, "it does not start with a table's mark");
  if (Byte(prefix, 4) != kVersion)
    Damaged(what, "its layout version " + std::to_string(Byte(prefix, 4)) + " is not known");
  const std::size_t count = Byte(prefix, 5);
  if (count < 1 || count > kMaxFields) Damaged(what, "its field count is out of range");
  const std::size_t size = Byte(prefix, 6) | (std::size_t{Byte(prefix, 7)} << 8);
  // Each descriptor takes 3 to 34 bytes, 2 plus a name of 1 to 32, so two fields need a size of 14
  // to 76.
  if (size < kPrefixSize + 3 * count || size > kPrefixSize + (2 + kMaxNameLength) * count)
    Damaged(what, "its header size does not fit its field count");
  return size;
}

Layout ParseHeader(std::string_view header, const std::string& what) {
  Layout layout;
  layout.headerSize = HeaderSizeFromPrefix(header, what);
  if (header.size() < layout.headerSize) Damaged(what, "its header is truncated");
  const std::size_t count = Byte(header, 5);
  std::size_t at = kPrefixSize;
  layout.recordSize = 1;
  for (std::size_t i = 0; i < count; ++i) {
    if (at + 2 > layout.headerSize) Damaged(what, "its field descriptors are truncated");
    Field f;
    f.width = Byte(header, at);
    const std::size_t length = Byte(header, at + 1);
    at += 2;
    if (at + length > layout.headerSize) Damaged(what, "its field descriptors are truncated");
    f.name = std::string(header.substr(at, length));
    at += length;
    if (f.width < 1 || !ValidName(f.name)) Damaged(what, "field " + std::to_string(i + 1) + " is damaged");
    // A second field of the same name could never be read: names are found without regard to case.
    for (const Field& before : layout.fields)
      if (SameName(before.name, f.name)) Damaged(what, "field \"" + f.name + "\" is given twice");
    layout.recordSize += static_cast<std::uint32_t>(f.width);
    layout.fields.push_back(std::move(f));
  }
  // Every byte up to the header size must belong to a descriptor, so the first record starts
  // exactly where the fields end.
  if (at != layout.headerSize) Damaged(what, "its header size disagrees with its fields");
  return layout;
}

std::string EncodeRecord(const Layout& layout, const std::vector<std::string>& values,
                         bool deleted) {
  // Fewer values than fields are allowed: the rest stay all zero bytes, which decode as empty
  // text.
  if (values.size() > layout.fields.size())
    throw Error("A record of " + std::to_string(values.size()) + " values for a table of " +
                std::to_string(layout.fields.size()) + " fields");
  std::string record(layout.recordSize, '\0');
  record[0] = deleted ? '\1' : '\0';
  std::size_t at = 1;
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const Field& f = layout.fields[i];
    if (i < values.size()) {
      const std::string& v = values[i];
      if (v.find('\0') != std::string::npos)
        throw Error("A value for field \"" + f.name + "\" holds a zero byte");
      if (!ValidUtf8(v)) throw Error("A value for field \"" + f.name + "\" is not UTF-8 text");
      // Widths count bytes, not characters: a three-byte character in a field of width 2 is
      // refused.
      if (v.size() > static_cast<std::size_t>(f.width))
        throw Error("\"" + v + "\" is longer than field \"" + f.name + "\" (" +
                    std::to_string(f.width) + " bytes)");
      record.replace(at, v.size(), v);
    }
    at += static_cast<std::size_t>(f.width);
  }
  return record;
}

bool DecodeDeleted(char state, const std::string& what) {
  if (state != '\0' && state != '\1') Damaged(what, "a record has an unknown state byte");
  return state == '\1';
}

std::string DecodeField(const Layout& layout, std::string_view record, std::size_t index,
                        const std::string& what) {
  const Field& f = layout.fields[index];
  std::string_view value =
      record.substr(layout.FieldOffset(index), static_cast<std::size_t>(f.width));
  // The value ends at its first zero byte, or fills the field when there is none: width 5 holding
  // "ab" then three zeros gives an end of 2.
  const std::size_t end = std::min(value.find('\0'), value.size());
  // Anything but zero after that point, as in "ab", zero, "c", zero, is refused, since
  // EncodeRecord never writes it; this keeps one encoding per value.
  if (value.find_first_not_of('\0', end) != std::string_view::npos)
    Damaged(what, "a value of field \"" + f.name + "\" has bytes after its zero padding");
  value = value.substr(0, end);
  if (!ValidUtf8(value)) Damaged(what, "a value of field \"" + f.name + "\" is not UTF-8 text");
  return std::string(value);
}

}  // namespace store
