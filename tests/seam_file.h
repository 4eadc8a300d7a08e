// A table file for the tests that hands every call on to another one, but lets a test step in
// before a read and in place of a write or a cut: to cut the file under a reader, to fail or stop
// a writer half-way through a record, or to fail the cut that takes a failed write back.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "store/file.h"

namespace storetest {

class SeamFile : public store::File {
 public:
  using WriteSeam = std::function<void(store::File& inner, std::uint64_t, std::string_view)>;

  explicit SeamFile(std::unique_ptr<store::File> inner) : inner_(std::move(inner)) {}

  // Called before each read, with the count asked for.
  std::function<void(std::size_t count)> beforeRead;
  // Does each write in the file's place; empty, the write goes through.
  WriteSeam write;
  // Does each cut in the file's place; empty, the cut goes through.
  std::function<void(store::File& inner, std::uint64_t size)> cut;

  const std::string& Name() const override { return inner_->Name(); }
  std::uint64_t Size() override { return inner_->Size(); }
  std::string Read(std::uint64_t offset, std::size_t count) override {
    if (beforeRead) beforeRead(count);
    return inner_->Read(offset, count);
  }
  void Write(std::uint64_t offset, std::string_view bytes) override {
    if (write)
      write(*inner_, offset, bytes);
    else
      inner_->Write(offset, bytes);
  }
  bool TryLock() override { return inner_->TryLock(); }
  void Unlock() override { inner_->Unlock(); }
  bool LockAppend() override { return inner_->LockAppend(); }
  void UnlockAppend() override { inner_->UnlockAppend(); }
  void Cut(std::uint64_t size) override {
    if (cut)
      cut(*inner_, size);
    else
      inner_->Cut(size);
  }

 private:
  std::unique_ptr<store::File> inner_;
};

}  // namespace storetest
