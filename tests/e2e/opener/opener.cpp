// Stands in for the program the shell opens a file with: zopener.exe LOG ARG... appends one line
// to LOG, its arguments after LOG in UTF-8 joined by tabs, and exits. One write per run, so a
// reader never sees half a line.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::wstring line;
  for (int i = 2; i < argc; ++i) line += (i > 2 ? L"\t" : L"") + std::wstring(argv[i]);
  line += L"\n";
  const int n = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), utf8.data(), n,
                      nullptr, nullptr);
  HANDLE log = CreateFileW(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const BOOL ok = WriteFile(log, utf8.data(), static_cast<DWORD>(n), &written, nullptr);
  CloseHandle(log);
  return ok && written == static_cast<DWORD>(n) ? 0 : 1;
}
