// A table file in memory: scratch tables, and the store's own tests and benchmarks. Files made
// from one MemoryFile::Shared stand for several openers of one file, each with its own lock, and
// count the bytes read so that a caller can see what an operation touched.
#pragma once
#include <memory>
#include <string>

#include "store/file.h"

namespace store {

class MemoryFile : public File {
 public:
  struct Shared {
    std::string bytes;
    const void* lockHolder = nullptr;
    const void* appendHolder = nullptr;
    std::uint64_t bytesRead = 0;
  };

  explicit MemoryFile(std::shared_ptr<Shared> shared, std::string name = "memory table")
      : shared_(std::move(shared)), name_(std::move(name)) {}
  ~MemoryFile() override {
    MemoryFile::Unlock();
    MemoryFile::UnlockAppend();
  }

  const std::string& Name() const override { return name_; }
  std::uint64_t Size() override { return shared_->bytes.size(); }
  std::string Read(std::uint64_t offset, std::size_t count) override;
  void Write(std::uint64_t offset, std::string_view bytes) override;
  bool TryLock() override;
  void Unlock() override;
  // Answered at once: in memory, nobody could give it back while this one waited.
  bool LockAppend() override;
  void UnlockAppend() override;
  void Cut(std::uint64_t size) override;

 private:
  // A lock of the shared file: this one's when nobody else holds it.
  bool Take(const void*& holder) const;
  void GiveBack(const void*& holder) const;

  std::shared_ptr<Shared> shared_;
  std::string name_;
};

}  // namespace store
