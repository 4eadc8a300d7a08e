// Masking of 0x1A and 0x00 through one left-to-right replace-all.
#include "core/bin_mask.h"

namespace core {

namespace {

// The explicit length of 1 matters for the 0x00 view below: built from the literal alone, that
// view would stop at the 0x00 and be empty.
constexpr std::string_view kByte1A("\x1A", 1);
constexpr std::string_view kByte00("\0", 1);

}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement) {
  // Without this, an empty search is found at every position while from never moves, and the loop
  // never ends.
  if (search.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(search); at != std::string_view::npos;
       at = text.find(search, from)) {
    result.append(text.substr(from, at - from)).append(replacement);
    // Resuming behind the match means "aa" in "aaa" is replaced once, leaving the last byte as it
    // was.
    from = at + search.size();
  }
  result.append(text.substr(from));
  return result;
}

std::string MaskBinData(std::string_view data, std::string_view for1A, std::string_view for00) {
  return ReplaceAll(ReplaceAll(data, kByte1A, for1A), kByte00, for00);
}

std::string UnmaskBinData(std::string_view data, std::string_view for1A, std::string_view for00) {
  return ReplaceAll(ReplaceAll(data, for1A, kByte1A), for00, kByte00);
}

}  // namespace core
