// The table store over table files (layout.h) reached through the File seam.
#include "store/store.h"

#include <algorithm>

namespace store {

struct Store::Table {
  std::string alias;
  std::unique_ptr<File> file;
  Layout layout;
  std::uint64_t position = 0;
  bool locked = false;
};

void CreateTable(File& file, const std::vector<Field>& fields) {
  if (file.Size() != 0) throw Error(file.Name() + " is not empty: no new table is made in it");
  file.Write(0, EncodeHeader(fields));
}

Store::Store() = default;
Store::~Store() { CloseAll(); }

void Store::Open(std::unique_ptr<File> file, const std::string& alias) {
  if (alias.empty()) throw Error("A table needs an alias");
  if (IsOpen(alias)) throw Error("A table is already open under the alias \"" + alias + "\"");
  auto table = std::make_unique<Table>();
  const std::string& what = file->Name();
  const std::uint64_t headerSize = HeaderSizeFromPrefix(file->Read(0, kPrefixSize), what);
  table->layout = ParseHeader(file->Read(0, static_cast<std::size_t>(headerSize)), what);
  table->alias = alias;
  table->file = std::move(file);
  CountOf(*table);
  tables_.push_back(std::move(table));
  selected_ = tables_.back().get();
}

void Store::Close(const std::string& alias) {
  Table& table = Find(alias);
  if (table.locked) table.file->Unlock();
  if (selected_ == &table) selected_ = nullptr;
  for (auto it = tables_.begin(); it != tables_.end(); ++it)
    if (it->get() == &table) {
      tables_.erase(it);
      break;
    }
}

void Store::CloseAll() {
  UnlockAll();
  tables_.clear();
  selected_ = nullptr;
}

bool Store::IsOpen(const std::string& alias) const {
  for (const auto& t : tables_)
    if (SameName(t->alias, alias)) return true;
  return false;
}

Store::Table& Store::Find(const std::string& alias) const {
  for (const auto& t : tables_)
    if (SameName(t->alias, alias)) return *t;
  throw Error("No table is open under the alias \"" + alias + "\"");
}

Store::Table& Store::Current() const {
  if (!selected_) throw Error("No table is selected");
  return *selected_;
}

void Store::Select(const std::string& alias) { selected_ = &Find(alias); }

void Store::SelectNone() { selected_ = nullptr; }

std::string Store::Selected() const { return selected_ ? selected_->alias : std::string(); }

std::vector<Field> Store::Fields() const { return Current().layout.fields; }

std::uint64_t Store::RecordCount() { return CountOf(Current()); }

std::uint64_t Store::CountOf(Table& t) {
  try {
    return t.layout.RecordCount(t.file->Size());
  } catch (const Error& e) {
    throw Error(t.file->Name() + ": " + e.what());
  }
}

bool Store::OnRecord(Table& t) {
  const std::uint64_t count = CountOf(t);
  t.position = std::min(t.position, count);
  return t.position < count;
}

std::uint64_t Store::Position() {
  Table& t = Current();
  OnRecord(t);
  return t.position;
}

bool Store::Eof() { return !OnRecord(Current()); }

void Store::GoTo(std::uint64_t record) {
  const std::uint64_t count = RecordCount();
  Current().position = record < count ? record : count;
}

void Store::GoBottom() {
  Table& t = Current();
  std::uint64_t r = CountOf(t);
  t.position = r;
  while (r-- > 0) {
    const std::string state = t.file->Read(t.layout.RecordOffset(r), 1);
    if (state.empty()) {
      // Someone else cut the file since it was counted: on from its new end.
      const std::uint64_t count = CountOf(t);
      t.position = std::min(t.position, count);
      r = std::min(r, count);
      continue;
    }
    if (deletedSeen_ || !DecodeDeleted(state[0], t.file->Name())) {
      t.position = r;
      return;
    }
  }
}

void Store::Append(const std::vector<std::string>& values) {
  Table& t = Current();
  // A value refused leaves the file as it was: the record is made before the file is touched.
  const std::string record = EncodeRecord(t.layout, values, false);
  if (!t.file->LockAppend())
    throw Error(t.file->Name() + ": another writer kept adding a record for too long; nothing was "
                                 "added");
  struct GiveBack {
    File& file;
    ~GiveBack() { file.UnlockAppend(); }
  } held{*t.file};
  // Counted under the lock, so no other writer takes the same end; written over whatever a
  // writer that died in its write left after the whole records.
  const std::uint64_t count = CountOf(t);
  const std::uint64_t at = t.layout.RecordOffset(count);
  try {
    t.file->Write(at, record);
  } catch (const std::exception& failed) {
    // A write that failed may yet have put all its bytes there: cut them off, so that nobody
    // counts a record its writer was told was not added. Should the cut fail too, a whole record
    // may be there after all, and the error says so; a part of one is counted out by readers
    // and written over by the next record added.
    try {
      t.file->Cut(at);
    } catch (const Error& cut) {
      throw Error(std::string(failed.what()) + "; the record may yet have been added, as what was "
                  "written could not be cut off: " + cut.what());
    }
    throw;
  }
  t.position = count;
}

std::optional<std::string> Store::CurrentRecord(Table& t) {
  if (!OnRecord(t)) return std::nullopt;
  std::string bytes = t.file->Read(t.layout.RecordOffset(t.position), t.layout.recordSize);
  if (bytes.size() != t.layout.recordSize) {
    // Someone else cut the file between its count and the read.
    OnRecord(t);
    return std::nullopt;
  }
  DecodeDeleted(bytes[0], t.file->Name());
  return bytes;
}

bool Store::Deleted() {
  const std::optional<std::string> record = CurrentRecord(Current());
  return record && (*record)[0] == '\1';
}

void Store::MarkDeleted(bool deleted) {
  Table& t = Current();
  if (!CurrentRecord(t)) throw Error("No record to mark: " + t.alias + " is past its end");
  t.file->Write(t.layout.RecordOffset(t.position), std::string(1, deleted ? '\1' : '\0'));
}

std::string Store::FieldText(const std::string& field) {
  Table& t = Current();
  std::size_t index = 0;
  try {
    index = t.layout.FieldIndex(field);
  } catch (const Error&) {
    throw Error("Table \"" + t.alias + "\" has no field \"" + field + "\"");
  }
  const std::optional<std::string> record = CurrentRecord(t);
  if (!record) return {};
  return DecodeField(t.layout, *record, index, t.file->Name());
}

std::string Store::FieldText(const std::string& alias, const std::string& field) {
  SelectedFor on(*this, alias);
  return FieldText(field);
}

bool Store::Lock(const std::string& alias) {
  Table& t = Find(alias);
  if (!t.locked) t.locked = t.file->TryLock();
  return t.locked;
}

bool Store::Locked(const std::string& alias) const { return Find(alias).locked; }

void Store::UnlockAll() {
  for (const auto& t : tables_)
    if (t->locked) {
      t->file->Unlock();
      t->locked = false;
    }
}

SelectedFor::SelectedFor(Store& store, const std::string& alias)
    : store_(store), before_(store.Selected()) {
  store_.Select(alias);
}

SelectedFor::~SelectedFor() {
  if (!before_.empty() && store_.IsOpen(before_))
    store_.Select(before_);
  else
    store_.SelectNone();
}

Store& Tables() {
  static Store store;
  return store;
}

}  // namespace store
