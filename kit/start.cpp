// The kit's own start: the single-instance test, made before the program's code runs.
#include <windows.h>

#include "core/paths.h"
#include "kit/handles.h"
#include "kit/kit.h"
#include "kit/text.h"

namespace kit {

std::string ProgramFilePath();

namespace {
// Kept open until the process ends, so the name exists exactly while this instance runs.
UniqueHandle g_instanceMutex;
bool g_anotherInstance = false;
}  // namespace

void Start() {
  const std::wstring name = Wide(core::InstanceMutexName(ProgramFilePath()));
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  g_anotherInstance = mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
  g_instanceMutex.reset(mutex);
}

bool AnotherInstanceRunning() { return g_anotherInstance; }

}  // namespace kit
