// RESTOFILE, FILETORES and STRTORES with one system call handed in: the write of the target, the
// read of the source, the update of the resource. The program hands WriteFile, ReadFile and
// UpdateResourceA; a test hands a write that comes up short or a read that fails, which no disk
// file does on demand, or an update that notes what it was given.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace resource_files {

using Writer = BOOL(WINAPI*)(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written,
                             LPOVERLAPPED overlapped);
using Reader = BOOL(WINAPI*)(HANDLE file, LPVOID bytes, DWORD size, LPDWORD read,
                             LPOVERLAPPED overlapped);
using Updater = BOOL(WINAPI*)(HANDLE update, LPCSTR type, LPCSTR name, WORD language, LPVOID bytes,
                              DWORD size);

int ResourceToFile(const std::optional<std::string>& moduleFile, const std::string& name,
                   const std::string& type, const std::string& target, Writer write);

int FileToResource(const std::string& executable, const std::string& name, const std::string& type,
                   const std::string& source, Reader read);

int TextToResource(const std::string& executable, const std::string& name, const std::string& type,
                   const std::optional<std::string>& data, Updater update);

}  // namespace resource_files
