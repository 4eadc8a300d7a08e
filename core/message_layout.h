// Layout of the small modal message window, worked out from its text alone: one label row of 20
// pixels a line, 9 pixels a character, and the buttons under the text. The caller draws the
// window's frame itself.
#pragma once
#include <string>
#include <vector>

namespace core {

struct Rect {
  int x, y, width, height;
  bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

enum class MessageButtons { Ok, Pair, None };

// The non-empty lines of a message text: cut at every CR and every LF, so runs of line breaks,
// and breaks at either end, add no line.
struct MessageLines {
  int count = 0;
  std::string longest;  // the one with the most characters; the first of equal ones
};
MessageLines SplitMessageLines(const std::string& text);

struct MessageLayout {
  int lines;     // lines with at least one character
  int estimate;  // 9 pixels for each character of the longest line
  int width;     // the estimate, but never under 300 (320 when less)
  int height;
  Rect label;
  std::vector<Rect> buttons;  // left to right
};

// Lines are split at CR and at LF, and empty lines are not counted, so "\r\n", doubled line
// breaks and breaks at either end add no line.
MessageLayout LayoutMessage(const std::string& text, MessageButtons buttons);

// Characters of a UTF-8 text, as code points: a Cyrillic letter counts once, as it did when the
// program kept its texts one byte a character in code page 1251.
int CountCharacters(const std::string& utf8);

}  // namespace core
