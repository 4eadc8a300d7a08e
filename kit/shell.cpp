// The shell's "open" action on a file or web address.
#include <objbase.h>
#include <shellapi.h>

#include "kit/kit.h"
#include "kit/text.h"

namespace kit {

void ShellOpen(const std::string& target, HWND owner, int show) {
#ifndef _WIN64
  // A 32-bit program on 64-bit Windows would see redirected system folders.
  BOOL wow64 = FALSE;
  PVOID redirection = nullptr;
  const bool off = IsWow64Process(GetCurrentProcess(), &wow64) && wow64 &&
                   Wow64DisableWow64FsRedirection(&redirection);
#endif
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // left initialised for later calls
  ShellExecuteW(owner, L"open", Wide(target).c_str(), nullptr, nullptr, show);
  Pause(1000);
#ifndef _WIN64
  if (off) Wow64RevertWow64FsRedirection(redirection);
#endif
}

}  // namespace kit
