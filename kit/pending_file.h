// A file written beside its target under a name of its own, which takes the target's place in
// one step only when it is whole: a write that fails half-way never touches an older file.
#pragma once
#include <windows.h>

#include <string>

#include "kit/handles.h"

namespace kit::detail {

class PendingFile {
 public:
  // Creates the empty file in the target's folder, open for writing and shared with nobody.
  explicit PendingFile(std::wstring target);
  // Removes the file unless it has taken the target's place.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool Created() const { return !path_.empty(); }
  const std::wstring& Path() const { return path_; }
  // The open file, until Close; others that write it by its path need it closed first.
  HANDLE Handle() const { return file_.get(); }
  void Close() { file_.reset(); }
  // Puts the file in the target's place (replacing an older one, on the same volume, at once).
  // False when the system refuses, e.g. while another program holds the target open: the
  // target then stays exactly as it was.
  bool Commit();

 private:
  std::wstring target_, path_;
  UniqueHandle file_;
  bool committed_ = false;
};

}  // namespace kit::detail
