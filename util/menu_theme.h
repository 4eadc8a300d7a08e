// Colour theme of the owner-drawn menus, made from three base colours.
#pragma once
#include <vector>

#include "core/menu_colors.h"

// Rewrites entries 1 to 24 of the menu colour table from the base colours (light end of the item
// background, its other end, background of the highlighted item) and fixed colours; entries 25
// to 28 keep their values. Fewer than three base colours leave the table as it was.
void SETMENUTHEMES(const std::vector<core::ColorNumber>& baseColors);
