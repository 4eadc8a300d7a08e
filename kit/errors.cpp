// Fatal program errors: appended to ErrorLog.htm beside the program file, shown, process ended.
#include <windows.h>

#include <cstdio>
#include <ctime>

#include "core/paths.h"
#include "kit/handles.h"
#include "kit/kit.h"
#include "kit/text.h"

namespace kit {
namespace {

// When false, FatalError logs and exits without showing the message box.
bool g_showFatal = true;

// A result equal to the buffer size means the path was cut short, so the buffer doubles, 260 then
// 520 characters and so on, until the path fits.
std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return Utf8(path);
    }
    path.resize(path.size() * 2);
  }
}

// Escapes the four characters that could break the log's markup; every other byte passes through
// unchanged.
std::string HtmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void AppendToLog(const std::string& text) {
  const std::wstring log = Wide(core::FolderOf(ProgramPath()) + "\\ErrorLog.htm");
  // OPEN_ALWAYS creates the log when it is missing, and FILE_APPEND_DATA puts each write at its
  // end; if the file cannot be opened, nothing is logged.
  UniqueHandle file(CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  SYSTEMTIME t;
  GetLocalTime(&t);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay,
                t.wHour, t.wMinute, t.wSecond);
  const std::string entry = "<p><b>" + std::string(stamp) + "</b> Error: " + HtmlEscaped(text) +
                            "</p>\r\n";
  DWORD written = 0;
  WriteFile(file.get(), entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
}

}  // namespace

std::string ProgramFilePath() { return ProgramPath(); }

void ShowFatalErrors(bool show) { g_showFatal = show; }

// Logs before showing the box, then ends the process with kFatalExitCode; it never returns.
void FatalError(const std::string& text) {
  AppendToLog(text);
  if (g_showFatal)
    MessageBoxW(nullptr, Wide(text).c_str(), L"Error",
                MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL | MB_TOPMOST);
  ExitProcess(kFatalExitCode);
}

// Any exception from the body becomes a fatal error with its message; one not derived from
// std::exception gets a fixed text.
void Guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    FatalError(e.what());
  } catch (...) {
    FatalError("Unknown program error");
  }
}

void StopBox(const std::string& text, const std::string& title) {
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(title).c_str(),
              MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL | MB_TOPMOST);
}

}  // namespace kit
