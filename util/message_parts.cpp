// The label and buttons of a message window, and the result they give.
#include "util/message_parts.h"

namespace funwin {

// With no captions the result is Ok; {"Да", "Нет"} gives Pair; {"Да"}, or an empty list, gives
// None.
core::MessageButtons MessageButtonsOf(const Captions& captions) {
  return !captions                ? core::MessageButtons::Ok
         : captions->size() == 2 ? core::MessageButtons::Pair
                                 : core::MessageButtons::None;
}

std::shared_ptr<int> DefineMessageControls(const std::string& text, const core::Rect& labelAt,
                                           const Captions& captions,
                                           const std::vector<core::Rect>& buttonsAt,
                                           const kit::ButtonSpec& look) {
  // The result starts at 2, so Ok, None and any close other than by But1 of a pair all give 2. The
  // shared pointer keeps the int alive for the button actions after this call returns.
  auto result = std::make_shared<int>(2);  // shared with the buttons' actions
  kit::LabelSpec label;
  label.name = "lblMess";
  label.x = labelAt.x;
  label.y = labelAt.y;
  label.width = labelAt.width;
  label.height = labelAt.height;
  label.text = text;
  label.transparent = true;
  label.centre = true;
  kit::DefineLabel(label);

  // Each button copies look, so the focus colours set by the caller reach every button.
  auto button = [&](const char* name, const core::Rect& at, const std::string& caption,
                    kit::Action action) {
    kit::ButtonSpec b = look;
    b.name = name;
    b.x = at.x;
    b.y = at.y;
    b.width = at.width;
    b.height = at.height;
    b.caption = caption;
    b.onClick = std::move(action);
    kit::DefineButton(b);
  };
  switch (MessageButtonsOf(captions)) {
    case core::MessageButtons::Ok:
      // The Ok button leaves the result at 2.
      button("But1", buttonsAt.at(0), "Ok", [] { kit::Release("WinMsg"); });
      break;
    case core::MessageButtons::Pair:
      // at() throws if the layout gave fewer button places than there are buttons.
      button("But1", buttonsAt.at(0), (*captions)[0], [result] {
        *result = 1;
        kit::Release("WinMsg");
      });
      button("But2", buttonsAt.at(1), (*captions)[1], [result] {
        *result = 2;
        kit::Release("WinMsg");
      });
      break;
    case core::MessageButtons::None:
      // With no button, the window closes only by other means, such as the Esc key that MSGMY
      // enables for this case.
      break;
  }
  return result;
}

}  // namespace funwin
