// Resource helpers of the utility library.
#include "util/resources.h"

#include <windows.h>

#include <cstring>

namespace {

std::string Failed(const char* step) {
  MessageBoxA(nullptr, step, "Error!", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
  return {};
}

}  // namespace

std::string GETRESTEXT(const std::string& name, const std::string& type) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, name.c_str(), type.c_str());
  if (!found) return Failed("FindResource");
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return Failed("LoadResource");
  const void* bytes = LockResource(loaded);
  if (!bytes) return Failed("LockResource");
  // Never past the resource's last byte: it need not end with a NUL.
  const size_t size = SizeofResource(module, found);
  const char* first = static_cast<const char*>(bytes);
  const void* nul = std::memchr(first, '\0', size);
  return std::string(first, nul ? static_cast<const char*>(nul) : first + size);
}
