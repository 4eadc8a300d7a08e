// A table file in memory.
#include "store/memory_file.h"

namespace store {

std::string MemoryFile::Read(std::uint64_t offset, std::size_t count) {
  const std::string& bytes = shared_->bytes;
  if (offset >= bytes.size()) return {};
  std::string part = bytes.substr(static_cast<std::size_t>(offset), count);
  shared_->bytesRead += part.size();
  return part;
}

void MemoryFile::Write(std::uint64_t offset, std::string_view bytes) {
  std::string& data = shared_->bytes;
  const auto at = static_cast<std::size_t>(offset);
  if (data.size() < at + bytes.size()) data.resize(at + bytes.size());
  data.replace(at, bytes.size(), bytes);
}

bool MemoryFile::TryLock() {
  if (shared_->lockHolder && shared_->lockHolder != this) return false;
  shared_->lockHolder = this;
  return true;
}

void MemoryFile::Unlock() {
  if (shared_->lockHolder == this) shared_->lockHolder = nullptr;
}

}  // namespace store
