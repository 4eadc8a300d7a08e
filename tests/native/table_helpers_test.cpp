// The lock retries over recording seams, the next identifier on tables in memory, and the
// signed volume numbers.
#include <gtest/gtest.h>

#include <set>

#include "store/memory_file.h"
#include "util/disk_info.h"
#include "util/table_helpers.h"

namespace {

// A world of tables that records every call of the lock retries. A table in `heldElsewhere` is
// locked by another user until the pause numbered `freedDuringPause` (0: never).
struct Recorder {
  // Aliases whose lock fails until the freeing pause, which clears them all at once.
  std::set<std::string> heldElsewhere;
  int freedDuringPause = 0;
  // Aliases taken by tryLock and not released since, compared with each case's expected set.
  std::set<std::string> locked;
  // Every seam call in order: "lock x", "fail x", "release", "pause" or "box".
  std::vector<std::string> calls;
  int pauses = 0;

  miscfun::LockSeams Seams() {
    miscfun::LockSeams s;
    // Succeeds only for an alias not held elsewhere, and locking an alias twice just keeps it in
    // the set.
    s.tryLock = [this](const std::string& alias) {
      const bool ok = heldElsewhere.count(alias) == 0;
      calls.push_back((ok ? "lock " : "fail ") + alias);
      if (ok) locked.insert(alias);
      return ok;
    };
    s.releaseAll = [this] {
      calls.push_back("release");
      locked.clear();
    };
    s.pause = [this] {
      calls.push_back("pause");
      // The count is 1 at the first pause, so freedDuringPause 0 never matches and the tables stay
      // held.
      if (++pauses == freedDuringPause) heldElsewhere.clear();
    };
    s.showBox = [this](const std::string& text) {
      // Any other text in the box fails the test, whichever case is running.
      EXPECT_EQ(text, "Операция заблокирована другим пользователем. Повторите!");
      calls.push_back("box");
    };
    return s;
  }
};

// Concatenates part `times` times, and 0 gives an empty list.
std::vector<std::string> Repeat(const std::vector<std::string>& part, int times) {
  std::vector<std::string> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A failed try locks a, fails on b, releases everything taken so far and pauses. The freeing in
// the third pause lets the fourth try succeed within the five allowed, and a list that fails on
// its first alias never tries the second.
TEST(LockTables, RetriesAsTheCasesSay) {
  const std::vector<std::string> failedTry = {"lock a", "fail b", "release", "pause"};
  struct Case {
    const char* what;
    std::vector<std::string> aliases;
    int tries;
    std::set<std::string> heldElsewhere;
    int freedDuringPause;
    bool result;
    std::vector<std::string> calls;
    std::set<std::string> lockedAfter;
  };
  // With no aliases the result is true with no call at all. With 0 tries the box comes at once and
  // nothing is tried.
  const Case cases[] = {
      {"empty list", {}, 5, {}, 0, true, {}, {}},
      {"no tries", {"a"}, 0, {}, 0, false, {"box"}, {}},
      {"all free", {"a", "b"}, 5, {}, 0, true, {"lock a", "lock b"}, {"a", "b"}},
      {"second held throughout", {"a", "b"}, 5, {"b"}, 0, false, Then(Repeat(failedTry, 5), {"box"}), {}},
      {"second freed in the third pause", {"a", "b"}, 5, {"b"}, 3, true,
       Then(Repeat(failedTry, 3), {"lock a", "lock b"}), {"a", "b"}},
      {"first held, two tries", {"a", "b"}, 2, {"a"}, 0, false,
       {"fail a", "release", "pause", "fail a", "release", "pause", "box"}, {}},
  };
  for (const Case& c : cases) {
    Recorder r;
    r.heldElsewhere = c.heldElsewhere;
    r.freedDuringPause = c.freedDuringPause;
    EXPECT_EQ(miscfun::LockTables(c.aliases, c.tries, r.Seams()), c.result) << c.what;
    EXPECT_EQ(r.calls, c.calls) << c.what;
    // Every failure ends in a release, so nothing stays locked after a false result.
    EXPECT_EQ(r.locked, c.lockedAfter) << c.what;
  }
}

// Two tables in memory: "ids" with a 6-byte ID_, and "other". "other" is opened last and so stays
// selected, which lets each test check that the selection comes back.
class IdOnLast : public ::testing::Test {
 protected:
  void SetUp() override {
    auto shared = std::make_shared<store::MemoryFile::Shared>();
    store::MemoryFile file(shared);
    store::CreateTable(file, {{"Name", 10}, {"ID_", 6}});
    // The store opens its own MemoryFile on the same shared bytes that the header was written
    // through.
    tables_.Open(std::make_unique<store::MemoryFile>(shared), "ids");
    auto other = std::make_shared<store::MemoryFile::Shared>();
    store::MemoryFile otherFile(other);
    store::CreateTable(otherFile, {{"X", 1}});
    tables_.Open(std::make_unique<store::MemoryFile>(other), "other");
  }
  // SelectedFor switches to "ids" only until the end of this method. The mark goes on the record
  // just appended, because Append leaves the position there.
  void Add(const std::string& id, bool deleted = false) {
    store::SelectedFor on(tables_, "ids");
    tables_.Append({"n", id});
    tables_.MarkDeleted(deleted);
  }
  store::Store tables_;
};

// The last record counts even when deleted: after the deleted 000041 the next is still 000041 + 1
// = 000042.
TEST_F(IdOnLast, TakesTheLastRecordDeletedOrNot) {
  Add("000040");
  Add("000041");
  EXPECT_EQ(miscfun::IdOnLast(tables_, "ids", 6), "000042");
  EXPECT_EQ(tables_.Selected(), "other");
  Add("000041", /*deleted=*/true);
  EXPECT_EQ(miscfun::IdOnLast(tables_, "ids", 6), "000042");
  store::SelectedFor on(tables_, "ids");
  // Positions are 0-based, so 2 is the third record.
  EXPECT_EQ(tables_.Position(), 2u);  // stays on its last record
}

// With no records the number counts from 0, giving 1 padded to width 4.
TEST_F(IdOnLast, EmptyTableGivesOne) { EXPECT_EQ(miscfun::IdOnLast(tables_, "ids", 4), "0001"); }

// IdOnLast reads the deleted 000002 and gives 000003 either way, then leaves deleted records
// hidden, so GoBottom lands on record 0.
TEST_F(IdOnLast, DeletedRecordsAreHiddenAfterwardsWhateverBefore) {
  Add("000001");
  Add("000002", /*deleted=*/true);
  for (bool before : {false, true}) {
    tables_.SetDeletedSeen(before);
    EXPECT_EQ(miscfun::IdOnLast(tables_, "ids", 6), "000003");
    EXPECT_FALSE(tables_.DeletedSeen());
    store::SelectedFor on(tables_, "ids");
    tables_.GoBottom();  // skips the deleted last record
    EXPECT_EQ(tables_.Position(), 0u) << before;
    EXPECT_EQ(tables_.FieldText("ID_"), "000001") << before;
  }
}

TEST_F(IdOnLast, UnknownAliasIsTheStoresError) {
  tables_.SetDeletedSeen(true);
  // Even when the store throws for an unknown alias, deleted records are hidden again and the
  // selection is left as it was.
  EXPECT_THROW(miscfun::IdOnLast(tables_, "nothing", 6), store::Error);
  EXPECT_FALSE(tables_.DeletedSeen());
  EXPECT_EQ(tables_.Selected(), "other");
}

// The leading number is taken, with spaces skipped and text after it ignored, then 1 is added and
// the result is zero-padded to the width. "  12x" gives 13, written "000013". No number counts as
// 0. "-5" gives -4, with the sign first and zeros filling six places.
TEST(NextIdentifier, NumberAtTheStartOfTheText) {
  const std::pair<std::string, std::string> cases[] = {
      {"000041", "000042"}, {"", "000001"},    {"abc", "000001"}, {"  12x", "000013"},
      {"000999", "001000"}, {"-5", "-00004"},  {"-1", "000000"},  {"99999", "100000"},
  };
  for (const auto& [last, next] : cases) EXPECT_EQ(miscfun::NextIdentifier(last, 6), next) << last;
}

TEST(NextIdentifier, ANumberThatDoesNotFitIsAnError) {
  // 9999 + 1 = 10000 needs five places where only four are given, and a width of 0 fits no number.
  EXPECT_THROW(miscfun::NextIdentifier("9999", 4), std::length_error);
  EXPECT_THROW(miscfun::NextIdentifier("1", 0), std::length_error);
  EXPECT_EQ(miscfun::NextIdentifier("9998", 4), "9999");
}

TEST(VolumeNumbers, TopBitSetComesOutNegative) {
  // 0xF0000000 is 4026531840, and minus 2^32 that gives -268435456. Values below 0x80000000 keep
  // their value.
  EXPECT_EQ(miscfun::Signed32(0xF0000000u), -268435456);
  EXPECT_EQ(miscfun::Signed32(0xFFFFFFFFu), -1);
  EXPECT_EQ(miscfun::Signed32(0x7FFFFFFFu), 2147483647);
  EXPECT_EQ(miscfun::Signed32(0x1234ABCDu), 0x1234ABCD);
}

}  // namespace
