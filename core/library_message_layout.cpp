// Library message window layout.
#include "core/library_message_layout.h"

#include <algorithm>

namespace core {

namespace {
constexpr int kLineHeight = 20;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 30;
}  // namespace

// Width is the measured width plus 60, but at least 300: 200 gives 300 and 400 gives 460. Height
// is 20 a line plus 100 with a title, or 80 without, so 3 titled lines give 160.
LibraryMessageSize SizeLibraryMessage(int lines, int measuredWidth, bool titled) {
  return {std::max(300, measuredWidth + 60), (titled ? 100 : 80) + kLineHeight * lines};
}

LibraryMessagePlaces PlaceLibraryMessage(LibraryMessageStyle style, bool titled, int lines,
                                         int windowWidth, int clientWidth, int clientHeight,
                                         MessageButtons buttons) {
  LibraryMessagePlaces places;
  // The TitleBar style puts the label at 15 whether or not there is a title; otherwise it goes at
  // 40 with a title and 20 without.
  const int top = style == LibraryMessageStyle::TitleBar ? 15 : titled ? 40 : 20;
  places.label = {5, top, clientWidth - 10, kLineHeight * lines};
  // Half the width keeps its fraction until the offset is added: (W - 120) / 2 is W / 2 - 60
  // with the fraction of the sum dropped.
  const int buttonTop = clientHeight - 40;
  const auto at = [&](int twiceOffset) {
    return Rect{(windowWidth + twiceOffset) / 2, buttonTop, kButtonWidth, kButtonHeight};
  };
  switch (buttons) {
    case MessageButtons::Ok:
      places.buttons = {at(-120)};
      break;
    case MessageButtons::Pair:
      // For a 400-wide window this gives x = 75 and x = 205, so the two 120-wide buttons have a
      // 10-pixel gap and sit centred.
      places.buttons = {at(-250), at(10)};
      break;
    case MessageButtons::None:
      break;
  }
  return places;
}

Rgb LibraryButtonColour(Rgb hover) {
  // Floored at 0, so a component of 10 becomes 0 rather than going negative.
  const auto less = [](int c) { return std::max(0, c - 16); };
  return {less(hover.r), less(hover.g), less(hover.b)};
}

}  // namespace core
