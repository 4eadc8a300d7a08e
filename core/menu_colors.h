// The colour table of the owner-drawn menus: 28 colour numbers (COLORREF layout, 0x00BBGGRR),
// numbered 1 to 28. The menu painter reads it at every paint; it is only ever read or written
// whole.
#pragma once
#include <cstdint>
#include <vector>

namespace core {

using ColorNumber = std::uint32_t;

// Colour number from a red, green, blue triple.
constexpr ColorNumber RgbNumber(int r, int g, int b) {
  return static_cast<ColorNumber>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

class MenuColorTable {
 public:
  static constexpr int kEntries = 28;
  // Entry numbers the painter uses (1-based, as the table is numbered).
  enum Entry : int {
    BarBackTop = 1, BarBackBottom, BarText, BarTextSelected, BarTextDisabled,
    BarSelectedTop, BarSelectedBottom,
    ItemText, ItemTextSelected, ItemTextDisabled,
    ItemBackLeft, ItemBackRight, ItemSelectedTop, ItemSelectedBottom,
    ItemDisabledLeft, ItemDisabledRight, BandLeft, BandRight,
    SeparatorLine, SeparatorLine2, ItemSelectedFrame,
    BarFrameA, Unused23, BarFrameB,
    CheckTick, CheckFill, CheckBorder, CheckTickDisabled
  };

  MenuColorTable();
  // A new array of the 28 numbers in entry order.
  std::vector<ColorNumber> Read() const;
  // Elements 1 to 28 replace the entries when at least 28 are given; fewer change nothing.
  void Write(const std::vector<ColorNumber>& colors);
  ColorNumber operator[](Entry e) const { return entries_[e - 1]; }

 private:
  ColorNumber entries_[kEntries];
};

// The one table of the program.
MenuColorTable& MenuColors();

}  // namespace core
