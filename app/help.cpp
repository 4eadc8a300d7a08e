// The help window: the program's name and version as a title bar that drags it, the camera
// picture, the help text of the program's resources, the home-page link and a close button.
#include <windows.h>

#include <string>

#include "app/app.h"
#include "kit/kit.h"
#include "kit/text.h"
#include "util/funwin.h"
#include "util/resources.h"

namespace {

constexpr kit::Rgb kWhite{255, 255, 255};
constexpr kit::Rgb kBlue{0, 0, 255};
// The help text resource is stored in this code page.
constexpr unsigned kHelpCodePage = 1251;

kit::FontSpec Font(const char* face, int points, bool underline = false) {
  kit::FontSpec f;
  f.face = face;
  f.points = points;
  f.underline = underline;
  return f;
}

void OPENHOMEPAGE() { kit::ShellOpen(CWWW, nullptr, SW_SHOWNORMAL); }

void DefineTitle(int width) {
  kit::LabelSpec title;
  title.name = "lbl_1";
  title.width = width;
  title.height = 35;
  title.text = CNAMEAPP + "  версия " + CVER;
  title.font = Font("Arial", 12);
  title.backColor = ACLR[2];
  title.textColor = kWhite;
  title.centre = title.vcentre = true;
  title.onClick = [] { MOVEACTIVEWINDOW(); };
  kit::DefineLabel(title);

  kit::ImageSpec picture;
  picture.name = "ISA";
  picture.x = 20;
  picture.y = 2;
  picture.width = picture.height = 32;
  picture.picture = "PICTCAM";
  picture.stretch = true;
  picture.transparent = true;
  picture.backColor = ACLR[2];
  kit::DefineImage(picture);
}

void DefineText(int width, int height, const std::string& text) {
  kit::LabelSpec help;
  help.name = "lblHelp";
  help.x = 5;
  help.y = 45;
  help.width = width - 10;
  help.height = height - 70;
  help.text = text;
  help.backColor = ACLR[0];
  kit::DefineLabel(help);

  kit::LabelSpec link;
  link.name = "lblWWW";
  link.x = 20;
  link.y = height - 25;
  link.width = 300;
  link.height = 20;
  link.text = CWWW;
  link.font = Font("Lucida Console", 10, true);
  link.backColor = ACLR[0];
  link.textColor = kBlue;
  link.tooltip = "Домашняя страница автора";
  link.onClick = OPENHOMEPAGE;
  link.onHover = [] { kit::ShowCursorNow("HANDPOINT"); };
  kit::DefineLabel(link);
}

}  // namespace

void HELPSHOW() {
  if (kit::IsDefined("WinHlp")) return;
  // Read before the window's definition opens: a failed read shows a box without an owner, and
  // while it is up the zone goes on working, so a capture may define a snapshot window, or the
  // menu open the help window, in the meantime.
  const std::string text = kit::Utf8FromCodePage(GETRESTEXT("THLP", "TRTF"), kHelpCodePage);
  if (kit::IsDefined("WinHlp")) return;

  kit::WindowSpec spec;
  spec.name = "WinHlp";
  spec.title = "";
  spec.x = GetSystemMetrics(SM_CXSCREEN) - 530;
  spec.y = 10;
  spec.width = 510;
  spec.height = 460;
  spec.popup = true;
  spec.caption = false;
  spec.sizable = false;
  spec.sysMenu = spec.minBox = spec.maxBox = true;
  spec.topmost = false;
  spec.backColor = ACLR[0];
  spec.font = Font("Arial", 10);
  kit::DefineWindow(spec);

  const int width = kit::Width("WinHlp");
  const int height = kit::Height("WinHlp");
  DefineTitle(width);
  DefineText(width, height, text);

  kit::ButtonSpec close;
  close.name = "butOk";
  close.x = 360;
  close.y = height - 45;
  close.width = 120;
  close.height = 25;
  close.caption = "Закрыть";
  close.font = Font("Arial", 11);
  close.backColor = kWhite;
  close.gradient = std::make_pair(BUTGRAD[0].from, BUTGRAD[0].to);
  close.onClick = [] { kit::Release(kit::EventWindow()); };
  kit::DefineButton(close);

  LBLBOX("lblW", 0, 0, kit::Height("WinHlp") - 2, kit::Width("WinHlp") - 2, 2,
         {ACLR[2], ACLR[2]});
  kit::EndWindow();
  kit::SetFocus("WinHlp", "lbl_1");
  kit::Activate("WinHlp");
}
