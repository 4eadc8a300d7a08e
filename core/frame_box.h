// Layout of a frame box: the thin labels that draw a border round a window, and, for windows
// with a caption, the labels of their title bar. The caller makes one label for each entry, in
// the order given, and paints it in the colour named.
#pragma once
#include <string>
#include <vector>

namespace core {

enum class FrameColour { First, Second };

struct FrameLabel {
  std::string name;
  int x, y, width, height;
  FrameColour colour;
  enum class Role { CloseGlyph, CaptionBar, Line, Edge } role;
};

// With a caption: the close glyph "lblCls" (only with closeFlag), the caption bar "CapBox" and
// the line under it "Line1". Then always the four edges prefix+"1".."4": top, left, bottom,
// right. The top and left edges are in the first colour, the bottom and right in the second, and
// the right edge runs down over the bottom one so the corner is closed.
std::vector<FrameLabel> FrameBoxLayout(const std::string& prefix, int top, int left, int bottom,
                                       int right, int thickness, bool hasCaption, bool closeFlag);

}  // namespace core
