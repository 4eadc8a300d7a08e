// Start-up: single instance, system setting, application state, pictures folder, menu look and
// font, the main window, then the zone window, whose loop runs until the program ends.
#include <windows.h>

#include "app/app.h"
#include "core/zone_place.h"
#include "kit/kit.h"
#include "kit/text.h"
#include "util/menu_theme.h"

namespace {

void DefineMainWindow() {
  kit::WindowSpec spec;
  spec.name = "WinSpl";
  spec.title = CNAMEAPP;
  spec.x = 0;
  spec.y = 0;
  spec.width = 1;
  spec.height = 1;
  spec.main = true;
  spec.popup = false;
  spec.caption = true;
  spec.sysMenu = true;
  spec.minBox = false;
  spec.maxBox = true;
  spec.sizable = false;
  spec.icon = "MAIN";
  kit::DefineWindow(spec);
  kit::EndWindow();
}

// On a screen too small for the zone's first place the zone would start partly or wholly out of
// reach; it starts moved in instead, with its size kept, and the record says where.
void MoveZoneStartIntoWorkArea() {
  const RECT work = kit::WorkArea();
  const core::Place place = core::MovedInto(AZONARCHW[1], AZONARCHW[0], AZONARCHW[3], AZONARCHW[2],
                                            {work.left, work.top, work.right, work.bottom});
  AZONARCHW[0] = place.top;
  AZONARCHW[1] = place.left;
}

}  // namespace

void MAIN() {
  kit::SetOwnerDrawnMenus(true);
  if (kit::AnotherInstanceRunning()) {
    kit::StopBox("Program Already Running", "Stop");
    ExitProcess(0);
  }
  kit::SetSizingBorderWidth(1);
  SETAPPSTATE(kit::WorkingFolder());
  CreateDirectoryW(kit::Wide(PATHAREA).c_str(), nullptr);
  SETMENUTHEMES({16777215, 11969700, 9724000});
  kit::SetMenuLook({/*imageFrame=*/true, /*singleSeparator=*/true, /*selectionBar=*/1});
  kit::FontSpec menuFont;
  menuFont.face = "Arial";
  menuFont.points = 10;
  FONT0 = kit::DefineFont("font_0", menuFont);
  DefineMainWindow();
  kit::Activate("WinSpl", /*wait=*/false);
  MoveZoneStartIntoWorkArea();
  DEFINEZONA();
  kit::Activate("WinZona");
}
