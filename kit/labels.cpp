// Labels: child windows painted by the kit. A label with no click, hover, leave or tooltip answers
// the hit test with HTTRANSPARENT, so presses reach the window beneath it.
#include "kit/handles.h"
#include "kit/kit.h"
#include "kit/parts.h"
#include "kit/registry.h"
#include "kit/text.h"

namespace kit {
namespace detail {
namespace {

// The window class name that every label is created with. DefineLabel registers it with LabelProc
// before it creates each label.
constexpr wchar_t kLabelClass[] = L"ZorkalVN.Label";

// Converts the kit's Rgb to a GDI COLORREF. For example, {255, 128, 0} becomes RGB(255, 128, 0).
COLORREF Ref(Rgb c) { return RGB(c.r, c.g, c.b); }

// A tooltip counts as input as well as the three actions, because a tooltip only works if the
// pointer's messages reach the label. With none of the four set, the label is see-through to
// presses.
bool TakesInput(const ControlRecord& c) {
  return c.label.onClick || c.label.onHover || c.label.onLeave || !c.label.tooltip.empty();
}

// The buffer is one character longer than the text so that GetWindowTextW has room for its
// terminating null. The buffer is then cut to the number of characters actually copied, so an
// empty label gives an empty string.
std::wstring TextOf(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Paints every pixel of the client area, background first and then the text. This is why
// WM_ERASEBKGND can skip erasing without leaving stale pixels behind.
void Paint(HWND hwnd, HDC dc, const ControlRecord& c) {
  RECT r{};
  GetClientRect(hwnd, &r);
  if (c.label.transparent) {
    // A transparent label still fills its area, using the parent's background brush, so that old
    // text never shows through.
    FillRect(dc, &r, ParentBackground(hwnd));
  } else {
    Brush back(CreateSolidBrush(Ref(c.label.backColor)));
    FillRect(dc, &r, back.get());
  }
  const std::wstring text = TextOf(hwnd);
  // With no text there is nothing left to draw, so the font is never selected.
  if (text.empty()) return;
  Select font(dc, c.font);
  // TRANSPARENT keeps the background just filled behind the glyphs instead of the DC's own
  // background colour.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Ref(c.label.textColor));
  // DT_NOPREFIX draws '&' as itself rather than underlining the character after it.
  UINT format = DT_NOPREFIX | DT_EXPANDTABS | (c.label.centre ? DT_CENTER : DT_LEFT);
  if (c.label.wordWrap) format |= DT_WORDBREAK;
  RECT textRect = r;
  // DT_CALCRECT measures the text's height with the same format and width, without drawing
  // anything. For example, a 40-pixel label holding one 16-pixel line gets an offset of (40 - 16)
  // / 2 = 12.
  if (c.label.vcentre) {
    RECT measure = r;
    DrawTextW(dc, text.c_str(), -1, &measure, format | DT_CALCRECT);
    const int offset = ((r.bottom - r.top) - (measure.bottom - measure.top)) / 2;
    // When the text is taller than the label, the offset is zero or negative, so the text starts
    // at the top and is clipped at the bottom.
    if (offset > 0) textRect.top += offset;
  }
  DrawTextW(dc, text.c_str(), -1, &textRect, format);
}

// Returns true only for messages it answers, with result set. False leaves the message to
// DefWindowProcW.
bool OnLabelMessage(ControlRecord& c, HWND hwnd, UINT msg, LRESULT& result) {
  const std::string window = ParentName(hwnd);
  switch (msg) {
    case WM_NCHITTEST:
      result = TakesInput(c) ? HTCLIENT : HTTRANSPARENT;
      return true;
    case WM_ERASEBKGND:
      result = 1;  // WM_PAINT fills the whole label
      return true;
    case WM_PAINT: {
      PaintDC dc(hwnd);
      Paint(hwnd, dc.get(), c);
      return true;
    }
    // WM_PRINTCLIENT is left to DefWindowProcW; the label does not paint into the DC it supplies.
    case WM_PRINTCLIENT:
      return false;
    case WM_LBUTTONDOWN:
      // The press is handed on as a left press, so if it is held during a step, its window is
      // brought forward first when the button is up by then.
      RunInputAction(c.label.onClick, window, c.name, Input::LeftPress);
      return true;
    case WM_MOUSEMOVE:
      // The leave notification is asked for only on the first move after the pointer enters.
      // WM_MOUSELEAVE clears hovering so that the next entry asks again. onHover itself runs on
      // every move.
      if (!c.hovering) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&tme);
        c.hovering = true;
      }
      RunAction(c.label.onHover, window, c.name);
      return true;
    case WM_MOUSELEAVE:
      c.hovering = false;
      RunAction(c.label.onLeave, window, c.name);
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK LabelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ControlRecord* c = AttachedControl(hwnd, msg, lp);
  // Messages that come before a record is attached, or for a window without one, go to
  // DefWindowProcW.
  if (!c) return DefWindowProcW(hwnd, msg, wp, lp);
  LRESULT result = 0;
  bool handled = false;
  // handled stays false unless OnLabelMessage returns, so in that case the message also falls to
  // DefWindowProcW.
  Guarded([&] { handled = OnLabelMessage(*c, hwnd, msg, result); });
  return handled ? result : DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

}  // namespace detail

using namespace detail;

void DefineLabel(const LabelSpec& spec) {
  WindowRecord& w = DefiningWindow();
  // The record is added and filled before the window exists, and its address goes in as the
  // creation data, so LabelProc can find it from the first message.
  ControlRecord& c = AddControl(w, spec.name, ControlRecord::Kind::Label);
  c.label = spec;
  c.font = spec.font ? SharedFont(*spec.font) : w.font;
  RegisterControlClass(kLabelClass, LabelProc);
  const UINT id = NewControlId(w);
  // A child window's control identifier travels in the HMENU parameter.
  HWND hwnd = CreateWindowExW(0, kLabelClass, Wide(spec.text).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, spec.x, spec.y,
                              spec.width, spec.height, w.hwnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), Instance(), &c);
  if (!hwnd) throw Error("Label \"" + spec.name + "\" could not be created");
  LayOverEarlierControls(w, hwnd);
  if (!spec.tooltip.empty()) AddTooltip(w, hwnd, spec.tooltip);
}

HWND Handle(const std::string& window, const std::string& control) {
  return FindControl(window, control).hwnd;
}

RECT ControlRect(const std::string& window, const std::string& control) {
  ControlRecord& c = FindControl(window, control);
  RECT r{};
  GetWindowRect(c.hwnd, &r);
  // GetWindowRect gives screen coordinates. Mapping the RECT as two POINTs into the parent's
  // client space turns, for example, a screen left and top of (300, 200) under a client origin at
  // (250, 150) into (50, 50).
  MapWindowPoints(nullptr, GetParent(c.hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Uses the OrNull lookups, so an unknown window or control gives false.
bool HasControl(const std::string& window, const std::string& control) {
  WindowRecord* w = FindWindowRecordOrNull(window);
  return w && FindControlOrNull(*w, control);
}

void SetValue(const std::string& window, const std::string& control, const std::string& text) {
  ControlRecord& c = FindControl(window, control);
  SetWindowTextW(c.hwnd, Wide(text).c_str());
  // Erasing is requested, but the label's WM_ERASEBKGND skips it and WM_PAINT repaints the whole
  // label.
  InvalidateRect(c.hwnd, nullptr, TRUE);
}

std::string Value(const std::string& window, const std::string& control) {
  return Utf8(TextOf(FindControl(window, control).hwnd));
}

void SetWidth(const std::string& window, const std::string& control, int width) {
  ControlRecord& c = FindControl(window, control);
  RECT r{};
  GetWindowRect(c.hwnd, &r);
  // Keeps the current height from the window rectangle. SWP_NOMOVE makes the 0, 0 position
  // ignored.
  SetWindowPos(c.hwnd, nullptr, 0, 0, width, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetVisible(const std::string& window, const std::string& control, bool visible) {
  // SW_SHOWNA shows the control without activating it.
  ShowWindow(FindControl(window, control).hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool Visible(const std::string& window, const std::string& control) {
  return IsWindowVisible(FindControl(window, control).hwnd) != FALSE;
}

void SetBackColor(const std::string& window, const std::string& control, Rgb color) {
  ControlRecord& c = FindControl(window, control);
  // Button records keep the colour in button, and every other kind keeps it in label. UpdateWindow
  // repaints at once rather than waiting for the next paint.
  if (c.kind == ControlRecord::Kind::Button)
    c.button.backColor = color;
  else
    c.label.backColor = color;
  InvalidateRect(c.hwnd, nullptr, TRUE);
  UpdateWindow(c.hwnd);
}

Rgb BackColor(const std::string& window, const std::string& control) {
  ControlRecord& c = FindControl(window, control);
  return c.kind == ControlRecord::Kind::Button ? c.button.backColor : c.label.backColor;
}

void SetFocus(const std::string& window, const std::string& control) {
  ::SetFocus(FindControl(window, control).hwnd);
}

void SetFontColor(const std::string& window, const std::string& control, Rgb color) {
  ControlRecord& c = FindControl(window, control);
  // Writes label.textColor whatever kind of control this is, and repaints only at the next paint.
  c.label.textColor = color;
  InvalidateRect(c.hwnd, nullptr, TRUE);
}

Rgb FontColor(const std::string& window, const std::string& control) {
  return FindControl(window, control).label.textColor;
}

void Redraw(const std::string& window, const std::string& control) {
  // RDW_UPDATENOW and RDW_ERASENOW finish repainting the control and its children before the call
  // returns.
  RedrawWindow(FindControl(window, control).hwnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

std::any& Cargo(const std::string& window, const std::string& control) {
  // Returns a reference into the control's record, so the caller reads or stores the value in
  // place.
  return FindControl(window, control).cargo;
}

}  // namespace kit
