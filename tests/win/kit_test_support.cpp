/*
 * Shared helpers for the kit's tests: one main window per process, plain owned windows, cleanup by
 * name, the error log, and real input sent through SendInput. Since that input is queued, tests
 * follow it with PumpUntil, which runs this thread's messages and the kit's events until a
 * condition holds or time runs out.
 */
#include "tests/win/kit_test_support.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace kittest {

void EnsureMainWindow() {
  // Repeated calls in one process define TestMain only once.
  if (kit::IsDefined("TestMain")) return;
  kit::ShowFatalErrors(false);
  kit::WindowSpec spec;
  spec.name = "TestMain";
  spec.title = "Kit test";
  spec.main = true;
  spec.popup = false;
  spec.caption = true;
  spec.width = 120;
  spec.height = 80;
  kit::DefineWindow(spec);
  kit::EndWindow();
}

void BeginPlainWindow(const std::string& name, kit::WindowSpec spec) {
  EnsureMainWindow();
  spec.name = name;
  // Only a spec of exactly 100 x 100 is replaced, by a 200 x 120 window at (100, 100); any other
  // size keeps its own position.
  if (spec.width == 100 && spec.height == 100) {
    spec.x = 100;
    spec.y = 100;
    spec.width = 200;
    spec.height = 120;
  }
  kit::DefineWindow(spec);
}

void CloseTestWindows() {
  // IsDefined is checked first, since Handle on an unknown name is a fatal error; windows with
  // other names stay open.
  for (const char* name : {"A", "B", "C", "WinCase", "Dup"})
    if (kit::IsDefined(name)) DestroyWindow(kit::Handle(name));
  kit::DoEvents();
}

std::string ErrorLogPath() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  // Cuts at the last backslash to get the program's folder.
  p = p.substr(0, p.find_last_of(L'\\')) + L"\\ErrorLog.htm";
  // Each UTF-16 unit needs at most three UTF-8 bytes.
  char narrow[MAX_PATH * 3];
  WideCharToMultiByte(CP_UTF8, 0, p.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
  return narrow;
}

std::string ReadFile(const std::string& path) {
  // A missing file yields an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace kittest

namespace kittest {

namespace {
void SendMouse(DWORD flags, int x = 0, int y = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // The mapping spreads the screen over 0..65535, with w/2 added before dividing; for x 300 on a
    // 1920-wide screen this gives (19660500 + 960) / 1919 = 10245.
    in.mi.dx = (x * 65535 + w / 2) / (w - 1);
    in.mi.dy = (y * 65535 + h / 2) / (h - 1);
  }
  SendInput(1, &in, sizeof in);
}
}  // namespace

void MouseMove(int x, int y) { SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y); }
// Button events carry no position and act where the pointer already is, so MouseMove comes first.
void MouseDown(bool right) { SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN); }
void MouseUp(bool right) { SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP); }

void Click(int x, int y, bool right) {
  MouseMove(x, y);
  MouseDown(right);
  MouseUp(right);
}

void Key(WORD vk) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // The down and up go in one batch, so no other input lands between them.
  SendInput(2, in, sizeof in[0]);
}

void AltF4() {
  INPUT in[4]{};
  for (auto& i : in) i.type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[3].ki.wVk = VK_MENU;
  in[1].ki.wVk = in[2].ki.wVk = VK_F4;
  in[2].ki.dwFlags = in[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, in, sizeof in[0]);
}

bool ShowInFront(const std::string& window) {
  kit::Activate(window, /*wait=*/false);
  const HWND hwnd = kit::Handle(window);
  SetForegroundWindow(hwnd);
  // Succeeds only once this window has both the foreground and the focus, within the default 3
  // seconds.
  return PumpUntil([hwnd] { return GetForegroundWindow() == hwnd && GetFocus() == hwnd; });
}

bool PumpUntil(const std::function<bool()>& condition, int ms) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  // A condition that already holds returns at once, even with ms 0; each round waits up to 20 ms
  // for input, then runs the kit's events.
  while (!condition()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    kit::DoEvents();
  }
  return true;
}

POINT CentreOf(const std::string& window, const std::string& control) {
  RECT r{};
  GetWindowRect(kit::Handle(window, control), &r);
  // Uses integer halves of the screen rectangle.
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace kittest
