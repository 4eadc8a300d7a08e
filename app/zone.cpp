// The zone window: the semi-transparent, topmost area that a capture copies.
#include <windows.h>

#include "app/app.h"
#include "core/opacity.h"
#include "core/zone_text.h"
#include "kit/kit.h"

namespace {

constexpr kit::Rgb kZoneGrey{200, 200, 200};

HFONT MenuFont() { return static_cast<HFONT>(FONT0); }

// lblSize starts empty and MOVESIZEZONA fills it later. lblInfo's width is read from the zone's
// client width, so this must run after DefineWindow.
void DefineZoneLabels() {
  kit::LabelSpec size;
  size.name = "lblSize";
  size.x = 5;
  size.y = 1;
  size.width = 100;
  size.height = 30;
  size.font = kit::FontSpec{"Arial", 10};
  size.backColor = kZoneGrey;
  size.textColor = {128, 0, 0};
  kit::DefineLabel(size);

  kit::LabelSpec info;
  info.name = "lblInfo";
  info.x = 1;
  info.y = 30;
  info.width = kit::ClientWidth("WinZona") - 2;
  info.height = 35;
  info.text = core::InfoLabelText(CNAMEAPP, CVER);
  kit::FontSpec bold{"Arial", 10};
  bold.bold = true;
  info.font = bold;
  info.backColor = kZoneGrey;
  info.textColor = {0, 0, 0};
  info.centre = true;
  kit::DefineLabel(info);
}

}  // namespace

// Built from AZONARCHW (top, left, height, width). x comes from index 1 and y from index 0.
void DEFINEZONA() {
  kit::WindowSpec spec;
  spec.name = "WinZona";
  spec.title = CNAMEAPP;
  spec.x = AZONARCHW[1];
  spec.y = AZONARCHW[0];
  spec.width = AZONARCHW[3];
  spec.height = AZONARCHW[2];
  spec.popup = true;
  spec.caption = false;
  spec.sysMenu = true;
  spec.minBox = true;
  spec.maxBox = true;
  spec.sizable = true;
  spec.topmost = true;
  spec.icon = "MAIN";
  spec.backColor = kZoneGrey;
  spec.onInit = INITZONA;
  spec.onSize = MOVESIZEZONA;
  spec.onLeftPress = [] { MOVEACTIVEWINDOW(); };
  kit::DefineWindow(spec);

  // F2 and the first menu item both capture AZONARCHW as it stands; MOVESIZEZONA keeps it in step
  // with the window.
  kit::DefineHotKey(VK_F2, 0, [] { CAPTUREZONA(AZONARCHW); });

  kit::DefineMenuItem("Захватить выделенную зону (F2)", [] { CAPTUREZONA(AZONARCHW); },
                      MenuFont());
  kit::DefineMenuItem("Увеличить прозрачность зоны ", [] { SETTRAZONA("+"); }, MenuFont());
  kit::DefineMenuItem("Уменьшить прозрачность зоны ", [] { SETTRAZONA("-"); }, MenuFont());
  kit::DefineMenuItem("Порядок работы с программой ", [] { HELPSHOW(); }, MenuFont());
  kit::DefineMenuSeparator();
  // Ending the program releases the main window WinSpl, not the zone.
  kit::DefineMenuItem("Завершить работу программы ", [] { kit::Release("WinSpl"); },
                      MenuFont());

  DefineZoneLabels();
  kit::EndWindow();
  kit::SetMinWidth("WinZona", 180);
  kit::SetMinHeight("WinZona", 100);
  kit::SetCursor("WinZona", "HANDOPEN");
}

// WS_EX_LAYERED is added only when missing, then the alpha is set. NTRA is cast to a byte; at its
// first value of 120 the zone is about 47% opaque.
void INITZONA() {
  HWND zone = kit::Handle("WinZona");
  const LONG_PTR exStyle = GetWindowLongPtrW(zone, GWL_EXSTYLE);
  if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(zone, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  SetLayeredWindowAttributes(zone, 0, static_cast<BYTE>(NTRA), LWA_ALPHA);
}

void MOVESIZEZONA() {
  // The first size event after SETAPPSTATE only sets LSTART, leaving AZONARCHW as start-up placed
  // it. Each later event copies the window's place and size back into AZONARCHW.
  if (!LSTART) {
    LSTART = true;
    return;
  }
  AZONARCHW[0] = kit::Row("WinZona");
  AZONARCHW[1] = kit::Col("WinZona");
  AZONARCHW[2] = kit::Height("WinZona");
  AZONARCHW[3] = kit::Width("WinZona");
  kit::SetValue("WinZona", "lblSize", core::SizeLabelText(AZONARCHW[3], AZONARCHW[2]));
  // A width of 0 collapses the info label once the zone has been moved or sized.
  kit::SetWidth("WinZona", "lblInfo", 0);
}

void SETTRAZONA(const std::string& direction) {
  // direction is "+" or "-" as the menu passes it. INITZONA then applies the new alpha.
  NTRA = core::StepOpacity(NTRA, direction);
  INITZONA();
}

void MOVEACTIVEWINDOW() {
  // A posted WM_NCLBUTTONDOWN with HTCAPTION makes Windows drag the active window as if by its
  // caption, so a press anywhere on these caption-less windows moves them.
  PostMessageW(kit::ActiveWindow(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
  kit::ShowCursorNow("HANDGRAB");
}
