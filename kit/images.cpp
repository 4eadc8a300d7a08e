// Image controls: a bitmap of the bitmap library drawn unscaled at the top-left corner, or a
// picture resource of the program.
#include "kit/bitmaps.h"
#include "kit/handles.h"
#include "kit/kit.h"
#include "kit/parts.h"
#include "kit/registry.h"

namespace kit {
namespace detail {
namespace {

constexpr wchar_t kImageClass[] = L"ZorkalVN.Image";

// A picture resource on its background colour, at its own size or stretched to the control's,
// the pixels of its top-left pixel's colour left out when it is transparent.
void PaintPicture(HDC dc, const RECT& r, const ControlRecord& c) {
  Brush back(CreateSolidBrush(RGB(c.image.backColor.r, c.image.backColor.g, c.image.backColor.b)));
  FillRect(dc, &r, back.get());
  if (!c.picture) return;
  BITMAP info{};
  GetObjectW(c.picture.get(), sizeof info, &info);
  MemDC memory(CreateCompatibleDC(dc));
  Select shown(memory.get(), c.picture.get());
  const int width = c.image.stretch ? r.right - r.left : info.bmWidth;
  const int height = c.image.stretch ? r.bottom - r.top : info.bmHeight;
  SetStretchBltMode(dc, COLORONCOLOR);
  if (c.image.transparent)
    TransparentBlt(dc, 0, 0, width, height, memory.get(), 0, 0, info.bmWidth, info.bmHeight,
                   GetPixel(memory.get(), 0, 0));
  else
    StretchBlt(dc, 0, 0, width, height, memory.get(), 0, 0, info.bmWidth, info.bmHeight,
               SRCCOPY);
}

void PaintImage(HWND hwnd, HDC dc, const ControlRecord& c) {
  RECT r{};
  GetClientRect(hwnd, &r);
  if (!c.image.picture.empty()) {
    PaintPicture(dc, r, c);
    return;
  }
  if (!IsLiveBitmap(c.bitmap)) {
    FillRect(dc, &r, ParentBackground(hwnd));
    return;
  }
  MemDC memory(CreateCompatibleDC(dc));
  Select shown(memory.get(), c.bitmap);
  const BitmapSize size = SizeOf(c.bitmap);
  BitBlt(dc, 0, 0, size.width, size.height, memory.get(), 0, 0, SRCCOPY);
}

LRESULT CALLBACK ImageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ControlRecord* c = AttachedControl(hwnd, msg, lp);
  if (!c) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_NCHITTEST:
      return c->image.onClick ? HTCLIENT : HTTRANSPARENT;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PaintDC dc(hwnd);
      PaintImage(hwnd, dc.get(), *c);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      const std::string window = ParentName(hwnd);
      Guarded([&] { RunInputAction(c->image.onClick, window, c->name, Input::LeftPress); });
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace
}  // namespace detail

using namespace detail;

void DefineImage(const ImageSpec& spec) {
  WindowRecord& w = DefiningWindow();
  ControlRecord& c = AddControl(w, spec.name, ControlRecord::Kind::Image);
  c.image = spec;
  if (!spec.picture.empty()) c.picture = LoadPictureResource(spec.picture, "PNG");
  RegisterControlClass(kImageClass, ImageProc);
  const UINT id = NewControlId(w);
  HWND hwnd = CreateWindowExW(0, kImageClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                              spec.x, spec.y, spec.width, spec.height, w.hwnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), Instance(), &c);
  if (!hwnd) throw Error("Image \"" + spec.name + "\" could not be created");
  // A bitmap grows to its size only when it is set: it goes below every control, so that
  // anything laid over it stays on top. A picture has its size now and lies on what it overlaps.
  if (spec.picture.empty())
    SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else
    LayOverEarlierControls(w, hwnd);
}

void SetBitmap(const std::string& window, const std::string& control, HBITMAP bitmap) {
  ControlRecord& c = FindControl(window, control);
  if (c.bitmap != bitmap) FreeBitmap(c.bitmap);
  c.bitmap = bitmap;
  if (IsLiveBitmap(bitmap)) {
    const BitmapSize size = SizeOf(bitmap);
    SetWindowPos(c.hwnd, nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(c.hwnd, nullptr, FALSE);
  UpdateWindow(c.hwnd);
}

HBITMAP ShownBitmap(const std::string& window, const std::string& control) {
  return FindControl(window, control).bitmap;
}

}  // namespace kit
