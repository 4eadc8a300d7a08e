// Tables on disk shared with other processes (tests/win/table_holder.cpp): locks held and lost
// across processes, LOCKTABLE's retries and stop box, records round-tripping through the files,
// a reader while another adds, writers at once, a writer killed in its write, damaged files; and
// the volume operations on the system drive and on a letter with no drive.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/digits.h"
#include "kit/handles.h"
#include "kit/text.h"
#include "store/os_file.h"
#include "store/store.h"
#include "tests/win/kit_test_support.h"
#include "util/miscfun.h"
#include "util/table_helpers.h"

namespace {

std::wstring ExeFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  // The folder of this test program, without a trailing backslash. table_holder.exe is expected to
  // be there.
  return p.substr(0, p.find_last_of(L'\\'));
}

// The helper program, driven through pipes on its input and output.
class Holder {
 public:
  Holder() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr, toChild = nullptr, fromChild = nullptr;
    // The child's ends of both pipes are inheritable. The two lines after clear inheritance on
    // this process's ends, so the child holds no copy of its own input's write end. Without that,
    // closing to_ would never bring end of input to the child.
    EXPECT_TRUE(CreatePipe(&childIn, &toChild, &inherit, 0));
    EXPECT_TRUE(CreatePipe(&fromChild, &childOut, &inherit, 0));
    SetHandleInformation(toChild, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromChild, HANDLE_FLAG_INHERIT, 0);
    to_.reset(toChild);
    from_.reset(fromChild);
    // The child's pipe ends close when the constructor returns. After that, the child's output
    // reaches end of file once the child exits, instead of ReadLine blocking forever.
    kit::UniqueHandle in(childIn), out(childOut);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in.get();
    si.hStdOutput = out.get();
    si.hStdError = out.get();
    std::wstring command = L"\"" + ExeFolder() + L"\\table_holder.exe\"";
    PROCESS_INFORMATION pi{};
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &si, &pi));
    process_.reset(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  ~Holder() {
    // Closing the input ends the holder's getline loop. If the holder is stuck, for example
    // stalled in a write, it is killed after 5 s.
    to_.reset();  // its input ends, so it ends
    if (process_ && WaitForSingleObject(process_.get(), 5000) != WAIT_OBJECT_0)
      TerminateProcess(process_.get(), 1);
  }

  // Sends a command and gives back the first line of the answer.
  std::string Ask(const std::string& command) {
    Send(command);
    return ReadLine();
  }
  void Send(const std::string& command) {
    const std::string line = command + "\n";
    DWORD put = 0;
    WriteFile(to_.get(), line.data(), static_cast<DWORD>(line.size()), &put, nullptr);
  }
  std::string ReadLine() {
    std::string line;
    char c = 0;
    DWORD got = 0;
    while (ReadFile(from_.get(), &c, 1, &got, nullptr) && got == 1 && c != '\n') line += c;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // its output is in text mode
    return line;
  }
  void Kill() {
    TerminateProcess(process_.get(), 9);
    WaitForSingleObject(process_.get(), 5000);
  }
  // Asks it to end and waits until it has.
  void Quit() {
    Ask("quit");
    EXPECT_EQ(WaitForSingleObject(process_.get(), 5000), WAIT_OBJECT_0);
  }

 private:
  kit::UniqueHandle process_, to_, from_;
};

// Waits on another thread for the stop box of this process, notes its title and text, and
// presses its OK button.
class StopBoxWatcher {
 public:
  // thread_ is the last member, so done_, seen_ and text_ are already built when the thread
  // starts.
  StopBoxWatcher() : thread_([this] { Watch(); }) {}
  ~StopBoxWatcher() {
    done_ = true;
    thread_.join();
  }
  bool seen() const { return seen_; }
  std::string text() const { return text_; }

 private:
  void Watch() {
    // Looks for about 1000 × 10 ms, or 10 s, and stops early once the destructor sets done_.
    for (int i = 0; i < 1000 && !done_; ++i) {
      HWND box = FindWindowW(L"#32770", L"Stop");
      DWORD pid = 0;
      if (box) GetWindowThreadProcessId(box, &pid);
      // A box titled "Stop" from another process is ignored. Only this process's box is noted and
      // closed.
      if (box && pid == GetCurrentProcessId()) {
        wchar_t text[256]{};
        GetDlgItemTextW(box, 0xFFFF, text, 256);
        text_ = kit::Utf8(text);
        seen_ = true;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(10);
    }
  }
  std::atomic<bool> done_{false}, seen_{false};
  std::string text_;
  std::thread thread_;
};

class TableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    kittest::EnsureMainWindow();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id and tick count make the folder name unique for each run and test.
    folder_ = kit::Utf8(temp) + "tables-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(GetTickCount());
    CreateDirectoryW(kit::Wide(folder_).c_str(), nullptr);
  }
  void TearDown() override {
    // The tables are closed before deletion, because open table files could not be deleted.
    // RemoveDirectoryW removes only an empty folder, so each file a test makes must be listed in
    // made_.
    store::Tables().CloseAll();
    for (const std::string& f : made_) DeleteFileW(kit::Wide(f).c_str());
    RemoveDirectoryW(kit::Wide(folder_).c_str());
  }
  // A new table file of ID_ and Name, opened under the alias in the process's store.
  std::string MakeTable(const std::string& name, const std::string& alias) {
    const std::string path = folder_ + "\\" + name;
    made_.push_back(path);
    // ID_ is 6 characters wide and Name is 20. kIdAndName below repeats this layout to compute
    // file sizes.
    store::CreateTableFile(path, {{"ID_", 6}, {"Name", 20}});
    store::OpenTable(path, alias);
    return path;
  }
  std::string folder_;
  std::vector<std::string> made_;
};

TEST_F(TableFiles, LockTableWaitsOutAnotherProcessThenBoxesAndHoldsNothing) {
  MakeTable("a.tbl", "a");
  const std::string b = MakeTable("b.tbl", "b");
  Holder other;
  ASSERT_EQ(other.Ask("open " + b), "ok");
  ASSERT_EQ(other.Ask("lock"), "locked");

  miscfun::LockSeams seams = miscfun::ProcessLockSeams();
  std::vector<std::string> calls;
  const auto tryLock = seams.tryLock;
  // Wraps the real try-lock so the test records each attempt, in order, with its result.
  seams.tryLock = [&](const std::string& alias) {
    const bool ok = tryLock(alias);
    calls.push_back((ok ? "lock " : "fail ") + alias);
    return ok;
  };
  {
    StopBoxWatcher watcher;
    EXPECT_FALSE(miscfun::LockTables({"a", "b"}, 5, seams));
    EXPECT_TRUE(watcher.seen());
    EXPECT_EQ(watcher.text(), "Операция заблокирована другим пользователем. Повторите!");
  }
  std::vector<std::string> expected;
  // Each of the 5 tries locks a and then fails on b. a is then found unlocked, so the failed call
  // keeps no partial lock.
  for (int i = 0; i < 5; ++i) expected.insert(expected.end(), {"lock a", "fail b"});
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(store::Tables().Locked("a"));

  ASSERT_EQ(other.Ask("unlock"), "unlocked");
  EXPECT_TRUE(LOCKTABLE({"a", "b"}));
  EXPECT_TRUE(store::Tables().Locked("a"));
  EXPECT_TRUE(store::Tables().Locked("b"));
  EXPECT_EQ(other.Ask("lock"), "busy");

  store::Tables().UnlockAll();
  ASSERT_EQ(other.Ask("lock"), "locked");
  other.Quit();
  // Only one try is given. It succeeds because the quitting holder's lock on b ended with its
  // process.
  EXPECT_TRUE(LOCKTABLE({"b"}, 1));
}

TEST_F(TableFiles, KilledProcessLosesItsLock) {
  const std::string a = MakeTable("a.tbl", "a");
  Holder other;
  ASSERT_EQ(other.Ask("open " + a), "ok");
  ASSERT_EQ(other.Ask("lock"), "locked");
  EXPECT_FALSE(store::Tables().Lock("a"));
  other.Kill();
  // The system drops the dead process's locks as it closes its handles.
  bool locked = false;
  // Retries for up to 200 × 10 ms, or 2 s, because the lock may outlive the killed process
  // briefly.
  for (int i = 0; i < 200 && !(locked = store::Tables().Lock("a")); ++i) Sleep(10);
  EXPECT_TRUE(locked);
}

// A file asked for the lock it holds already keeps holding it, and its one release frees it.
TEST_F(TableFiles, AskingAgainForAHeldLockKeepsIt) {
  const std::string a = MakeTable("a.tbl", "a");
  const std::unique_ptr<store::File> file = store::OpenTableFile(a);
  Holder other;
  ASSERT_EQ(other.Ask("open " + a), "ok");
  ASSERT_TRUE(file->TryLock());
  EXPECT_TRUE(file->TryLock());
  EXPECT_EQ(other.Ask("lock"), "busy");
  file->Unlock();
  EXPECT_EQ(other.Ask("lock"), "locked");
}

TEST_F(TableFiles, RecordsAndMarksRoundTripBetweenProcesses) {
  const std::string path = MakeTable("people.tbl", "people");
  store::Store& tables = store::Tables();
  tables.Append({"000001", "Анна"});
  // Marks the record just appended, 000001, deleted.
  tables.MarkDeleted(true);
  tables.Append({"000002", "Ivan"});

  Holder other;
  ASSERT_EQ(other.Ask("open " + path), "ok");
  // dump shows deleted records too, with mark 1. Ivan is record 1, counting from 0, so "delete 1"
  // marks him.
  EXPECT_EQ(other.Ask("dump"), "1 000001|Анна");
  EXPECT_EQ(other.ReadLine(), "0 000002|Ivan");
  EXPECT_EQ(other.ReadLine(), "end");
  EXPECT_EQ(other.Ask("append 000003|Пётр"), "ok");
  EXPECT_EQ(other.Ask("delete 1"), "ok");

  EXPECT_EQ(tables.RecordCount(), 3u);
  tables.GoTo(1);
  EXPECT_TRUE(tables.Deleted());
  tables.GoBottom();
  EXPECT_EQ(tables.FieldText("people", "Name"), "Пётр");
  EXPECT_EQ(other.Ask("delete 2"), "ok");
  tables.GoBottom();
  EXPECT_TRUE(tables.Eof());  // every record is deleted now, and they are skipped
  // The next identifier comes from the last record, 000003, even though that record is deleted.
  EXPECT_EQ(IDONLAST("people", 6), "000004");
  EXPECT_EQ(other.Ask("append 999999|Z"), "ok");
  // The last identifier is now 999999, and the next, 1000000, has seven digits.
  EXPECT_THROW(IDONLAST("people", 6), kit::Error);  // a seventh digit would not fit
}

TEST_F(TableFiles, DamagedFileGivesAClearError) {
  const std::string notTable = folder_ + "\\notes.tbl";
  made_.push_back(notTable);
  {
    kit::UniqueHandle h(CreateFileW(kit::Wide(notTable).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    const char text[] = "just some notes, not a table";
    DWORD put = 0;
    // 28 bytes of plain text that do not begin with a table's mark.
    WriteFile(h.get(), text, sizeof text - 1, &put, nullptr);
  }
  try {
    store::OpenTable(notTable, "notes");
    ADD_FAILURE() << "opened";
  } catch (const store::Error& e) {
    EXPECT_EQ(std::string(e.what()), "Table file \"" + notTable +
                                         "\" is not a valid table: it does not start with a "
                                         "table's mark");
  }
  EXPECT_THROW(store::OpenTable(folder_ + "\\missing.tbl", "missing"), store::Error);

}

std::string SixDigits(int n) { return core::ZeroPadded(n, 6); }

// The layout of MakeTable's tables, and the size of a table file on disk.
const store::Layout kIdAndName = store::ParseHeader(store::EncodeHeader({{"ID_", 6}, {"Name", 20}}), "");
std::uint64_t FileSize(const std::string& path) { return store::OpenTableFile(path)->Size(); }

TEST_F(TableFiles, ReaderOfTheLastRecordNeverSeesOneBeingAdded) {
  constexpr int kRecords = 20000;
  const std::string path = MakeTable("busy.tbl", "busy");
  Holder reader;
  ASSERT_EQ(reader.Ask("open " + path), "ok");
  ASSERT_EQ(reader.Ask("watch " + SixDigits(kRecords)), "watching");
  // The whole 20000 records are appended under the whole-table lock, while the other process keeps
  // reading the last record.
  ASSERT_TRUE(LOCKTABLE({"busy"}));
  for (int id = 1; id <= kRecords; ++id) store::Tables().Append({SixDigits(id), "writer"});
  store::Tables().UnlockAll();
  const std::string result = reader.ReadLine();
  // errors and strange start at 1, so they cannot pass as zero unless sscanf fills all three.
  unsigned long reads = 0, errors = 1, strange = 1;
  ASSERT_EQ(std::sscanf(result.c_str(), "reads %lu errors %lu strange %lu", &reads, &errors, &strange), 3)
      << result;
  EXPECT_EQ(errors, 0u) << result;
  EXPECT_EQ(strange, 0u) << result;
  EXPECT_GT(reads, 100u) << "the reader hardly read while the records were added";
}

TEST_F(TableFiles, TwoWritersWithoutTheWholeTableLockLoseNoRecord) {
  constexpr int kEach = 10000;
  const std::string path = MakeTable("two.tbl", "two");
  Holder a, b;
  ASSERT_EQ(a.Ask("open " + path), "ok");
  ASSERT_EQ(b.Ask("open " + path), "ok");
  a.Send("add " + std::to_string(kEach) + " 1 a");
  // a writes identifiers 1 to 10000 named "a", and b writes 10001 to 20000 named "b". Both start
  // at once.
  b.Send("add " + std::to_string(kEach) + " " + std::to_string(kEach + 1) + " b");
  EXPECT_EQ(a.ReadLine(), "ok");
  EXPECT_EQ(b.ReadLine(), "ok");

  store::Store& tables = store::Tables();
  ASSERT_EQ(tables.RecordCount(), 2u * kEach);
  // The file ends exactly after record 20000, so no partial or extra bytes are left.
  EXPECT_EQ(FileSize(path), kIdAndName.RecordOffset(2 * kEach));  // nothing after them either
  std::vector<bool> seen(2 * kEach + 1);
  int lastA = 0, firstB = 2 * kEach;
  for (int r = 0; r < 2 * kEach; ++r) {
    tables.GoTo(static_cast<std::uint64_t>(r));
    const int id = std::stoi(tables.FieldText("ID_"));
    // Each identifier must be in range and seen only once, so a record that was lost or written
    // twice fails here.
    ASSERT_TRUE(id >= 1 && id <= 2 * kEach && !seen[static_cast<std::size_t>(id)]) << "record " << r;
    seen[static_cast<std::size_t>(id)] = true;
    EXPECT_EQ(tables.FieldText("Name"), id <= kEach ? "a" : "b") << "record " << r;
    if (id <= kEach) lastA = r;
    else firstB = std::min(firstB, r);
  }
  // Some b record comes before the last a record, which shows the writes interleaved.
  EXPECT_LT(firstB, lastA) << "the two writers did not write at the same time";
}

TEST_F(TableFiles, WriterKilledInTheMiddleOfARecordLeavesWholeRecords) {
  const std::string path = MakeTable("killed.tbl", "killed");
  Holder writer;
  // Writes 1 to 3 go through whole. The fourth write writes half its bytes and then hangs.
  ASSERT_EQ(writer.Ask("open " + path + " 3"), "ok");  // the fourth write stops half-way
  ASSERT_EQ(writer.Ask("add 10 1 dead"), "stalled");
  // Three whole records, then half of the fourth. The size check holds only if each earlier record
  // went out in one write.
  const std::uint64_t cut = kIdAndName.RecordOffset(3) + kIdAndName.recordSize / 2;
  ASSERT_EQ(FileSize(path), cut);
  store::Store& tables = store::Tables();
  // The half-written record is not counted.
  EXPECT_EQ(tables.RecordCount(), 3u);
  // While it hangs in its write it keeps its turn: another writer waits a while, then gives up.
  EXPECT_THROW(tables.Append({"000100", "late"}), store::Error);
  EXPECT_EQ(FileSize(path), cut);

  writer.Kill();
  // The file is opened again in this process after the writer dies, and still shows the 3 whole
  // records.
  store::OpenTable(path, "again");
  EXPECT_EQ(store::Tables().RecordCount(), 3u);
  Holder other;
  ASSERT_EQ(other.Ask("open " + path), "ok");
  EXPECT_EQ(other.Ask("dump"), "0 000001|dead");
  EXPECT_EQ(other.ReadLine(), "0 000002|dead");
  EXPECT_EQ(other.ReadLine(), "0 000003|dead");
  EXPECT_EQ(other.ReadLine(), "end");

  // The dead writer's turn ended with it; the record added goes where its remnant was.
  EXPECT_EQ(other.Ask("append 000004|after"), "ok");
  // The new record overwrote the half-written bytes. The file is now exactly four records long.
  EXPECT_EQ(FileSize(path), kIdAndName.RecordOffset(4));
  tables.GoBottom();
  EXPECT_EQ(tables.Position(), 3u);
  EXPECT_EQ(tables.FieldText("ID_"), "000004");
  EXPECT_EQ(tables.FieldText("Name"), "after");
  // The last identifier is 000004, so the next is 000005.
  EXPECT_EQ(IDONLAST("killed", 6), "000005");
}

// The system drive's root, e.g. "C:\", and a letter where no drive is.
std::string SystemRoot() {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  // The first three characters of the Windows folder, for example "C:\" from "C:\Windows".
  return kit::Utf8(std::wstring(windows, 3));
}
std::string UnmappedRoot() {
  const DWORD drives = GetLogicalDrives();
  // GetLogicalDrives sets bit 0 for A, so 'Y' checks bit 24. The scan goes from Y down to D. It
  // returns empty if every one of those letters is in use.
  for (int letter = 'Y'; letter >= 'D'; --letter)
    if (!(drives & (1u << (letter - 'A')))) return std::string(1, static_cast<char>(letter)) + ":\\";
  return {};
}

TEST(Volumes, DriveTypesOfTheSystemDriveAndOfNoDrive) {
  // 3 and 1 are the GetDriveType values for a fixed drive and for a root that does not exist.
  EXPECT_EQ(GETDRIVETYPE(SystemRoot()), 3);
  ASSERT_FALSE(UnmappedRoot().empty());
  EXPECT_EQ(GETDRIVETYPE(UnmappedRoot()), 1);
}

TEST(Volumes, InformationOfTheSystemDriveAndNothingWrittenForNoDrive) {
  // Each output starts with a marker value, so the test can see that a failed call leaves every
  // output untouched.
  std::string label = "unchanged", fileSystem = "unchanged";
  std::int32_t serial = 7, maxLength = 7, flags = 7;
  EXPECT_FALSE(GETVOLUMEINFORMATION(UnmappedRoot(), &label, &serial, &maxLength, &flags, &fileSystem));
  EXPECT_EQ(label, "unchanged");
  EXPECT_EQ(fileSystem, "unchanged");
  EXPECT_EQ(serial, 7);
  EXPECT_EQ(maxLength, 7);
  EXPECT_EQ(flags, 7);
  EXPECT_FALSE(GETSERDISK(UnmappedRoot()).has_value());

  // Called with no output arguments, it only reports whether the volume can be read.
  EXPECT_TRUE(GETVOLUMEINFORMATION(SystemRoot()));
  ASSERT_TRUE(GETVOLUMEINFORMATION(SystemRoot(), &label, &serial, &maxLength, &flags, &fileSystem));
  EXPECT_NE(fileSystem, "unchanged");
  EXPECT_FALSE(fileSystem.empty());
  EXPECT_GT(maxLength, 0);
  // The serial from GETSERDISK must match the one GETVOLUMEINFORMATION wrote.
  EXPECT_EQ(GETSERDISK(SystemRoot()), serial);
}

}  // namespace
