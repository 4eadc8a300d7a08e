// Shows a known picture for the end-to-end tests: zpicture.exe X Y WIDTH HEIGHT puts a borderless
// window there whose pixel (x, y), counted from its own top-left corner, is
//   blue = (7x + y) mod 256, green = 5y mod 256, red = 3(x xor y) mod 256.
// It stays until it is closed (WM_CLOSE) or killed.
#include <windows.h>

#include <cstdlib>
#include <vector>

namespace {

HBITMAP g_picture = nullptr;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, g_picture);
      RECT r;
      GetClientRect(hwnd, &r);
      BitBlt(dc, 0, 0, r.right, r.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  g_picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const int stride = ((w * 24 + 31) / 32) * 4;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      auto* p = static_cast<unsigned char*>(bits) + row * stride + 3 * col;
      p[0] = static_cast<unsigned char>(col * 7 + row);
      p[1] = static_cast<unsigned char>(row * 5);
      p[2] = static_cast<unsigned char>((col ^ row) * 3);
    }
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZorkalTestPicture";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"Test picture", WS_POPUP, x, y,
                              w, h, nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  DeleteObject(g_picture);
  return 0;
}
