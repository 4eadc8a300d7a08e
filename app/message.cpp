// The program's message window: a short text, "Ok" or two buttons, modal; returns the choice.
#include <memory>

#include "app/app.h"
#include "core/message_layout.h"
#include "kit/kit.h"
#include "util/funwin.h"

int MSGSCR(const std::string& text, const std::optional<std::vector<std::string>>& buttons,
           const std::string& parent) {
  auto result = std::make_shared<int>(2);  // shared with the buttons, which outlive no call
  const core::MessageButtons kind = !buttons              ? core::MessageButtons::Ok
                                    : buttons->size() == 2 ? core::MessageButtons::Pair
                                                           : core::MessageButtons::None;
  const core::MessageLayout layout = core::LayoutMessage(text, kind);
  LMSG = true;

  kit::WindowSpec spec;
  spec.name = "WinMsg";
  spec.title = "";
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

  kit::LabelSpec label;
  label.name = "lblMess";
  label.x = layout.label.x;
  label.y = layout.label.y;
  label.width = layout.label.width;
  label.height = layout.label.height;
  label.text = text;
  label.transparent = true;
  label.centre = true;
  kit::DefineLabel(label);

  auto button = [&](const char* name, const core::Rect& at, const std::string& caption,
                    kit::Action action) {
    kit::ButtonSpec b;
    b.name = name;
    b.x = at.x;
    b.y = at.y;
    b.width = at.width;
    b.height = at.height;
    b.caption = caption;
    b.backColor = {255, 255, 255};
    b.gradient = std::make_pair(BUTGRAD[0].from, BUTGRAD[0].to);
    b.onClick = std::move(action);
    kit::DefineButton(b);
  };
  if (kind == core::MessageButtons::Ok) {
    button("But1", layout.buttons[0], "Ok", [] { kit::Release("WinMsg"); });
  } else if (kind == core::MessageButtons::Pair) {
    button("But1", layout.buttons[0], (*buttons)[0], [result] {
      *result = 1;
      kit::Release("WinMsg");
    });
    button("But2", layout.buttons[1], (*buttons)[1], [result] {
      *result = 2;
      kit::Release("WinMsg");
    });
  }
  constexpr core::Rgb kBlack{0, 0, 0};
  LBLBOX("lblW", 0, 0, kit::Height("WinMsg") - 2, kit::Width("WinMsg") - 2, 2, {kBlack, kBlack});
  kit::EndWindow();
  kit::SetFocus("WinMsg", "LblMess");
  kit::Activate("WinMsg");
  LMSG = false;
  return *result;
}
