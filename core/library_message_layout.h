// Layout of the utility library's message window, in its title-bar and framed styles: the width
// from the measured pixel width of the longest line, 20 pixels a line, the title's room, and the
// 120 x 30 buttons near the bottom, placed from the whole window's width.
#pragma once
#include <vector>

#include "core/color.h"
#include "core/message_layout.h"

namespace core {

enum class LibraryMessageStyle { TitleBar = 0, Framed = 1 };

struct LibraryMessageSize {
  int width, height;  // the whole window
};
// measuredWidth: the longest line's width in pixels; titled: a title is given (an empty one too).
LibraryMessageSize SizeLibraryMessage(int lines, int measuredWidth, bool titled);

struct LibraryMessagePlaces {
  Rect label;
  std::vector<Rect> buttons;  // left to right
};
// Where the label and the buttons go, once the window exists and its client size is known.
LibraryMessagePlaces PlaceLibraryMessage(LibraryMessageStyle style, bool titled, int lines,
                                         int windowWidth, int clientWidth, int clientHeight,
                                         MessageButtons buttons);

// The buttons' resting colour: the hover colour with 16 taken from each component.
Rgb LibraryButtonColour(Rgb hover);

}  // namespace core
