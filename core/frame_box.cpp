// Frame box layout.
#include "core/frame_box.h"

namespace core {

namespace {

// Width of the close glyph at the right end of the title bar; the caption bar stops short of it.
constexpr int kCloseWidth = 30;

}  // namespace

std::vector<FrameLabel> FrameBoxLayout(const std::string& prefix, int top, int left, int bottom,
                                       int right, int thickness, bool hasCaption, bool closeFlag) {
  using Role = FrameLabel::Role;
  const int across = right - left;
  const int down = bottom - top;
  std::vector<FrameLabel> labels;
  if (hasCaption) {
    if (closeFlag) {
      // Taller than the bar and starting above the window, so it ends where the bar ends.
      labels.push_back({"lblCls", right - kCloseWidth, -8, kCloseWidth, 34, FrameColour::First,
                        Role::CloseGlyph});
    }
    labels.push_back({"CapBox", 0, 1, closeFlag ? across - kCloseWidth : across, 25,
                      FrameColour::First, Role::CaptionBar});
    labels.push_back({"Line1", 0, 27, across, 1, FrameColour::First, Role::Line});
  }
  labels.push_back({prefix + "1", left, top, across, thickness, FrameColour::First, Role::Edge});
  labels.push_back({prefix + "2", left, top, thickness, down, FrameColour::First, Role::Edge});
  labels.push_back(
      {prefix + "3", left, bottom, across, thickness, FrameColour::Second, Role::Edge});
  labels.push_back(
      {prefix + "4", right, top, thickness, down + thickness, FrameColour::Second, Role::Edge});
  return labels;
}

}  // namespace core
