// Tooltips of controls: one tooltip window per kit window, made when its first control needs one.
#include <windows.h>

#include <commctrl.h>

#include "kit/parts.h"
#include "kit/text.h"

namespace kit::detail {

void AddTooltip(WindowRecord& w, HWND control, const std::string& text) {
  // The tooltip window is made on the first call for a window and kept in its record; the
  // common-control classes are registered once per process, before the first one. Owned by the kit
  // window, it is destroyed with it.
  if (!w.tooltip) {
    static bool initialised = false;
    if (!initialised) {
      INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
      InitCommonControlsEx(&icc);
      initialised = true;
    }
    w.tooltip.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, w.hwnd, nullptr,
                                    Instance(), nullptr));
  }
  std::wstring wide = Wide(text);
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // TTF_IDISHWND makes uId the control's handle, so the tip covers the whole control; TTF_SUBCLASS
  // lets the tooltip read the control's mouse messages itself.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = w.hwnd;
  ti.uId = reinterpret_cast<UINT_PTR>(control);
  ti.lpszText = wide.data();
  SendMessageW(w.tooltip.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace kit::detail
