// Resource file helpers over the system's resource, update and file functions. Every handle,
// module and block is owned, so each return frees what the call took and nothing else.
#include "util/resource_files.h"

#include <windows.h>

#include "kit/handles.h"
#include "util/resource_files_io.h"

namespace resource_files {

namespace {

// Begins, makes and writes one update: 0, or 1 to 3 for the step that failed. A refused
// resource discards the begun update, so the executable file stays as it was.
int StoreResource(const std::string& executable, const std::string& name, const std::string& type,
                  const void* data, DWORD size, Updater add) {
  kit::ResourceUpdate update(BeginUpdateResourceA(executable.c_str(), FALSE));
  if (!update) return 1;
  if (!add(update.get(), type.c_str(), name.c_str(), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
           const_cast<void*>(data), size)) {
    return 2;
  }
  if (!EndUpdateResourceA(update.release(), FALSE)) return 3;
  return 0;
}

// Cuts an older disk file that is longer than the bytes just written behind them; a file no
// longer than that is left as it is.
bool CutBehind(HANDLE file, DWORD size) {
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(file, &length)) return true;
  return length.QuadPart <= size || SetEndOfFile(file);
}

}  // namespace

int ResourceToFile(const std::optional<std::string>& moduleFile, const std::string& name,
                   const std::string& type, const std::string& target, Writer write) {
  kit::Library loaded;
  HMODULE module = GetModuleHandleA(nullptr);
  if (moduleFile) {
    // A file named by the caller is mapped as data and image resources only: its entry point and
    // the libraries it imports never run.
    loaded.reset(LoadLibraryExA(moduleFile->c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!loaded) return 1;
    module = loaded.get();
  }
  HRSRC found = FindResourceA(module, name.c_str(), type.c_str());
  if (!found) return 2;
  HGLOBAL resource = LoadResource(module, found);
  if (!resource) return 3;
  const DWORD size = SizeofResource(module, found);
  if (size == 0) return 4;
  const void* bytes = LockResource(resource);
  if (!bytes) return 5;

  kit::UniqueHandle file(CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                     OPEN_ALWAYS, 0, nullptr));
  if (!file) return 6;
  const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
  const bool disk = GetFileType(file.get()) == FILE_TYPE_DISK;
  DWORD written = 0;
  // A device (such as "NUL") only takes the bytes: there is nothing to cut.
  if (write(file.get(), bytes, size, &written, nullptr) && written == size &&
      (!disk || CutBehind(file.get(), size))) {
    return 0;
  }
  // A target only partly written must not pass for a whole one: it is emptied where the system
  // lets it be shortened, and a file this call created goes again. Emptied first, a created file
  // that another user keeps from going holds nothing of the resource. A device keeps what it
  // took.
  if (disk && SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN) == 0) SetEndOfFile(file.get());
  file.reset();
  if (disk && created) DeleteFileA(target.c_str());
  return 7;
}

int FileToResource(const std::string& executable, const std::string& name, const std::string& type,
                   const std::string& source, Reader read) {
  kit::UniqueHandle file(CreateFileA(source.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return 1;
  const DWORD size = GetFileSize(file.get(), nullptr);
  if (size == 0) return 2;
  kit::GlobalMemory block(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size));
  DWORD got = 0;
  if (!block || !read(file.get(), block.get(), size, &got, nullptr) || got != size) return 3;
  const int failed = StoreResource(executable, name, type, block.get(), size, UpdateResourceA);
  return failed == 0 ? 0 : failed + 3;
}

int TextToResource(const std::string& executable, const std::string& name, const std::string& type,
                   const std::optional<std::string>& data, Updater update) {
  // Without data the update gets no bytes and the length 0, which by its rules deletes.
  if (!data) return StoreResource(executable, name, type, nullptr, 0, update);
  return StoreResource(executable, name, type, data->data(), static_cast<DWORD>(data->size()),
                       update);
}

}  // namespace resource_files

int RESTOFILE(const std::optional<std::string>& moduleFile, const std::string& name,
              const std::string& type, const std::string& target) {
  return resource_files::ResourceToFile(moduleFile, name, type, target, WriteFile);
}

int FILETORES(const std::string& executable, const std::string& name, const std::string& type,
              const std::string& source) {
  return resource_files::FileToResource(executable, name, type, source, ReadFile);
}

int STRTORES(const std::string& executable, const std::string& name, const std::string& type,
             const std::optional<std::string>& data) {
  return resource_files::TextToResource(executable, name, type, data, UpdateResourceA);
}

std::string GETRESSTRING(int number) {
  char buffer[256] = {};
  const int length =
      LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(number), buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}
