// Message window layout.
#include "core/message_layout.h"

#include <algorithm>

namespace core {

namespace {

constexpr int kLineHeight = 20;
constexpr int kCharacterWidth = 9;
constexpr int kButtonWidth = 100;

// CR and LF each count as a break by themselves, so "\r\n" is two breaks, and the loop below skips
// both.
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// A UTF-8 character is one lead byte and the continuation bytes (10xxxxxx) after it.
int CodePoints(std::string::const_iterator begin, std::string::const_iterator end) {
  // Counts every byte except 10xxxxxx continuation bytes, so a two-byte "é" counts once.
  return static_cast<int>(std::count_if(
      begin, end, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

int CountCharacters(const std::string& utf8) { return CodePoints(utf8.begin(), utf8.end()); }

MessageLines SplitMessageLines(const std::string& text) {
  MessageLines lines;
  int longest = 0;
  // Each pass takes the text up to the next break, then skips the whole run of breaks after it.
  // For "a\r\n\r\nbc" that gives 2 lines, and the longest is "bc".
  for (auto it = text.begin(); it != text.end();) {
    const auto end = std::find_if(it, text.end(), IsLineBreak);
    if (end != it) {
      ++lines.count;
      // Strictly greater, so the first of equally long lines is kept.
      if (const int length = CodePoints(it, end); length > longest) {
        longest = length;
        lines.longest.assign(it, end);
      }
    }
    it = std::find_if_not(end, text.end(), IsLineBreak);
  }
  return lines;
}

MessageLayout LayoutMessage(const std::string& text, MessageButtons buttons) {
  MessageLayout layout{};
  const MessageLines lines = SplitMessageLines(text);
  layout.lines = lines.count;
  const int longest = CountCharacters(lines.longest);
  layout.estimate = kCharacterWidth * longest;
  // 30 characters give an estimate of 270, which is widened to 320; 40 characters give 360, which
  // is kept.
  layout.width = layout.estimate < 300 ? 320 : layout.estimate;
  const int textHeight = kLineHeight * layout.lines;
  layout.height = textHeight + 50;
  layout.label = {0, 10, layout.width, textHeight};
  const int middle = layout.width / 2;
  // The label starts at 10, so the buttons sit 5 pixels below the text.
  const int buttonTop = 15 + textHeight;
  switch (buttons) {
    case MessageButtons::Ok:
      // Centred as one 100-wide button, 25 high.
      layout.buttons = {{middle - 50, buttonTop, kButtonWidth, 25}};
      break;
    case MessageButtons::Pair:
      // Two 100-wide buttons, 20 high, 10 apart around the middle: one spans middle - 105 to
      // middle - 5, the other middle + 5 to middle + 105.
      layout.buttons = {{middle - 105, buttonTop, kButtonWidth, 20},
                        {middle + 5, buttonTop, kButtonWidth, 20}};
      break;
    case MessageButtons::None:
      break;
  }
  return layout;
}

}  // namespace core
