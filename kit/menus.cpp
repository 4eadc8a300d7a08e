// Context menus: one per window, opened at the pointer, items owner-drawn from the menu colour
// table in each item's font. A chosen item's action runs when its command reaches the window,
// after the menu has closed.
#include "core/menu_colors.h"
#include "kit/handles.h"
#include "kit/kit.h"
#include "kit/parts.h"
#include "kit/registry.h"
#include "kit/text.h"

namespace kit {
namespace detail {
namespace {

// Read only when an item is appended, so items defined earlier keep the kind they were appended
// as.
bool g_ownerDrawn = false;
MenuLook g_look;

constexpr int kBandWidth = 24;     // the strip for an item's image or check mark
constexpr int kTextGap = 8;        // between the band and the caption
constexpr int kRightGap = 24;
// The separator line sits at the middle. For rcItem top 0 and bottom 9, mid is 4, so the lines
// fall at y 4 and y 5.
constexpr int kSeparatorHeight = 9;

using T = core::MenuColorTable;
// Looks up the colour of a table entry from core::MenuColors.
COLORREF Entry(T::Entry e) { return core::MenuColors()[e]; }

// A gradient between two colours; a plain fill when they are equal or GradientFill fails.
void Gradient(HDC dc, const RECT& r, COLORREF from, COLORREF to, bool vertical) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (from != to) {
    // TRIVERTEX takes 16-bit channels, so each 8-bit channel is shifted up by 8; 0xFF becomes
    // 0xFF00. The two vertices are opposite corners of the rectangle, joined by the single
    // GRADIENT_RECT {0, 1}.
    TRIVERTEX v[2] = {
        {r.left, r.top, static_cast<COLOR16>(GetRValue(from) << 8),
         static_cast<COLOR16>(GetGValue(from) << 8), static_cast<COLOR16>(GetBValue(from) << 8), 0},
        {r.right, r.bottom, static_cast<COLOR16>(GetRValue(to) << 8),
         static_cast<COLOR16>(GetGValue(to) << 8), static_cast<COLOR16>(GetBValue(to) << 8), 0}};
    GRADIENT_RECT g = {0, 1};
    // Vertical runs from top to bottom, horizontal from left to right.
    if (GradientFill(dc, v, 2, &g, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H))
      return;
  }
  Brush brush(CreateSolidBrush(from));
  FillRect(dc, &r, brush.get());
}

void Frame(HDC dc, const RECT& r, COLORREF color) {
  Brush brush(CreateSolidBrush(color));
  FrameRect(dc, &r, brush.get());
}

// A linear search by command id. It gives null for ids that belong to no menu item of the window.
const MenuItemRecord* ItemOf(WindowRecord& w, UINT id) {
  for (const MenuItemRecord& item : w.menuItems)
    if (item.id == id) return &item;
  return nullptr;
}

HMENU MenuOfDefiningWindow() {
  WindowRecord& w = DefiningWindow();
  // The popup menu is created when the first item or separator of the defining window is appended.
  // The window's record holds it from then on.
  if (!w.menu) w.menu.reset(CreatePopupMenu());
  return w.menu.get();
}

// Draws the same band and background as an ordinary item, then a one-pixel line across the full
// width. A second line in another colour goes just below it unless the look asks for a single
// separator.
void DrawSeparator(HDC dc, RECT r) {
  RECT band = r, back = r;
  band.right = r.left + kBandWidth;
  back.left = band.right;
  Gradient(dc, band, Entry(T::BandLeft), Entry(T::BandRight), false);
  Gradient(dc, back, Entry(T::ItemBackLeft), Entry(T::ItemBackRight), false);
  const int mid = (r.top + r.bottom) / 2;
  RECT line{r.left, mid, r.right, mid + 1};
  Brush first(CreateSolidBrush(Entry(T::SeparatorLine)));
  FillRect(dc, &line, first.get());
  if (!g_look.singleSeparator) {
    OffsetRect(&line, 0, 1);
    Brush second(CreateSolidBrush(Entry(T::SeparatorLine2)));
    FillRect(dc, &line, second.get());
  }
}

// A selected, enabled item is drawn with a vertical gradient and a frame inset by one pixel.
// Otherwise the item gets the left band plus either the disabled or the normal background gradient
// and text colour.
void DrawItem(HDC dc, RECT r, const MenuItemRecord& item, UINT state) {
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool disabled = (state & (ODS_GRAYED | ODS_DISABLED)) != 0;
  COLORREF text = Entry(T::ItemText);
  if (selected && !disabled) {
    // No item shows an image or check mark, so the bar covers the whole item.
    Gradient(dc, r, Entry(T::ItemSelectedTop), Entry(T::ItemSelectedBottom), true);
    RECT frame = r;
    InflateRect(&frame, -1, -1);
    Frame(dc, frame, Entry(T::ItemSelectedFrame));
    text = Entry(T::ItemTextSelected);
  } else {
    RECT band = r, back = r;
    band.right = r.left + kBandWidth;
    back.left = band.right;
    Gradient(dc, band, Entry(T::BandLeft), Entry(T::BandRight), false);
    if (disabled) {
      Gradient(dc, back, Entry(T::ItemDisabledLeft), Entry(T::ItemDisabledRight), false);
      text = Entry(T::ItemTextDisabled);
    } else {
      Gradient(dc, back, Entry(T::ItemBackLeft), Entry(T::ItemBackRight), false);
    }
  }
  // Uses the same font fallback as OnMeasureItem, so the caption fits the width that was measured.
  Select font(dc, item.font ? item.font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  RECT textRect = r;
  // The caption starts 24 + 8 = 32 pixels from the item's left edge.
  textRect.left += kBandWidth + kTextGap;
  DrawTextW(dc, item.caption.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

}  // namespace

// Returns false for anything that is not a menu item of this window, leaving the message to go on.
bool OnMeasureItem(WindowRecord& w, MEASUREITEMSTRUCT& mis) {
  if (mis.CtlType != ODT_MENU) return false;
  const MenuItemRecord* item = ItemOf(w, mis.itemID);
  if (!item) return false;
  if (item->separator) {
    mis.itemWidth = kBandWidth;
    mis.itemHeight = kSeparatorHeight;
    return true;
  }
  WindowDC dc(w.hwnd);
  Select font(dc.get(), item->font ? item->font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), item->caption.c_str(), static_cast<int>(item->caption.size()),
                        &size);
  // For example, a caption 60 pixels wide and 15 high gives a width of 24 + 8 + 60 + 24 = 116 and
  // a height of max(23, 22) = 23. A 12-pixel-high caption gets the 22-pixel minimum.
  mis.itemWidth = static_cast<UINT>(kBandWidth + kTextGap + size.cx + kRightGap);
  mis.itemHeight = static_cast<UINT>(std::max<LONG>(size.cy + 8, 22));
  return true;
}

bool OnDrawItem(WindowRecord& w, const DRAWITEMSTRUCT& dis) {
  if (dis.CtlType != ODT_MENU) return false;
  const MenuItemRecord* item = ItemOf(w, dis.itemID);
  if (!item) return false;
  if (item->separator)
    DrawSeparator(dis.hDC, dis.rcItem);
  else
    DrawItem(dis.hDC, dis.rcItem, *item, dis.itemState);
  return true;
}

void ShowContextMenu(WindowRecord& w) {
  if (!w.menu) return;
  const HWND hwnd = w.hwnd;
  const HMENU menu = w.menu.get();
  // The window is put in front before the menu opens so that a click outside the menu closes it.
  // With no TPM_RETURNCMD, the chosen command arrives as a WM_COMMAND posted to hwnd.
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  POINT pt{};
  GetCursorPos(&pt);
  TrackPopupMenu(menu, TPM_LEFTBUTTON, pt.x, pt.y, 0, hwnd, nullptr);
  PostMessageW(hwnd, WM_NULL, 0, 0);  // lets the menu close properly when dismissed
}

bool MenuOpen() {
  // Asked of the screen rather than counted: a count that missed the end of one menu loop would
  // keep every hot key dead for the rest of the run.
  return !ShownSystemWindows(L"#32768").empty();
}

// Gives an empty Action for separators and for ids that are not menu items.
Action MenuAction(WindowRecord& w, UINT id) {
  const MenuItemRecord* item = ItemOf(w, id);
  return item && !item->separator ? item->action : Action();
}

}  // namespace detail

// Opens a menu the caller supplies at the given screen point. Unlike ShowContextMenu, it does not
// set the focus. Flags 0 means left-aligned, top-aligned and left-button tracking.
void PopupMenuAt(const std::string& window, HMENU menu, int x, int y) {
  const HWND hwnd = Handle(window);
  SetForegroundWindow(hwnd);
  TrackPopupMenu(menu, 0, x, y, 0, hwnd, nullptr);
  PostMessageW(hwnd, WM_NULL, 0, 0);
}

void SetOwnerDrawnMenus(bool on) { detail::g_ownerDrawn = on; }
void SetMenuLook(const MenuLook& look) { detail::g_look = look; }
const MenuLook& CurrentMenuLook() { return detail::g_look; }

void DefineMenuItem(const std::string& caption, Action action, HFONT font) {
  HMENU menu = detail::MenuOfDefiningWindow();
  detail::MenuItemRecord item;
  // The id comes from the window's control id counter, and ItemOf later finds the record by it.
  item.id = detail::NewControlId(detail::DefiningWindow());
  item.caption = Wide(caption);
  item.font = font;
  item.action = std::move(action);
  // An owner-drawn item carries no string. DrawItem looks up its caption in the record by id.
  if (detail::g_ownerDrawn)
    AppendMenuW(menu, MF_OWNERDRAW, item.id, reinterpret_cast<LPCWSTR>(0));
  else
    AppendMenuW(menu, MF_STRING, item.id, item.caption.c_str());
  detail::DefiningWindow().menuItems.push_back(std::move(item));
}

void DefineMenuSeparator() {
  HMENU menu = detail::MenuOfDefiningWindow();
  detail::MenuItemRecord item;
  // A separator gets an id too, so that an owner-drawn separator's measure and draw messages find
  // its record.
  item.id = detail::NewControlId(detail::DefiningWindow());
  item.separator = true;
  AppendMenuW(menu, detail::g_ownerDrawn ? MF_OWNERDRAW | MF_SEPARATOR : MF_SEPARATOR, item.id,
              nullptr);
  detail::DefiningWindow().menuItems.push_back(std::move(item));
}

}  // namespace kit
