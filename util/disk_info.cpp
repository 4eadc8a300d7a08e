// Volume information and drive types of root paths.
#include <windows.h>

#include <array>

#include "kit/text.h"
#include "util/disk_info.h"
#include "util/miscfun.h"

namespace {

// The root path for the system: none for the current directory's root.
const wchar_t* RootOrNone(const std::optional<std::wstring>& root) {
  // A null pointer tells the system to use the root of the current directory. The pointer points
  // into the caller's optional string, so that string must outlive the call, which is why callers
  // keep it in a named local.
  return root ? root->c_str() : nullptr;
}

// Absence stays absence, so "no root path" stays distinct from any path given.
std::optional<std::wstring> WideRoot(const std::optional<std::string>& root) {
  if (!root) return std::nullopt;
  return kit::Wide(*root);
}

}  // namespace

bool GETVOLUMEINFORMATION(const std::optional<std::string>& rootPath, std::string* label,
                          std::int32_t* serial, std::int32_t* maxComponentLength,
                          std::int32_t* flags, std::string* fileSystemName) {
  std::array<wchar_t, 260> labelBuffer{};
  std::array<wchar_t, 260> nameBuffer{};
  DWORD serialValue = 0, maxLength = 0, flagBits = 0;
  const std::optional<std::wstring> root = WideRoot(rootPath);
  // On failure, false is returned before any result is written, so the caller's variables keep
  // their earlier values.
  if (!GetVolumeInformationW(RootOrNone(root), labelBuffer.data(), labelBuffer.size(), &serialValue,
                             &maxLength, &flagBits, nameBuffer.data(), nameBuffer.size()))
    return false;
  if (label) *label = kit::Utf8(labelBuffer.data());
  // A serial of 0xF0000000 (4026531840) comes out as 4026531840 - 4294967296 = -268435456.
  if (serial) *serial = miscfun::Signed32(serialValue);
  if (maxComponentLength) *maxComponentLength = miscfun::Signed32(maxLength);
  if (flags) *flags = miscfun::Signed32(flagBits);
  if (fileSystemName) *fileSystemName = kit::Utf8(nameBuffer.data());
  return true;
}

// Every out-parameter is filled even though only the serial is kept. The string always becomes a
// root path, so this never falls back to the current directory's root.
std::optional<std::int32_t> GETSERDISK(const std::string& rootPath) {
  std::string label, fileSystemName;
  std::int32_t serial = 0, maxComponentLength = 0, flags = 0;
  if (!GETVOLUMEINFORMATION(rootPath, &label, &serial, &maxComponentLength, &flags,
                            &fileSystemName))
    return std::nullopt;
  return serial;
}

int GETDRIVETYPE(const std::optional<std::string>& rootPath) {
  const std::optional<std::wstring> root = WideRoot(rootPath);
  // The system's unsigned drive-type code is cast to int as it is.
  return static_cast<int>(GetDriveTypeW(RootOrNone(root)));
}
