/*
 * Builds the owner-drawn menus' colour table from three base colours. It reads the whole table
 * from core::MenuColors and overwrites the entries listed below with the base colours and with
 * fixed black, white, grey, separator and frame colours. It then writes the whole table back, so
 * any entry not set here keeps the value that was read.
 */
#include "util/menu_theme.h"

void SETMENUTHEMES(const std::vector<core::ColorNumber>& baseColors) {
  using T = core::MenuColorTable;
  // Any base colours after the third are ignored.
  if (baseColors.size() < 3) return;  // the working array is written back only when complete
  const core::ColorNumber light = baseColors[0];
  const core::ColorNumber dark = baseColors[1];
  const core::ColorNumber selected = baseColors[2];
  const core::ColorNumber black = core::RgbNumber(0, 0, 0);
  const core::ColorNumber white = core::RgbNumber(255, 255, 255);
  const core::ColorNumber grey = core::RgbNumber(164, 164, 164);
  const core::ColorNumber frame = core::RgbNumber(10, 36, 106);

  std::vector<core::ColorNumber> table = core::MenuColors().Read();
  // Entries are numbered from 1, so entry e is table[e - 1]; for example, entry 1 is table[0].
  auto set = [&table](T::Entry e, core::ColorNumber c) { table[e - 1] = c; };
  set(T::BarBackTop, light);
  set(T::BarBackBottom, dark);
  set(T::BarText, black);
  set(T::BarTextSelected, white);
  set(T::BarTextDisabled, grey);
  set(T::BarSelectedTop, selected);
  set(T::BarSelectedBottom, selected);
  set(T::ItemText, black);
  set(T::ItemTextSelected, white);
  set(T::ItemTextDisabled, grey);
  set(T::ItemBackLeft, light);
  set(T::ItemBackRight, dark);
  set(T::ItemSelectedTop, selected);
  set(T::ItemSelectedBottom, selected);
  set(T::ItemDisabledLeft, light);
  set(T::ItemDisabledRight, dark);
  set(T::BandLeft, dark);
  set(T::BandRight, light);
  set(T::SeparatorLine, core::RgbNumber(168, 169, 163));
  set(T::SeparatorLine2, white);
  set(T::ItemSelectedFrame, frame);
  set(T::BarFrameA, frame);
  set(T::Unused23, frame);
  set(T::BarFrameB, frame);
  // The entries not touched here go back as they were read.
  core::MenuColors().Write(table);
}
