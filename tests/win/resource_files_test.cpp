// Resource file helpers: resources of this program and of small test libraries written to files,
// files and texts stored into copies of the libraries, and the program's string table.
#include "util/resource_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "kit/handles.h"
#include "util/resource_files_io.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Maps the file for reading as another user of it would and keeps only the mapping: while it
// lasts the system lets the file be written but neither shortened nor replaced.
kit::UniqueHandle MapFile(const std::string& path) {
  kit::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_TRUE(file) << path;
  kit::UniqueHandle mapping(CreateFileMappingA(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  EXPECT_TRUE(mapping) << path;
  return mapping;
}

// A writer that reports success after writing all the bytes but the last.
BOOL WINAPI WriteAllButOne(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written,
                           LPOVERLAPPED overlapped) {
  return WriteFile(file, bytes, size - 1, written, overlapped);
}

// A writer that comes up short like WriteAllButOne while another user opens the target (at
// heldTarget) in the meantime and keeps it open without letting it be deleted.
std::string heldTarget;
kit::UniqueHandle otherUser;
BOOL WINAPI WriteAllButOneWhileOpenedElsewhere(HANDLE file, LPCVOID bytes, DWORD size,
                                               LPDWORD written, LPOVERLAPPED overlapped) {
  otherUser.reset(CreateFileA(heldTarget.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr));
  return WriteAllButOne(file, bytes, size, written, overlapped);
}

// Readers that fail outright, and that report success after reading all the bytes but the last.
BOOL WINAPI FailToRead(HANDLE, LPVOID, DWORD, LPDWORD read, LPOVERLAPPED) {
  *read = 0;
  SetLastError(ERROR_READ_FAULT);
  return FALSE;
}
BOOL WINAPI ReadAllButOne(HANDLE file, LPVOID bytes, DWORD size, LPDWORD read,
                          LPOVERLAPPED overlapped) {
  return ReadFile(file, bytes, size - 1, read, overlapped);
}

// The last update handed to NoteUpdate, which then makes it as the system would.
struct UpdateCall {
  int calls = 0;
  const void* bytes = nullptr;
  DWORD size = 0;
};
UpdateCall lastUpdate;

BOOL WINAPI NoteUpdate(HANDLE update, LPCSTR type, LPCSTR name, WORD language, LPVOID bytes,
                       DWORD size) {
  lastUpdate = {lastUpdate.calls + 1, bytes, size};
  return UpdateResourceA(update, type, name, language, bytes, size);
}

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string program(path);
  return program.substr(0, program.find_last_of('\\') + 1);
}

// Each test gets an empty folder of its own beside the program.
class ResourceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ProgramFolder() + "resource_files_work\\" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }

  std::string Work(const std::string& name) const { return folder_ + name; }

  // A copy of one of the test libraries built beside the program.
  std::string CopyOf(const char* library, const std::string& name) const {
    const std::string copy = Work(name);
    EXPECT_TRUE(CopyFileA((ProgramFolder() + library).c_str(), copy.c_str(), TRUE));
    return copy;
  }

  const std::string picture_ = ReadBytes(PROGRAM_PICTURE);

 private:
  std::string folder_;
};

TEST_F(ResourceFiles, WritesTheProgramsPictureIntoANewOrALongerTarget) {
  ASSERT_FALSE(picture_.empty());
  struct Case {
    const char* target;
    std::string before;  // empty: no file yet
  };
  const Case cases[] = {{"new.png", ""}, {"longer.png", std::string(4000, 'x')}};
  for (const Case& c : cases) {
    if (!c.before.empty()) WriteBytes(Work(c.target), c.before);
    EXPECT_EQ(RESTOFILE(std::nullopt, "PICTCAM", "PNG", Work(c.target)), 0) << c.target;
    EXPECT_EQ(ReadBytes(Work(c.target)), picture_) << c.target;
  }
}

TEST_F(ResourceFiles, FailuresBeforeTheTargetIsOpenedCreateNoFile) {
  WriteBytes(Work("not_a_module.txt"), "plain text, no module");
  const std::string library = CopyOf(RESOURCE_ONLY_LIBRARY, "library.dll");
  struct Case {
    std::optional<std::string> module;
    const char *name, *type;
    int code;
  };
  const Case cases[] = {
      {Work("missing.dll"), "SEED", "SEEDDATA", 1},
      {Work("not_a_module.txt"), "SEED", "SEEDDATA", 1},
      {std::nullopt, "NOSUCH", "PNG", 2},
      {std::nullopt, "PICTCAM", "TRTF", 2},  // a known name under another type
      {library, "PICTCAM", "PNG", 2},
  };
  for (const Case& c : cases) {
    const std::string target = Work("target.bin");
    EXPECT_EQ(RESTOFILE(c.module, c.name, c.type, target), c.code) << c.name << " " << c.type;
    EXPECT_FALSE(Exists(target)) << c.name << " " << c.type;
  }
  EXPECT_EQ(RESTOFILE(std::nullopt, "PICTCAM", "PNG", Work("no_such_folder\\p.png")), 6);
}

TEST_F(ResourceFiles, ADeviceTakesTheBytesAndIsNeverCut) {
  struct Case {
    const char* device;
    int code;
  };
  const Case cases[] = {{"NUL", 0}, {"Z:\\dev\\full", 7}};  // the system's always-full device
  for (const Case& c : cases) {
    EXPECT_EQ(RESTOFILE(std::nullopt, "PICTCAM", "PNG", c.device), c.code) << c.device;
  }
}

TEST_F(ResourceFiles, AMappedOlderFileIsWrittenButCannotBeCut) {
  ASSERT_LT(picture_.size(), 4000u);
  struct Case {
    std::size_t before;
    int code;
    std::string after;
  };
  const Case cases[] = {
      {4000, 7, picture_ + std::string(4000 - picture_.size(), 'x')},  // the old tail stays
      {picture_.size() / 2, 0, picture_},  // nothing to cut: the file only grows
  };
  for (const Case& c : cases) {
    const std::string target = Work("mapped" + std::to_string(c.before));
    WriteBytes(target, std::string(c.before, 'x'));
    {
      const kit::UniqueHandle mapping = MapFile(target);
      EXPECT_EQ(RESTOFILE(std::nullopt, "PICTCAM", "PNG", target), c.code) << c.before;
    }
    EXPECT_EQ(ReadBytes(target), c.after) << c.before;
  }
}

TEST_F(ResourceFiles, AShortWriteRemovesACreatedFileAndEmptiesAnOlderOne) {
  const std::string older(4000, 'x');
  const std::string written = picture_.substr(0, picture_.size() - 1);
  struct Case {
    const char* target;
    bool exists, mapped;
    std::optional<std::string> after;  // none: no file
  };
  const Case cases[] = {
      {"new.png", false, false, std::nullopt},
      {"older.png", true, false, ""},
      {"mapped.png", true, true, written + older.substr(written.size())},
  };
  for (const Case& c : cases) {
    const std::string target = Work(c.target);
    if (c.exists) WriteBytes(target, older);
    {
      kit::UniqueHandle mapping;
      if (c.mapped) mapping = MapFile(target);
      EXPECT_EQ(
          resource_files::ResourceToFile(std::nullopt, "PICTCAM", "PNG", target, WriteAllButOne), 7)
          << c.target;
    }
    EXPECT_EQ(Exists(target), c.after.has_value()) << c.target;
    if (c.after) {
      EXPECT_EQ(ReadBytes(target), *c.after) << c.target;
    }
  }
}

TEST_F(ResourceFiles, AShortWriteLeavesACreatedFileThatCannotBeRemovedEmpty) {
  const std::string target = heldTarget = Work("held.png");
  EXPECT_EQ(resource_files::ResourceToFile(std::nullopt, "PICTCAM", "PNG", target,
                                           WriteAllButOneWhileOpenedElsewhere),
            7);
  ASSERT_TRUE(otherUser) << "the target could not be opened a second time";
  otherUser.reset();
  // The other user kept it from going, but it must not hold a part of the resource.
  EXPECT_EQ(ReadBytes(target), "");
}

TEST_F(ResourceFiles, FailedStoresLeaveTheExecutableUntouched) {
  const std::string library = CopyOf(RESOURCE_ONLY_LIBRARY, "library.dll");
  const std::string before = ReadBytes(library);
  WriteBytes(Work("empty.bin"), "");
  EXPECT_EQ(FILETORES(library, "PICTCAM", "PNG", Work("missing.bin")), 1);
  EXPECT_EQ(FILETORES(library, "PICTCAM", "PNG", Work("empty.bin")), 2);
  for (const resource_files::Reader read : {FailToRead, ReadAllButOne}) {
    EXPECT_EQ(resource_files::FileToResource(library, "PICTCAM", "PNG", PROGRAM_PICTURE, read), 3);
  }
  // UpdateResourceA refuses a number name beyond 16 bits.
  EXPECT_EQ(FILETORES(library, "#70000", "PNG", PROGRAM_PICTURE), 5);
  EXPECT_EQ(STRTORES(library, "#70000", "TXT", std::string("abc")), 2);
  {
    // While a process maps the executable, the begun update cannot be written into it.
    const kit::UniqueHandle mapping = MapFile(library);
    EXPECT_EQ(FILETORES(library, "PICTCAM", "PNG", PROGRAM_PICTURE), 6);
    EXPECT_EQ(STRTORES(library, "ABC", "TXT", std::string("abc")), 3);
  }
  EXPECT_EQ(ReadBytes(library), before);
  // An executable that cannot be opened for update.
  EXPECT_EQ(FILETORES(Work("missing.dll"), "PICTCAM", "PNG", PROGRAM_PICTURE), 4);
  EXPECT_EQ(STRTORES(Work("missing.dll"), "ABC", "TXT", std::string("abc")), 1);
  EXPECT_FALSE(Exists(Work("missing.dll")));
}

TEST_F(ResourceFiles, StoringNoDataHandsTheUpdateNoBytesAndNoLength) {
  // By the system's rules such an update deletes the resource, but Wine 8 keeps it, so the
  // result is compared with what a direct update of that kind leaves.
  const std::string direct = CopyOf(RESOURCE_ONLY_LIBRARY, "direct.dll");
  const std::string library = CopyOf(RESOURCE_ONLY_LIBRARY, "library.dll");
  for (const std::string& file : {direct, library}) {
    ASSERT_EQ(STRTORES(file, "ABC", "TXT", std::string("abc")), 0);
  }
  {
    kit::ResourceUpdate update(BeginUpdateResourceA(direct.c_str(), FALSE));
    ASSERT_TRUE(update);
    ASSERT_TRUE(UpdateResourceA(update.get(), "TXT", "ABC",
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), nullptr, 0));
    ASSERT_TRUE(EndUpdateResourceA(update.release(), FALSE));
  }
  lastUpdate = {};
  EXPECT_EQ(resource_files::TextToResource(library, "ABC", "TXT", std::nullopt, NoteUpdate), 0);
  EXPECT_EQ(lastUpdate.calls, 1);
  EXPECT_EQ(lastUpdate.bytes, nullptr);
  EXPECT_EQ(lastUpdate.size, 0u);
  EXPECT_TRUE(ReadBytes(library) == ReadBytes(direct));
  // The empty text is data, not its absence; Wine refuses a resource of no bytes.
  EXPECT_EQ(resource_files::TextToResource(library, "ABC", "TXT", std::string(), NoteUpdate), 2);
  EXPECT_NE(lastUpdate.bytes, nullptr);
}

TEST_F(ResourceFiles, StoredResourcesComeBackByteForByte) {
  const std::string library = CopyOf(RESOURCE_ONLY_LIBRARY, "library.dll");
  ASSERT_EQ(FILETORES(library, "PICTCAM", "PNG", PROGRAM_PICTURE), 0);
  ASSERT_EQ(STRTORES(library, "ABC", "TXT", std::string("abc")), 0);
  struct Case {
    const char *name, *type;
    std::string bytes;
  };
  const Case cases[] = {
      {"PICTCAM", "PNG", picture_},
      {"ABC", "TXT", "abc"},         // exactly the three letters, no closing NUL
      {"SEED", "SEEDDATA", "seed"},  // the library's own resource stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RESTOFILE(library, c.name, c.type, Work(c.name)), 0) << c.name;
    EXPECT_EQ(ReadBytes(Work(c.name)), c.bytes) << c.name;
  }
}

TEST_F(ResourceFiles, ReadingALibraryRunsNoneOfItsCode) {
  const std::string read = CopyOf(MARKER_LIBRARY, "read.dll");
  const std::string run = CopyOf(MARKER_LIBRARY, "run.dll");
  EXPECT_EQ(RESTOFILE(read, "SEED", "SEEDDATA", Work("seed")), 0);
  EXPECT_EQ(ReadBytes(Work("seed")), "seed");
  EXPECT_FALSE(Exists(read + ".ran"));
  // The same library loaded to run does leave its mark.
  kit::Library loaded(LoadLibraryA(run.c_str()));
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(Exists(run + ".ran"));
}

TEST(ResourceStrings, ThisProgramHoldsNoStringTable) {
  for (int number : {0, 1, 7, 255, 65535}) EXPECT_EQ(GETRESSTRING(number), "") << number;
}

}  // namespace
