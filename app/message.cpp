// The program's message window: a short text, "Ok" or two buttons, modal; returns the choice.
#include "app/app.h"
#include "core/message_layout.h"
#include "kit/kit.h"
#include "util/funwin.h"
#include "util/message_parts.h"

int MSGSCR(const std::string& text, const std::optional<std::vector<std::string>>& buttons,
           const std::string& parent) {
  // The size and the control places come from the text and the button captions before the window
  // is defined.
  const core::MessageLayout layout = core::LayoutMessage(text, funwin::MessageButtonsOf(buttons));
  // LMSG stays true until Activate returns, so LBLBOXSHOW leaves snapshot frames alone while focus
  // moves to and from this window.
  LMSG = true;

  kit::WindowSpec spec;
  spec.name = "WinMsg";
  spec.title = "";
  // Placed 5 pixels right of and below the parent window's position.
  spec.x = kit::Col(parent) + 5;
  spec.y = kit::Row(parent) + 5;
  spec.width = layout.width;
  spec.height = layout.height;
  spec.popup = true;
  spec.caption = spec.sysMenu = spec.minBox = spec.maxBox = spec.sizable = false;
  spec.modal = true;
  spec.backColor = {255, 255, 255};
  spec.font = kit::FontSpec{"Arial", 10};
  kit::DefineWindow(spec);

  kit::ButtonSpec look;
  look.backColor = {255, 255, 255};
  look.gradient = std::make_pair(BUTGRAD[0].from, BUTGRAD[0].to);
  const auto result =
      funwin::DefineMessageControls(text, layout.label, buttons, layout.buttons, look);
  constexpr core::Rgb kBlack{0, 0, 0};
  LBLBOX("lblW", 0, 0, kit::Height("WinMsg") - 2, kit::Width("WinMsg") - 2, 2, {kBlack, kBlack});
  kit::EndWindow();
  kit::SetFocus("WinMsg", "LblMess");
  kit::Activate("WinMsg");
  LMSG = false;
  // The choice is read only after Activate of the modal window has returned.
  return *result;
}
