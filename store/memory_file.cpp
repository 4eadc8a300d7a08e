// A table file in memory.
#include "store/memory_file.h"

namespace store {

std::string MemoryFile::Read(std::uint64_t offset, std::size_t count) {
  const std::string& bytes = shared_->bytes;
  // Reading at or past the end gives nothing; substr clips count, and bytesRead grows by what is
  // returned: asking for 100 bytes at offset 90 of 120 adds 30.
  if (offset >= bytes.size()) return {};
  std::string part = bytes.substr(static_cast<std::size_t>(offset), count);
  shared_->bytesRead += part.size();
  return part;
}

void MemoryFile::Write(std::uint64_t offset, std::string_view bytes) {
  std::string& data = shared_->bytes;
  const auto at = static_cast<std::size_t>(offset);
  // Writing past the end grows the bytes, and any gap is filled with zero bytes.
  if (data.size() < at + bytes.size()) data.resize(at + bytes.size());
  data.replace(at, bytes.size(), bytes);
}

bool MemoryFile::Take(const void*& holder) const {
  // A holder is a MemoryFile's address: the same opener may take its lock again, and GiveBack
  // frees only its own.
  if (holder && holder != this) return false;
  holder = this;
  return true;
}

void MemoryFile::GiveBack(const void*& holder) const {
  if (holder == this) holder = nullptr;
}

bool MemoryFile::TryLock() { return Take(shared_->lockHolder); }
void MemoryFile::Unlock() { GiveBack(shared_->lockHolder); }
bool MemoryFile::LockAppend() { return Take(shared_->appendHolder); }
void MemoryFile::UnlockAppend() { GiveBack(shared_->appendHolder); }

void MemoryFile::Cut(std::uint64_t size) {
  if (size < shared_->bytes.size()) shared_->bytes.resize(static_cast<std::size_t>(size));
}

}  // namespace store
