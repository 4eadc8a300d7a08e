// Window and menu helpers of the utility library.
#include <map>

#include "kit/handles.h"
#include "kit/kit.h"
#include "util/funwin.h"

namespace funwin {

void MOVEACTIVEWINDOW(HWND window) {
  PostMessageW(window ? window : GetActiveWindow(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

}  // namespace funwin

void SHOWBTNDROPMENU(const std::string& window, const std::string& button, HMENU menu) {
  RECT r{};
  GetWindowRect(kit::Handle(window, button), &r);
  const RECT client = kit::ControlRect(window, button);
  kit::PopupMenuAt(window, menu, r.left, r.top + (client.bottom - client.top));
}

void MESSATIMETB(const std::string& window, const std::string& text, int seconds, bool keep) {
  kit::SetValue(window, "ButMess", text);
  kit::SetVisible(window, "ButMess", true);
  kit::SetWidth(window, "ButMess", kit::TextWidth(text) + 60);
  kit::DoEvents();
  if (keep) return;
  kit::WaitForInput(static_cast<unsigned>(seconds > 0 ? seconds : 0) * 1000u);
  // Anything may have run meanwhile, the window's release included.
  if (kit::HasControl(window, "ButMess")) kit::SetVisible(window, "ButMess", false);
}

void SETCROSSCURSOR(HWND window) {
  SetClassLongPtrW(window, GCLP_HCURSOR,
                   reinterpret_cast<LONG_PTR>(LoadCursorW(nullptr, IDC_CROSS)));
}

void SETMENUBACKCOLOR(HWND window, core::Rgb colour, bool submenus) {
  // A menu is drawn with its brush for as long as it lives; the brush a later call replaces
  // is deleted then, the last one at the program's end.
  static std::map<HMENU, kit::Brush> brushes;
  HMENU menu = GetMenu(window);
  kit::Brush brush(CreateSolidBrush(RGB(colour.r & 0xFF, colour.g & 0xFF, colour.b & 0xFF)));
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND | (submenus ? MIM_APPLYTOSUBMENUS : 0);
  info.hbrBack = brush.get();
  if (menu && SetMenuInfo(menu, &info)) brushes[menu] = std::move(brush);
  DrawMenuBar(window);
}
