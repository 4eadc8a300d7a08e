// The one thing the table store needs of the operating system: a table's file, read and written
// at offsets, with the whole-table lock and the lock of adding a record. Files on disk
// (os_file.h) and in memory (memory_file.h) provide it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

class File {
 public:
  virtual ~File() = default;
  // Names the file in error messages.
  virtual const std::string& Name() const = 0;
  virtual std::uint64_t Size() = 0;
  // Up to count bytes from offset: fewer where the file ends. Throws store::Error on a failure.
  virtual std::string Read(std::uint64_t offset, std::size_t count) = 0;
  // Throws store::Error on a failure.
  virtual void Write(std::uint64_t offset, std::string_view bytes) = 0;
  // The whole-table lock, answered at once: false while another holder has it.
  virtual bool TryLock() = 0;
  virtual void Unlock() = 0;
  // The lock that adding a record holds for its one write (layout.h), waited for a short while:
  // false when another holder kept it all that time.
  virtual bool LockAppend() = 0;
  virtual void UnlockAppend() = 0;
  // Cuts the file back to that size. Throws store::Error on a failure.
  virtual void Cut(std::uint64_t size) = 0;
};

}  // namespace store
