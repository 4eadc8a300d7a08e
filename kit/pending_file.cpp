// Files written under a temporary name beside their target, and put in its place when whole.
#include "kit/pending_file.h"

#include <utility>

namespace kit::detail {
namespace {

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// A name no other save of this or another run is using: the process and a count, tried until
// one is free, since a run that was killed mid-save may have left one behind.
std::wstring CandidateName() {
  static unsigned counter = 0;
  return L"~zvn" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) +
         L".tmp";
}

}  // namespace

PendingFile::PendingFile(std::wstring target) : target_(std::move(target)) {
  const std::wstring folder = FolderOf(target_);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::wstring path = folder + CandidateName();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    const DWORD error = GetLastError();
    file_ = UniqueHandle(file);
    if (file_) {
      path_ = path;
      return;
    }
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return;
  }
}

PendingFile::~PendingFile() {
  file_.reset();
  if (Created() && !committed_) DeleteFileW(path_.c_str());
}

bool PendingFile::Commit() {
  if (!Created()) return false;
  file_.reset();
  committed_ = MoveFileExW(path_.c_str(), target_.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  return committed_;
}

}  // namespace kit::detail
