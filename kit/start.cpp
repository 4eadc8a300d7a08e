// The kit's own start: the single-instance test, made before the program's code runs.
#include <windows.h>

#include "core/paths.h"
#include "kit/handles.h"
#include "kit/kit.h"
#include "kit/parts.h"
#include "kit/text.h"

namespace kit {

std::string ProgramFilePath();

namespace {
// Kept open until the process ends, so the name exists exactly while this instance runs.
UniqueHandle g_instanceMutex;
bool g_anotherInstance = false;
}  // namespace

namespace detail {

bool HoldInstanceMutex(const std::wstring& name) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  const DWORD error = GetLastError();
  g_instanceMutex.reset(mutex);
  // A mutex that exists but may not be opened here (made by an instance with other rights, such
  // as an elevated one) is another instance too.
  return mutex ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
}

}  // namespace detail

void Start() {
  g_anotherInstance = detail::HoldInstanceMutex(Wide(core::InstanceMutexName(ProgramFilePath())));
}

bool AnotherInstanceRunning() { return g_anotherInstance; }

}  // namespace kit
