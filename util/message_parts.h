// What the program's two message windows share: the window name "WinMsg", the text label
// "lblMess", the buttons "But1" ("Ok", or the first of two captions) and "But2", and the result
// rule: 1 only when the first of two buttons closed the window, otherwise 2.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/message_layout.h"
#include "kit/kit.h"

namespace funwin {

using Captions = std::optional<std::vector<std::string>>;

// No captions: one "Ok" button; exactly two: a pair; any other number: no button.
core::MessageButtons MessageButtonsOf(const Captions& captions);

// Defines the label and the buttons in "WinMsg", which is being defined. The label is
// transparent, centred, in the window's font; each button is `look` with its name, place,
// caption and action. The result stays 2 until the first of two buttons sets it to 1.
std::shared_ptr<int> DefineMessageControls(const std::string& text, const core::Rect& labelAt,
                                           const Captions& captions,
                                           const std::vector<core::Rect>& buttonsAt,
                                           const kit::ButtonSpec& look);

}  // namespace funwin
