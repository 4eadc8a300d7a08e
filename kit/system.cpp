// System settings and facts the program asks the kit for.
#include <algorithm>

#include "kit/kit.h"
#include "kit/registry.h"
#include "kit/text.h"

namespace kit {

// GetCurrentDirectoryW with no buffer gives the length including the terminating null; filled with
// that, it returns the length without it, so success is got < need. A larger return means the
// folder grew between the calls, and the loop asks again.
std::string WorkingFolder() {
  // Asked for its length first: a folder longer than MAX_PATH is taken whole, never cut or lost.
  for (;;) {
    const DWORD need = GetCurrentDirectoryW(0, nullptr);
    if (need == 0) return {};
    std::wstring folder(need, L'\0');
    const DWORD got = GetCurrentDirectoryW(need, folder.data());
    if (got < need) {
      folder.resize(got);
      return Utf8(folder);
    }
  }
}

// The width is kept to 1..50: 0 becomes 1 and 80 becomes 50. With no flags, the change is neither
// written to the user's profile nor broadcast to other windows.
bool SetSizingBorderWidth(int width) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
  metrics.iBorderWidth = std::clamp(width, 1, 50);
  return SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
}

// Measured with whatever font the active window's device context holds; with no active window,
// GetDC(nullptr) gives the screen's.
int TextWidth(const std::string& text) {
  HWND active = GetActiveWindow();
  HDC dc = GetDC(active);
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  ReleaseDC(active, dc);
  return size.cx;
}

int ClientWidth(const std::string& window) {
  RECT r{};
  GetClientRect(Handle(window), &r);
  return r.right - r.left;
}

// If the query fails, the whole primary screen stands in for the work area.
RECT WorkArea() {
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
    work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return work;
}

int ClientHeight(const std::string& window) {
  RECT r{};
  GetClientRect(Handle(window), &r);
  return r.bottom - r.top;
}

}  // namespace kit
