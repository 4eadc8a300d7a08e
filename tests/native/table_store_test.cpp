// The table store on tables in memory: records and marks through the layout, navigation, the
// selection, locks between two openers, records cut short, writes that fail, and damaged files.
#include <gtest/gtest.h>

#include "store/memory_file.h"
#include "store/store.h"
#include "tests/seam_file.h"

namespace {

using store::Field;
using store::MemoryFile;

// Writes the header of a table with these fields through a temporary MemoryFile and returns the
// shared bytes, which outlive it. Every later MemoryFile on them sees the same table.
std::shared_ptr<MemoryFile::Shared> NewTable(const std::vector<Field>& fields) {
  auto shared = std::make_shared<MemoryFile::Shared>();
  MemoryFile file(shared);
  store::CreateTable(file, fields);
  return shared;
}

// Each call gives a separate opener of the same bytes, as a second user opening the same file
// would.
std::unique_ptr<store::File> Opener(const std::shared_ptr<MemoryFile::Shared>& shared) {
  return std::make_unique<MemoryFile>(shared);
}

// A kPeople record is 27 bytes: a state byte, then 6 for ID_ and 20 for Name.
const std::vector<Field> kPeople = {{"ID_", 6}, {"Name", 20}};

// The writer is destroyed at the end of its block, before the reader opens. The reader finds the
// alias and field names in any case, a deleted record still readable with its mark, and the Name
// that Append was not given as empty.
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
  // A freshly opened table stands on record 0.
  EXPECT_EQ(reader.FieldText("people", "name"), "Анна");
  reader.GoTo(1);
  EXPECT_TRUE(reader.Deleted());
  EXPECT_EQ(reader.FieldText("Name"), "");
  EXPECT_EQ(reader.FieldText("ID_"), "000002");
  reader.GoBottom();
  EXPECT_EQ(reader.FieldText("Name"), "Ivan");
  EXPECT_FALSE(reader.Deleted());
}

// While deleted records are not seen, GoBottom steps back over deleted ones to the last live
// record, and to Eof when every record is deleted or there is none. Each MarkDeleted marks the
// record that Append or GoTo left the position on.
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

// SelectedFor matches "A" to alias "a" and gives the selection back when its scope ends. FieldText
// with an alias reads that table and leaves the selection on "b", whose own table stays empty.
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

// Locks belong to each opener. A second Lock on "first" by the same store succeeds, and the other
// store's lock on "second" blocks mine until UnlockAll. Close gives a lock up as UnlockAll does.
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

// With 1000 records of 9 bytes, GoBottom reads only 10 bytes: the last record's state byte, then
// that record. So the place of the last record comes from the file size and the record size.
TEST(TableStore, LastRecordIsReachedWithoutReadingTheOnesBefore) {
  auto shared = NewTable({{"ID_", 8}});
  store::Store tables;
  tables.Open(Opener(shared), "t");
  for (int i = 0; i < 1000; ++i) tables.Append({std::to_string(i)});
  // Reset after the appends, so that only the reads of GoBottom are counted.
  shared->bytesRead = 0;
  tables.GoBottom();
  EXPECT_EQ(tables.FieldText("ID_"), "999");
  EXPECT_EQ(shared->bytesRead, 1u + 9u);  // its state byte, then the record
}

// The bytes of an empty table with these fields, which is the header alone.
std::string Header(const std::vector<Field>& fields) { return NewTable(fields)->bytes; }

// Each damaged file must raise a store::Error carrying the given words, whether the damage shows
// at Open or at the first read. The calls after the loop are ones the store must refuse on a good
// table.
TEST(TableStore, BadInputGivesAClearError) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const std::string good = Header(kPeople);
  const std::string record(27, '\0');
  // A header with one record of zeros, whose state byte is then made 'x'.
  std::string badState = good + record;
  badState[good.size()] = 'x';
  std::string badVersion = good;
  // The expected message names layout version 9 from this byte.
  badVersion[4] = 9;
  const Case cases[] = {
      {"empty file", "", "shorter than a table header"},
      {"other file", "GIF89a\x01\x02\x01\x02", "does not start with a table's mark"},
      {"unknown version", badVersion, "layout version 9"},
      {"header cut", good.substr(0, good.size() - 2), "header is truncated"},
      {"state byte", badState, "unknown state byte"},
  };
  for (const Case& c : cases) {
    auto shared = std::make_shared<MemoryFile::Shared>();
    shared->bytes = c.bytes;
    store::Store tables;
    try {
      tables.Open(Opener(shared), "t");
      // GoTo and FieldText reach the first record, for damage found only when it is read.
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
  // Seven characters do not fit the 6-byte ID_.
  EXPECT_THROW(tables.Append({"1234567"}), store::Error);
  // A second alias that differs only in case clashes with "t".
  EXPECT_THROW(tables.Open(Opener(NewTable(kPeople)), "T"), store::Error);
  // Names with a space, widths of 0, and names equal but for case are all refused at creation.
  EXPECT_THROW(NewTable({{"Bad name", 3}}), store::Error);
  EXPECT_THROW(NewTable({{"A", 0}}), store::Error);
  EXPECT_THROW(NewTable({{"A", 1}, {"a", 1}}), store::Error);
}

// A table of kPeople with these records, as the layout gives them.
std::shared_ptr<MemoryFile::Shared> PeopleWith(const std::vector<std::vector<std::string>>& records) {
  // The Store is dropped before returning, so only the bytes it wrote stay.
  auto shared = NewTable(kPeople);
  store::Store tables;
  tables.Open(Opener(shared), "t");
  for (const auto& values : records) tables.Append(values);
  return shared;
}

// 1 state byte + 6 for ID_ + 20 for Name.
constexpr std::size_t kPeopleRecord = 27;

// Half a record (13 bytes) follows two whole ones, and the count is the whole records only, 2.
// GoTo(7) stops at position 2, the Eof place just past them, and GoBottom finds the second record.
TEST(TableStore, RecordCutShortIsNotSeenAndTheNextRecordIsWrittenOverIt) {
  auto shared = PeopleWith({{"000001", "Анна"}, {"000002", "Ivan"}});
  const std::string whole = shared->bytes;
  // What a writer that died half-way through its write leaves behind.
  shared->bytes += store::EncodeRecord(store::ParseHeader(whole, "t"), {"000003", "Пётр"}, false)
                       .substr(0, kPeopleRecord / 2);
  store::Store tables;
  tables.Open(Opener(shared), "t");
  EXPECT_EQ(tables.RecordCount(), 2u);
  tables.GoTo(7);
  EXPECT_EQ(tables.Position(), 2u);
  EXPECT_TRUE(tables.Eof());
  EXPECT_EQ(tables.FieldText("Name"), "");
  tables.GoBottom();
  EXPECT_EQ(tables.FieldText("Name"), "Ivan");

  // Append writes at the end of the whole records, over the remnant. The file grows by exactly one
  // record from its size before, the earlier bytes stay, and the position moves to the new record
  // 2.
  tables.Append({"000004", "Olga"});
  EXPECT_EQ(shared->bytes.size(), whole.size() + kPeopleRecord);
  EXPECT_EQ(shared->bytes.substr(0, whole.size()), whole);
  EXPECT_EQ(tables.Position(), 2u);
  // A fresh opener reads the new record back as the last one, with nothing of the cut record in
  // between.
  store::Store other;
  other.Open(Opener(shared), "t");
  other.GoBottom();
  EXPECT_EQ(other.FieldText("ID_"), "000004");
  EXPECT_EQ(other.FieldText("Name"), "Olga");
}

// The seam writes part of the record, then throws. Append must cut the file back to its size
// before, keep the count at 1 and give back the lock for adding.
TEST(TableStore, WriteThatFailsLeavesTheTableAsItWas) {
  // It fails after half a record's bytes, or after all of them.
  for (std::size_t part : {kPeopleRecord / 2, kPeopleRecord}) {
    auto shared = PeopleWith({{"000001", "Анна"}});
    const std::string before = shared->bytes;
    // SeamFile wraps a real opener so that the write can be intercepted.
    auto file = std::make_unique<storetest::SeamFile>(Opener(shared));
    file->write = [part](store::File& inner, std::uint64_t offset, std::string_view bytes) {
      inner.Write(offset, bytes.substr(0, part));
      throw store::Error("disk full");
    };
    store::Store tables;
    tables.Open(std::move(file), "t");
    EXPECT_THROW(tables.Append({"000002", "Ivan"}), store::Error) << part;
    EXPECT_EQ(shared->bytes, before) << part;
    EXPECT_EQ(tables.RecordCount(), 1u) << part;
    EXPECT_EQ(shared->appendHolder, nullptr) << part;  // given back
  }
}

TEST(TableStore, WriteThatFailsAndCannotBeTakenBackSaysTheRecordMayBeThere) {
  // All the bytes arrived although the write failed, and the cut that would take them back fails
  // too: the record is counted, so the error must not pass for "nothing was added".
  auto shared = PeopleWith({{"000001", "Анна"}});
  auto file = std::make_unique<storetest::SeamFile>(Opener(shared));
  file->write = [](store::File& inner, std::uint64_t offset, std::string_view bytes) {
    inner.Write(offset, bytes);
    throw store::Error("disk full");
  };
  // The cut that Append uses to take its bytes back throws too.
  file->cut = [](store::File&, std::uint64_t) { throw store::Error("cut refused"); };
  store::Store tables;
  tables.Open(std::move(file), "t");
  try {
    tables.Append({"000002", "Ivan"});
    ADD_FAILURE() << "no error";
  } catch (const store::Error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("disk full"), std::string::npos) << message;
    EXPECT_NE(message.find("cut refused"), std::string::npos) << message;
    EXPECT_NE(message.find("may yet have been added"), std::string::npos) << message;
  }
  // The bytes are in the file, so the count includes them.
  EXPECT_EQ(tables.RecordCount(), 2u);
  EXPECT_EQ(shared->appendHolder, nullptr);  // given back all the same
}

// Append takes only the lock for adding, and only briefly. It works while the other store holds
// the whole-table lock and leaves that lock with it. Only a writer holding the adding lock makes
// Append throw, with the bytes untouched, until it lets go.
TEST(TableStore, AddingTakesTurnsWithOtherWritersButNotWithTheWholeTableLock) {
  auto shared = PeopleWith({{"000001"}});
  store::Store mine, other;
  mine.Open(Opener(shared), "t");
  other.Open(Opener(shared), "t");
  ASSERT_TRUE(other.Lock("t"));
  mine.Append({"000002"});  // the whole-table lock is the callers' business
  EXPECT_TRUE(other.Locked("t"));
  EXPECT_FALSE(mine.Lock("t"));
  other.Append({"000003"});  // mine gave its turn back at once

  MemoryFile writer(shared);
  ASSERT_TRUE(writer.LockAppend());  // another writer in the middle of its write
  const std::string before = shared->bytes;
  EXPECT_THROW(mine.Append({"000004"}), store::Error);
  EXPECT_EQ(shared->bytes, before);
  writer.UnlockAppend();
  mine.Append({"000004"});
  EXPECT_EQ(mine.RecordCount(), 4u);
}

// Three records are cut to one behind the store's back. The position clamps to 1, the Eof place
// after the only record, and marking there throws.
TEST(TableStore, PositionStaysWithinTheRecordsWhenSomeoneElseCutsTheFile) {
  auto shared = PeopleWith({{"000001"}, {"000002"}, {"000003"}});
  // The header plus one record, which is the full size less two records.
  const std::size_t oneRecord = shared->bytes.size() - 2 * kPeopleRecord;
  store::Store tables;
  tables.Open(Opener(shared), "t");
  tables.GoTo(2);
  shared->bytes.resize(oneRecord);
  EXPECT_EQ(tables.Position(), 1u);
  EXPECT_EQ(tables.RecordCount(), 1u);
  EXPECT_TRUE(tables.Eof());
  EXPECT_FALSE(tables.Deleted());
  EXPECT_THROW(tables.MarkDeleted(true), store::Error);

  // Cut between the count and the read: the record read is past the new end. The seams cut at
  // the read of a record, or of a state byte, and not at the reads of the header.
  auto cutAt = [&shared, oneRecord](std::size_t readOf) {
    auto file = std::make_unique<storetest::SeamFile>(Opener(shared));
    file->beforeRead = [&shared, oneRecord, readOf](std::size_t count) {
      if (count == readOf) shared->bytes.resize(oneRecord);
    };
    return file;
  };
  shared = PeopleWith({{"000001"}, {"000002"}, {"000003"}});
  // Opening "cut" selects it. The cut comes at the 27-byte read of record 2, which then reads as
  // empty and pulls the position back to 1.
  tables.Open(cutAt(kPeopleRecord), "cut");
  tables.GoTo(2);
  EXPECT_EQ(tables.FieldText("ID_"), "");
  EXPECT_EQ(tables.Position(), 1u);

  shared = PeopleWith({{"000001"}, {"000002"}, {"000003"}});
  store::Store bottom;
  // GoBottom's 1-byte state read triggers the cut, and it settles on record 0.
  bottom.Open(cutAt(1), "t");
  bottom.GoBottom();
  EXPECT_EQ(bottom.Position(), 0u);
  EXPECT_EQ(bottom.FieldText("ID_"), "000001");
}

// Each damaged header or value must fail with a message that starts with the label given to the
// MemoryFile and names the field in quotes.
TEST(TableStore, DamagedValuesAndHeadersAreErrorsNamingTheFileAndTheField) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* field;  // the one read, and named in the message
  };
  std::string twice = Header({{"ab", 1}, {"cd", 1}});
  std::string otherCase = twice;
  // Renaming cd gives two fields named ab, while the other copy gets ab and AB, names equal but
  // for case.
  twice.replace(twice.find("cd"), 2, "ab");
  otherCase.replace(otherCase.find("cd"), 2, "AB");
  const std::string header = Header(kPeople);
  // A record whose Name holds these bytes at its start.
  auto name = [&header](const std::string& bytes) {
    std::string record(kPeopleRecord, '\0');
    record.replace(7, bytes.size(), bytes);
    return header + record;
  };
  // Padding is zero bytes, so a non-zero byte after it counts as damage, as do bytes in the field
  // that are not well-formed UTF-8.
  const Case cases[] = {
      {"name twice", twice, "ab"},
      {"name twice in other case", otherCase, "AB"},
      {"bytes after the padding", name(std::string("a\0b", 3)), "Name"},
      {"lone continuation byte", name("a\x80"), "Name"},
      {"cut sequence", name("\xD0"), "Name"},
      {"cut sequence before the padding", name("\xE2\x82"), "Name"},
      {"byte FF", name("\xFF"), "Name"},
      {"overlong form", name("\xC0\xAF"), "Name"},
      {"surrogate", name("\xED\xA0\x80"), "Name"},
  };
  for (const Case& c : cases) {
    auto shared = std::make_shared<MemoryFile::Shared>();
    shared->bytes = c.bytes;
    store::Store tables;
    try {
      tables.Open(std::make_unique<MemoryFile>(shared, "Table file \"x.tbl\""), "t");
      tables.GoTo(0);
      tables.FieldText(c.field);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const store::Error& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.find("Table file \"x.tbl\""), 0u) << c.what << ": " << message;
      EXPECT_NE(message.find("\"" + std::string(c.field) + "\""), std::string::npos)
          << c.what << ": " << message;
    }
  }
  // What is well-formed reads back as it is, up to the last byte of the field.
  auto shared = std::make_shared<MemoryFile::Shared>();
  // The text is exactly 20 bytes of UTF-8, 3 + 4 + 8 + 5, filling Name with no padding.
  shared->bytes = name("€𝄞Пётр12345");
  store::Store tables;
  tables.Open(Opener(shared), "t");
  EXPECT_EQ(tables.FieldText("Name"), "€𝄞Пётр12345");
}

// The refused values are malformed UTF-8, a zero byte inside a value, a 7-byte ID_, a 21-byte
// Name, and three values for two fields. Each is refused before any byte is written, and the
// remnant after the records stays as well.
TEST(TableStore, AppendRefusesABadValueAndLeavesEveryByte) {
  auto shared = PeopleWith({{"000001", "Анна"}});
  shared->bytes += "remnant";  // even what a dead writer left stays
  const std::string before = shared->bytes;
  store::Store tables;
  tables.Open(Opener(shared), "t");
  const std::vector<std::vector<std::string>> refused = {
      {"1", "a\x80"}, {"1", "\xD0"}, {"\xFF"}, {"1", std::string("a\0b", 3)},
      {"1234567"}, {"1", std::string(21, 'x')}, {"1", "2", "3"},
  };
  for (const auto& values : refused) {
    EXPECT_THROW(tables.Append(values), store::Error) << values.back();
    EXPECT_EQ(shared->bytes, before) << values.back();
  }
  // No refused Append leaves the lock for adding held.
  EXPECT_EQ(shared->appendHolder, nullptr);
}

}  // namespace
