// The table store: tables open under aliases, one of them selected; records in file order, each
// with a deleted mark; one store-wide setting whether navigation sees deleted records; fields read
// by name; whole-table locks that fail at once while another holder has them.
//
// Aliases and field names compare without regard to ASCII case. Nothing is cached between calls
// but the position, so what another process writes is seen at the next read. Readers see whole
// records only: one being added, or what a writer that died in its write left, is not counted and
// is no error. Every bad input (an unknown alias or field, a damaged file, a value that does not
// fit) throws store::Error.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/file.h"
#include "store/layout.h"

namespace store {

// Writes the header of a new table into an empty file.
void CreateTable(File& file, const std::vector<Field>& fields);

class Store {
 public:
  Store();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens a table file under an alias, positioned on its first record, and selects it.
  void Open(std::unique_ptr<File> file, const std::string& alias);
  // Closes the table, giving up its lock; no table is selected when it was the selected one.
  void Close(const std::string& alias);
  void CloseAll();
  bool IsOpen(const std::string& alias) const;
  void Select(const std::string& alias);
  void SelectNone();
  // The alias of the selected table as opened, "" when none is.
  std::string Selected() const;

  // The store-wide setting: whether navigation sees records marked deleted (off at the start).
  void SetDeletedSeen(bool seen) { deletedSeen_ = seen; }
  bool DeletedSeen() const { return deletedSeen_; }

  // ---- on the selected table ----
  std::vector<Field> Fields() const;
  std::uint64_t RecordCount();
  // The current record, counted from 0; RecordCount() when past the end, also when someone else
  // cut the file under it.
  std::uint64_t Position();
  bool Eof();
  // To a record by its number, whether deleted or not; past the end when beyond the last.
  void GoTo(std::uint64_t record);
  // To the last record that navigation sees, past the end when there is none. Reads no record
  // before the one it stops at.
  void GoBottom();
  // Adds a record at the end (values in field order, missing ones empty) and moves to it. Writers
  // that add at once, whatever locks they hold, take turns: each waits a short while for the
  // others, then throws. A value refused, or a write that fails, leaves the table as it was;
  // only when the bytes of a failed write cannot be cut off either does the error say that the
  // record may yet have been added.
  void Append(const std::vector<std::string>& values);
  bool Deleted();
  void MarkDeleted(bool deleted);
  // A field of the current record; empty past the end.
  std::string FieldText(const std::string& field);

  // A field of the current record of the table under that alias.
  std::string FieldText(const std::string& alias, const std::string& field);
  // The whole-table lock of the table under that alias; true at once when this store holds it.
  bool Lock(const std::string& alias);
  bool Locked(const std::string& alias) const;
  // Gives up every lock that this store holds on every open table.
  void UnlockAll();

 private:
  struct Table;
  Table& Find(const std::string& alias) const;
  Table& Current() const;
  static std::uint64_t CountOf(Table& table);
  // Whether the table is on a record, its position brought back to the end first when the file
  // was cut under it.
  static bool OnRecord(Table& table);
  // The current record whole; nothing past the end, also when the file was cut under it.
  static std::optional<std::string> CurrentRecord(Table& table);

  std::vector<std::unique_ptr<Table>> tables_;
  Table* selected_ = nullptr;
  bool deletedSeen_ = false;
};

// Selects a table for a while and gives the selection before back when it ends.
class SelectedFor {
 public:
  SelectedFor(Store& store, const std::string& alias);
  ~SelectedFor();
  SelectedFor(const SelectedFor&) = delete;
  SelectedFor& operator=(const SelectedFor&) = delete;

 private:
  Store& store_;
  std::string before_;
};

// The process's store, which the library's table operations work on.
Store& Tables();

}  // namespace store
