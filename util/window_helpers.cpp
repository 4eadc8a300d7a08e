// Window and menu helpers of the utility library.
#include <algorithm>
#include <set>
#include <vector>

#include "kit/handles.h"
#include "kit/kit.h"
#include "util/funwin.h"

namespace funwin {

void MOVEACTIVEWINDOW(HWND window) {
  PostMessageW(window ? window : kit::ActiveWindow(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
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

namespace {

// The brushes given to menus here, and every menu that took one: the menu bar, and with the
// submenus flag each submenu it had then. A later call may give the bar a new brush while its
// submenus keep the old one, so a brush is deleted only once no menu that took one still holds it.
std::vector<kit::Brush>& MenuBrushes() {
  static std::vector<kit::Brush> brushes;
  return brushes;
}
std::set<HMENU>& ColouredMenus() {
  static std::set<HMENU> menus;
  return menus;
}

void NoteColoured(HMENU menu, bool submenus) {
  ColouredMenus().insert(menu);
  if (!submenus) return;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i)
    if (HMENU sub = GetSubMenu(menu, i)) NoteColoured(sub, true);
}

void DeleteUnusedMenuBrushes() {
  std::set<HBRUSH> inUse;
  auto& menus = ColouredMenus();
  for (auto it = menus.begin(); it != menus.end();) {
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND;
    if (!GetMenuInfo(*it, &info)) {
      it = menus.erase(it);  // destroyed
      continue;
    }
    inUse.insert(info.hbrBack);
    ++it;
  }
  auto& brushes = MenuBrushes();
  brushes.erase(std::remove_if(brushes.begin(), brushes.end(),
                               [&inUse](const kit::Brush& b) { return !inUse.count(b.get()); }),
                brushes.end());
}

}  // namespace

void SETMENUBACKCOLOR(HWND window, core::Rgb colour, bool submenus) {
  HMENU menu = GetMenu(window);
  kit::Brush brush(CreateSolidBrush(RGB(colour.r & 0xFF, colour.g & 0xFF, colour.b & 0xFF)));
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND | (submenus ? MIM_APPLYTOSUBMENUS : 0);
  info.hbrBack = brush.get();
  if (menu && SetMenuInfo(menu, &info)) {
    NoteColoured(menu, submenus);
    MenuBrushes().push_back(std::move(brush));
    DeleteUnusedMenuBrushes();
  }
  DrawMenuBar(window);
}
