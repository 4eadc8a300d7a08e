// Lock retries and the next identifier, on any table store.
#include "util/table_helpers.h"

#include <stdexcept>

namespace miscfun {

// With tries of 0 or less no lock is tried: the box shows and false returns at once.
bool LockTables(const std::vector<std::string>& aliases, int tries, const LockSeams& seams) {
  for (int attempt = 1; attempt <= tries; ++attempt) {
    bool allLocked = true;
    for (const std::string& alias : aliases) {
      if (!seams.tryLock(alias)) {
        allLocked = false;
        // No partial set is held during the pause; the next try starts again from the first alias.
        seams.releaseAll();
        break;
      }
    }
    if (allLocked) return true;
    seams.pause();
  }
  seams.showBox(kLockBusyMessage);
  return false;
}

namespace {

// Adds one to a text of decimal digits.
std::string Increment(std::string digits) {
  // Nines turn to zeros until a digit can rise: 199 gives 200, and 99 runs out as 00, giving 100.
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

// Takes one from a text of decimal digits that is not 0, without leading zeros.
std::string Decrement(std::string digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '0') {
      --digits[i];
      break;
    }
    digits[i] = '9';
  }
  // Borrowing can leave a leading zero: 100 becomes 099, returned as 99.
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

}  // namespace

std::string NextIdentifier(const std::string& last, int length) {
  std::size_t at = last.find_first_not_of(' ');
  if (at == std::string::npos) at = last.size();
  bool negative = false;
  // Example: "  -3x" skips the blanks, notes the minus and keeps the digits 3; a blank text keeps
  // none and counts as 0.
  if (at < last.size() && (last[at] == '-' || last[at] == '+')) negative = last[at++] == '-';
  const std::size_t end = last.find_first_not_of("0123456789", at);
  std::string digits = last.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const std::size_t first = digits.find_first_not_of('0');
  digits = first == std::string::npos ? "0" : digits.substr(first);
  if (digits == "0") negative = false;

  std::string next = negative ? Decrement(digits) : Increment(digits);
  // -1 steps to 0, written unsigned; with length 4, -3 gives -002 and -1 gives 0000.
  if (negative && next == "0") negative = false;
  const std::size_t width = length > 0 ? static_cast<std::size_t>(length) : 0;
  const std::size_t sign = negative ? 1 : 0;
  // The minus takes one of the length's places; a length of 0 or less fits nothing and always
  // throws.
  if (next.size() + sign > width)
    throw std::length_error("The next identifier " + std::string(negative ? "-" : "") + next +
                            " does not fit in " + std::to_string(length) + " digits");
  return (negative ? "-" : "") + std::string(width - sign - next.size(), '0') + next;
}

std::string IdOnLast(store::Store& tables, const std::string& alias, int length) {
  // Deleted records are hidden afterwards, also when the store reports an error on the way.
  struct HiddenAfterwards {
    store::Store& tables;
    ~HiddenAfterwards() { tables.SetDeletedSeen(false); }
  };
  std::string last;
  {
    // Made before deleted records are shown, the guard hides them again even when the store throws
    // inside the block.
    HiddenAfterwards hidden{tables};
    tables.SetDeletedSeen(true);
    store::SelectedFor on(tables, alias);
    tables.GoBottom();
    last = tables.FieldText("ID_");
  }
  return NextIdentifier(last, length);
}

}  // namespace miscfun
