/*
 * Keeps the menu colour table as a fixed array of 28 numbers, filled with light-grey defaults when
 * built. Read copies the entries out and Write replaces them. MenuColors hands out one
 * function-local static table, built on its first call, which every caller shares.
 */
#include "core/menu_colors.h"

#include <algorithm>

namespace core {

// Until the program sets its theme, menus look like plain system menus in light grey.
MenuColorTable::MenuColorTable()
    : entries_{
          RgbNumber(240, 240, 240), RgbNumber(240, 240, 240), RgbNumber(0, 0, 0),
          RgbNumber(255, 255, 255), RgbNumber(164, 164, 164), RgbNumber(0, 120, 215),
          RgbNumber(0, 120, 215), RgbNumber(0, 0, 0), RgbNumber(255, 255, 255),
          RgbNumber(164, 164, 164), RgbNumber(240, 240, 240), RgbNumber(240, 240, 240),
          RgbNumber(0, 120, 215), RgbNumber(0, 120, 215), RgbNumber(240, 240, 240),
          RgbNumber(240, 240, 240), RgbNumber(230, 230, 230), RgbNumber(230, 230, 230),
          RgbNumber(168, 169, 163), RgbNumber(255, 255, 255), RgbNumber(10, 36, 106),
          RgbNumber(10, 36, 106), RgbNumber(10, 36, 106), RgbNumber(10, 36, 106),
          RgbNumber(0, 0, 0), RgbNumber(255, 255, 255), RgbNumber(128, 128, 128),
          RgbNumber(164, 164, 164)} {}

std::vector<ColorNumber> MenuColorTable::Read() const {
  // Returns a copy, so a caller's changes to it reach the table only through Write.
  return std::vector<ColorNumber>(std::begin(entries_), std::end(entries_));
}

void MenuColorTable::Write(const std::vector<ColorNumber>& colors) {
  // Fewer than 28 numbers leave the table untouched, and any numbers past the 28th are ignored.
  if (colors.size() < static_cast<size_t>(kEntries)) return;
  std::copy_n(colors.begin(), kEntries, entries_);
}

MenuColorTable& MenuColors() {
  static MenuColorTable table;
  return table;
}

}  // namespace core
