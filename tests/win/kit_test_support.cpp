#include "tests/win/kit_test_support.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace kittest {

void EnsureMainWindow() {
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
  if (spec.width == 100 && spec.height == 100) {
    spec.x = 100;
    spec.y = 100;
    spec.width = 200;
    spec.height = 120;
  }
  kit::DefineWindow(spec);
}

void CloseTestWindows() {
  for (const char* name : {"A", "B", "C", "WinCase", "Dup"})
    if (kit::IsDefined(name)) DestroyWindow(kit::Handle(name));
  kit::DoEvents();
}

std::string ErrorLogPath() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  p = p.substr(0, p.find_last_of(L'\\')) + L"\\ErrorLog.htm";
  char narrow[MAX_PATH * 3];
  WideCharToMultiByte(CP_UTF8, 0, p.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
  return narrow;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace kittest
