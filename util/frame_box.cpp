// The frame box: thin edge labels along a window's inner edge, and an optional title bar.
#include "core/frame_box.h"
#include "kit/kit.h"
#include "util/funwin.h"

namespace {

// The close glyph rests in white and turns red while the mouse is over it.
constexpr core::Rgb kWhite{255, 255, 255};
constexpr core::Rgb kRed{255, 0, 0};

kit::FontSpec Font(const char* face, int points, bool bold) {
  kit::FontSpec f;
  f.face = face;
  f.points = points;
  f.bold = bold;
  return f;
}

// Name and geometry come straight from the layout entry; only the back colour is chosen by the
// caller.
kit::LabelSpec LabelAt(const core::FrameLabel& at, core::Rgb back) {
  kit::LabelSpec spec;
  spec.name = at.name;
  spec.x = at.x;
  spec.y = at.y;
  spec.width = at.width;
  spec.height = at.height;
  spec.backColor = back;
  return spec;
}

}  // namespace

void LBLBOX(const std::string& prefix, int top, int left, int bottom, int right, int thickness,
            const std::array<core::Rgb, 2>& colours, const std::optional<std::string>& caption,
            bool closeFlag, bool noDrag) {
  // core::FrameBoxLayout decides which labels exist from whether there is a caption and from the
  // close flag; this loop only styles each one by its role. Each label is defined in the window
  // being defined, so this must run before that window ends, as MSGMY does before EndWindow.
  for (const core::FrameLabel& at : core::FrameBoxLayout(prefix, top, left, bottom, right,
                                                         thickness, caption.has_value(),
                                                         closeFlag)) {
    // The First colour takes colours[0]; any other colour takes colours[1].
    kit::LabelSpec spec =
        LabelAt(at, at.colour == core::FrameColour::First ? colours[0] : colours[1]);
    switch (at.role) {
      case core::FrameLabel::Role::CloseGlyph:
        // The multiplication sign itself, so it looks the same on every system.
        spec.text = "\u00D7";
        spec.font = Font("Arial", 20, true);
        spec.textColor = kWhite;
        spec.centre = true;
        spec.tooltip = "Закрыть";
        // The action releases the window the event came from, not a fixed name, so the same box
        // closes whatever window it was laid in.
        spec.onClick = [] { kit::Release(kit::EventWindow()); };
        spec.onHover = [] { kit::SetFontColor(kit::EventWindow(), kit::EventControl(), kRed); };
        spec.onLeave = [] { kit::SetFontColor(kit::EventWindow(), kit::EventControl(), kWhite); };
        break;
      case core::FrameLabel::Role::CaptionBar:
        // The dereference relies on the layout being asked for a caption bar only when
        // caption.has_value() was passed to it.
        spec.text = *caption;
        spec.font = Font("Arial", 11, false);
        spec.textColor = kWhite;
        spec.centre = true;
        spec.vcentre = true;
        // It always takes the press; with noDrag the press does nothing at all.
        spec.onClick = noDrag ? kit::Action([] {}) : kit::Action([] { funwin::MOVEACTIVEWINDOW(); });
        break;
      case core::FrameLabel::Role::Line:
      // Lines and edges get only their place and colour.
      case core::FrameLabel::Role::Edge:
        break;
    }
    kit::DefineLabel(spec);
  }
}
