// The library's message box: modal, centred, sized from the measured longest line; solid buttons
// that lighten under the mouse or with the focus.
#include "core/library_message_layout.h"
#include "kit/kit.h"
#include "util/funwin.h"
#include "util/message_parts.h"
#include "util/shared_state.h"

int MSGMY(const std::optional<std::string>& cTitle, const std::string& cText,
          const std::optional<std::vector<std::string>>& aButtons,
          const std::optional<int>& nStyle) {
  const core::MessageLines lines = core::SplitMessageLines(cText);
  const bool titled = cTitle.has_value();
  const auto size =
      core::SizeLibraryMessage(lines.count, kit::TextWidth(lines.longest), titled);
  const core::Rgb hover = ACLR.at(0), back = ACLR.at(1), frame = ACLR.at(2);
  const core::Rgb resting = core::LibraryButtonColour(hover);
  const int style = nStyle.value_or(1);
  const core::MessageButtons kind = funwin::MessageButtonsOf(aButtons);

  kit::WindowSpec spec;
  spec.name = "WinMsg";
  spec.width = size.width;
  spec.height = size.height;
  spec.popup = true;
  spec.sysMenu = spec.minBox = spec.maxBox = spec.sizable = false;
  spec.modal = true;
  spec.font = kit::FontSpec{"Arial", 11};
  // A box without a button of its own still closes: Esc, or the system's close command (Alt+F4).
  spec.closeOnEscape = kind == core::MessageButtons::None;
  if (style == 0) {
    if (!cTitle) throw kit::Error("The title-bar message box is called without a title");
    spec.title = "   " + *cTitle;
    spec.caption = true;
    spec.backColor = {255, 255, 255};
    kit::DefineWindow(spec);
  } else if (style == 1) {
    spec.caption = false;
    spec.backColor = back;
    kit::DefineWindow(spec);
  }
  // Any other style has defined no window, so the label below is refused by the kit.
  const auto framed =
      style == 0 ? core::LibraryMessageStyle::TitleBar : core::LibraryMessageStyle::Framed;
  const bool inWindow = kit::IsDefined("WinMsg");
  const auto places = core::PlaceLibraryMessage(
      framed, titled, lines.count, size.width, inWindow ? kit::ClientWidth("WinMsg") : 0,
      inWindow ? kit::ClientHeight("WinMsg") : 0, kind);

  kit::ButtonSpec look;
  look.backColor = resting;
  look.onGotFocus = [hover] {
    kit::SetBackColor(kit::EventWindow(), kit::EventControl(), hover);
  };
  look.onLostFocus = [resting] {
    kit::SetBackColor(kit::EventWindow(), kit::EventControl(), resting);
  };
  const auto result =
      funwin::DefineMessageControls(cText, places.label, aButtons, places.buttons, look);
  if (framed == core::LibraryMessageStyle::Framed)
    LBLBOX("lblW", 0, 0, size.height - 2, size.width - 2, 2, {frame, frame}, cTitle);
  kit::EndWindow();
  kit::SetFocus("WinMsg", "lblMess");
  kit::CentreOnScreen("WinMsg");
  kit::Activate("WinMsg");
  return *result;
}
