// Owner-drawn buttons: flat, a solid background with an optional top-to-bottom gradient, the
// caption centred; reachable with Tab. Their focus actions also run when the mouse enters and
// leaves them.
#include "kit/handles.h"
#include "kit/kit.h"
#include "kit/parts.h"
#include "kit/registry.h"
#include "kit/text.h"

namespace kit {
namespace detail {
namespace {

COLORREF Ref(Rgb c) { return RGB(c.r, c.g, c.b); }

// TRIVERTEX channels are 16-bit, so each byte is shifted into the high half: 200 becomes 0xC800.
// One rectangle over vertices 0 and 1 shades from the top colour to the bottom one. If
// GradientFill fails, the rectangle is filled solid with the top colour instead.
void FillGradient(HDC dc, const RECT& r, Rgb from, Rgb to) {
  TRIVERTEX v[2] = {{r.left, r.top, static_cast<COLOR16>(from.r << 8),
                     static_cast<COLOR16>(from.g << 8), static_cast<COLOR16>(from.b << 8), 0},
                    {r.right, r.bottom, static_cast<COLOR16>(to.r << 8),
                     static_cast<COLOR16>(to.g << 8), static_cast<COLOR16>(to.b << 8), 0}};
  GRADIENT_RECT g = {0, 1};
  if (!GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V)) {
    Brush brush(CreateSolidBrush(Ref(from)));
    FillRect(dc, &r, brush.get());
  }
}

// Subclass procedure for every kit button. The record comes from GWLP_USERDATA, which DefineButton
// sets before subclassing; with none there, the message goes to the default procedure.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* c = reinterpret_cast<ControlRecord*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!c) return DefWindowProcW(hwnd, msg, wp, lp);
  // Kept in a local because WM_NCDESTROY unhooks the record, and the final call below still needs
  // the original procedure.
  const WNDPROC base = c->baseProc;
  const std::string window = ParentName(hwnd);
  switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The base procedure handles the focus change first, then the action runs; Guarded turns an
      // exception from the action into a fatal error.
      const LRESULT r = CallWindowProcW(base, hwnd, msg, wp, lp);
      Guarded([&] {
        RunAction(msg == WM_SETFOCUS ? c->button.onGotFocus : c->button.onLostFocus, window,
                  c->name);
      });
      return r;
    }
    case WM_MOUSEMOVE:
      // The flag makes the enter action run once per entry, not on every move. TME_LEAVE asks for
      // one WM_MOUSELEAVE, which clears the flag so the next move arms tracking again.
      if (!c->hovering) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&tme);
        c->hovering = true;
        Guarded([&] { RunAction(c->button.onGotFocus, window, c->name); });
      }
      break;
    case WM_MOUSELEAVE:
      c->hovering = false;
      Guarded([&] { RunAction(c->button.onLostFocus, window, c->name); });
      break;
    case WM_NCDESTROY:
      // Clearing the pointer and restoring the original procedure keeps later messages from
      // reaching this procedure with the record.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      break;
    default:
      break;
  }
  return CallWindowProcW(base, hwnd, msg, wp, lp);
}

}  // namespace

ControlRecord* ControlOf(WindowRecord& w, HWND control) {
  for (auto& c : w.controls)
    if (c->hwnd == control) return c.get();
  return nullptr;
}

// False for items that are not buttons or not in this window. Paints in order: background,
// gradient over it, grey frame, caption, focus rectangle.
bool OnDrawButton(WindowRecord& w, const DRAWITEMSTRUCT& dis) {
  if (dis.CtlType != ODT_BUTTON) return false;
  ControlRecord* c = ControlOf(w, dis.hwndItem);
  if (!c) return false;
  const ButtonSpec& b = c->button;
  HDC dc = dis.hDC;
  RECT r = dis.rcItem;
  Brush back(CreateSolidBrush(Ref(b.backColor)));
  FillRect(dc, &r, back.get());
  if (b.gradient) FillGradient(dc, r, b.gradient->first, b.gradient->second);
  Brush edge(CreateSolidBrush(RGB(160, 160, 160)));
  FrameRect(dc, &r, edge.get());
  const bool pressed = (dis.itemState & ODS_SELECTED) != 0;
  RECT text = r;
  // A pressed button's caption shifts one pixel right and down.
  if (pressed) OffsetRect(&text, 1, 1);
  Select font(dc, c->font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // One extra character for the terminating null, then cut to the length GetWindowTextW actually
  // copied.
  std::wstring caption(static_cast<size_t>(GetWindowTextLengthW(dis.hwndItem)) + 1, L'\0');
  caption.resize(static_cast<size_t>(
      GetWindowTextW(dis.hwndItem, caption.data(), static_cast<int>(caption.size()))));
  DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  if (dis.itemState & ODS_FOCUS) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
  return true;
}

}  // namespace detail

using namespace detail;

// Uses the spec's font when it has one and the window's otherwise, and throws Error when the
// control cannot be created. The record pointer is stored before the subclass is installed, so
// ButtonProc finds it from its first message.
void DefineButton(const ButtonSpec& spec) {
  WindowRecord& w = DefiningWindow();
  ControlRecord& c = AddControl(w, spec.name, ControlRecord::Kind::Button);
  c.button = spec;
  c.font = spec.font ? SharedFont(*spec.font) : w.font;
  const UINT id = NewControlId(w);
  c.hwnd = CreateWindowExW(0, L"BUTTON", Wide(spec.caption).c_str(),
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_OWNERDRAW,
                           spec.x, spec.y, spec.width, spec.height, w.hwnd,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), Instance(), nullptr);
  if (!c.hwnd) throw Error("Button \"" + spec.name + "\" could not be created");
  LayOverEarlierControls(w, c.hwnd);
  SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.font), FALSE);
  SetWindowLongPtrW(c.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
  c.baseProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(c.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonProc)));
}

}  // namespace kit
