// The table store on tables in memory: records and marks through the layout, navigation, the
// selection, locks between two openers, and damaged files.
#include <gtest/gtest.h>

#include "store/memory_file.h"
#include "store/store.h"

namespace {

using store::Field;
using store::MemoryFile;

std::shared_ptr<MemoryFile::Shared> NewTable(const std::vector<Field>& fields) {
  auto shared = std::make_shared<MemoryFile::Shared>();
  MemoryFile file(shared);
  store::CreateTable(file, fields);
  return shared;
}

std::unique_ptr<store::File> Opener(const std::shared_ptr<MemoryFile::Shared>& shared) {
  return std::make_unique<MemoryFile>(shared);
}

const std::vector<Field> kPeople = {{"ID_", 6}, {"Name", 20}};

TEST(TableStore, RecordsAndMarksComeBackThroughTheFileToAnotherOpener) {
  auto shared = NewTable(kPeople);
  {
    store::Store writer;
    writer.Open(Opener(shared), "people");
    writer.Append({"000001", "Анна"});
    writer.Append({"000002"});
    writer.Append({"000003", "Ivan"});
    writer.GoTo(1);
    writer.MarkDeleted(true);
  }
  store::Store reader;
  reader.Open(Opener(shared), "PEOPLE");
  EXPECT_EQ(reader.RecordCount(), 3u);
  EXPECT_EQ(reader.FieldText("people", "name"), "Анна");
  reader.GoTo(1);
  EXPECT_TRUE(reader.Deleted());
  EXPECT_EQ(reader.FieldText("Name"), "");
  EXPECT_EQ(reader.FieldText("ID_"), "000002");
  reader.GoBottom();
  EXPECT_EQ(reader.FieldText("Name"), "Ivan");
  EXPECT_FALSE(reader.Deleted());
}

TEST(TableStore, BottomSkipsDeletedRecordsUnlessTheyAreSeen) {
  store::Store tables;
  tables.Open(Opener(NewTable(kPeople)), "t");
  tables.GoBottom();
  EXPECT_TRUE(tables.Eof());
  EXPECT_EQ(tables.FieldText("ID_"), "");
  tables.Append({"1"});
  tables.Append({"2"});
  tables.MarkDeleted(true);
  tables.GoBottom();
  EXPECT_EQ(tables.FieldText("ID_"), "1");
  tables.SetDeletedSeen(true);
  tables.GoBottom();
  EXPECT_EQ(tables.FieldText("ID_"), "2");
  tables.SetDeletedSeen(false);
  tables.GoTo(0);
  tables.MarkDeleted(true);
  tables.GoBottom();
  EXPECT_TRUE(tables.Eof());
}

TEST(TableStore, WorkingOnAnotherAliasGivesTheSelectionBack) {
  store::Store tables;
  tables.Open(Opener(NewTable(kPeople)), "a");
  tables.Open(Opener(NewTable(kPeople)), "b");
  EXPECT_EQ(tables.Selected(), "b");
  {
    store::SelectedFor on(tables, "A");
    EXPECT_EQ(tables.Selected(), "a");
    tables.Append({"7"});
  }
  EXPECT_EQ(tables.Selected(), "b");
  EXPECT_EQ(tables.RecordCount(), 0u);
  EXPECT_EQ(tables.FieldText("a", "ID_"), "7");
  EXPECT_EQ(tables.Selected(), "b");
}

TEST(TableStore, LockFailsWhileAnotherOpenerHoldsItAndReleaseAllFreesEveryTable) {
  auto first = NewTable(kPeople), second = NewTable(kPeople);
  store::Store mine, other;
  mine.Open(Opener(first), "first");
  mine.Open(Opener(second), "second");
  other.Open(Opener(second), "second");
  ASSERT_TRUE(other.Lock("second"));
  EXPECT_TRUE(mine.Lock("first"));
  EXPECT_TRUE(mine.Lock("first"));  // held already
  EXPECT_FALSE(mine.Lock("second"));
  other.UnlockAll();
  EXPECT_TRUE(mine.Lock("second"));
  mine.UnlockAll();
  EXPECT_FALSE(mine.Locked("first"));
  EXPECT_TRUE(other.Lock("second"));
  other.Close("second");  // closing gives the lock up too
  EXPECT_TRUE(mine.Lock("second"));
}

TEST(TableStore, LastRecordIsReachedWithoutReadingTheOnesBefore) {
  auto shared = NewTable({{"ID_", 8}});
  store::Store tables;
  tables.Open(Opener(shared), "t");
  for (int i = 0; i < 1000; ++i) tables.Append({std::to_string(i)});
  shared->bytesRead = 0;
  tables.GoBottom();
  EXPECT_EQ(tables.FieldText("ID_"), "999");
  EXPECT_EQ(shared->bytesRead, 1u + 9u);  // its state byte, then the record
}

std::string Header(const std::vector<Field>& fields) { return NewTable(fields)->bytes; }

TEST(TableStore, BadInputGivesAClearError) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const std::string good = Header(kPeople);
  const std::string record(27, '\0');
  std::string badState = good + record;
  badState[good.size()] = 'x';
  std::string badVersion = good;
  badVersion[4] = 9;
  const Case cases[] = {
      {"empty file", "", "shorter than a table header"},
      {"other file", "GIF89a\x01\x02\x01\x02", "does not start with a table's mark"},
      {"unknown version", badVersion, "layout version 9"},
      {"header cut", good.substr(0, good.size() - 2), "header is truncated"},
      {"record cut", good + record.substr(0, 10), "last record is truncated"},
      {"state byte", badState, "unknown state byte"},
  };
  for (const Case& c : cases) {
    auto shared = std::make_shared<MemoryFile::Shared>();
    shared->bytes = c.bytes;
    store::Store tables;
    try {
      tables.Open(Opener(shared), "t");
      tables.GoTo(0);
      tables.FieldText("ID_");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const store::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }

  store::Store tables;
  tables.Open(Opener(NewTable(kPeople)), "t");
  EXPECT_THROW(tables.FieldText("nobody", "ID_"), store::Error);
  EXPECT_THROW(tables.FieldText("t", "Age"), store::Error);
  EXPECT_THROW(tables.Append({"1234567"}), store::Error);
  EXPECT_THROW(tables.Open(Opener(NewTable(kPeople)), "T"), store::Error);
  EXPECT_THROW(NewTable({{"Bad name", 3}}), store::Error);
  EXPECT_THROW(NewTable({{"A", 0}}), store::Error);
  EXPECT_THROW(NewTable({{"A", 1}, {"a", 1}}), store::Error);
}

}  // namespace
