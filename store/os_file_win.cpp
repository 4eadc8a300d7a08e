// Table files on disk over the Win32 file functions; both locks are LockFileEx on their bytes.
#include <windows.h>

#include "kit/handles.h"
#include "store/os_file.h"
#include "store/store.h"

namespace store {
namespace {

std::wstring WidePath(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED o{};
  o.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  o.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return o;
}

class DiskFile : public File {
 public:
  DiskFile(kit::UniqueHandle handle, std::string path)
      : handle_(std::move(handle)), name_("Table file \"" + path + "\"") {}
  ~DiskFile() override {
    DiskFile::Unlock();
    DiskFile::UnlockAppend();
  }

  const std::string& Name() const override { return name_; }

  std::uint64_t Size() override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_.get(), &size)) Fail("cannot be measured");
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  std::string Read(std::uint64_t offset, std::size_t count) override {
    std::string bytes(count, '\0');
    OVERLAPPED o = At(offset);
    DWORD got = 0;
    if (!ReadFile(handle_.get(), bytes.data(), static_cast<DWORD>(count), &got, &o) &&
        GetLastError() != ERROR_HANDLE_EOF)
      Fail("cannot be read");
    bytes.resize(got);
    return bytes;
  }

  void Write(std::uint64_t offset, std::string_view bytes) override {
    OVERLAPPED o = At(offset);
    DWORD put = 0;
    if (!WriteFile(handle_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, &o) ||
        put != bytes.size())
      Fail("cannot be written");
  }

  bool TryLock() override {
    // The system refuses a second exclusive lock even through the handle that holds the first;
    // asking again must not lose track of the lock already held.
    if (!locked_) locked_ = LockByte(kLockOffset);
    return locked_;
  }

  void Unlock() override { UnlockByte(kLockOffset, locked_); }

  bool LockAppend() override {
    // Another writer holds it for one write, so a short wait is enough; the bound keeps a writer
    // that hangs in its write from stopping every other one for ever.
    const DWORD start = GetTickCount();
    while (!appendLocked_ && !(appendLocked_ = LockByte(kAppendLockOffset))) {
      if (GetTickCount() - start > kAppendWaitMs) return false;
      Sleep(1);
    }
    return true;
  }

  void UnlockAppend() override { UnlockByte(kAppendLockOffset, appendLocked_); }

  void Cut(std::uint64_t size) override {
    // Never longer: what a longer end would hold is zero bytes, which read as records.
    if (Size() <= size) return;
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(handle_.get(), FileEndOfFileInfo, &end, sizeof end))
      Fail("cannot be cut back");
  }

 private:
  static constexpr DWORD kAppendWaitMs = 3000;

  bool LockByte(std::uint64_t offset) {
    OVERLAPPED o = At(offset);
    return LockFileEx(handle_.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &o) != 0;
  }

  void UnlockByte(std::uint64_t offset, bool& held) {
    if (!held) return;
    OVERLAPPED o = At(offset);
    UnlockFileEx(handle_.get(), 0, 1, 0, &o);
    held = false;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw Error(name_ + " " + what + " (system error " + std::to_string(GetLastError()) + ")");
  }

  kit::UniqueHandle handle_;
  std::string name_;
  bool locked_ = false;
  bool appendLocked_ = false;
};

std::unique_ptr<File> OpenDisk(const std::string& path, DWORD disposition) {
  kit::UniqueHandle h(CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h)
    throw Error("Table file \"" + path + "\" cannot be " +
                (disposition == CREATE_NEW ? "made" : "opened") + " (system error " +
                std::to_string(GetLastError()) + ")");
  return std::make_unique<DiskFile>(std::move(h), path);
}

}  // namespace

std::unique_ptr<File> OpenTableFile(const std::string& path) { return OpenDisk(path, OPEN_EXISTING); }

std::unique_ptr<File> CreateTableFile(const std::string& path, const std::vector<Field>& fields) {
  const std::string header = EncodeHeader(fields);
  std::unique_ptr<File> file = OpenDisk(path, CREATE_NEW);
  file->Write(0, header);
  return file;
}

void OpenTable(const std::string& path, const std::string& alias) {
  Tables().Open(OpenTableFile(path), alias);
}

}  // namespace store
