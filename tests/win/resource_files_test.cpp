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

TEST_F(ResourceFiles, AWriteThatCannotBeCompletedFails) {
  // The system's always-full device takes no byte.
  EXPECT_EQ(RESTOFILE(std::nullopt, "PICTCAM", "PNG", "Z:\\dev\\full"), 7);
}

TEST_F(ResourceFiles, FailedStoresLeaveTheExecutableUntouched) {
  const std::string library = CopyOf(RESOURCE_ONLY_LIBRARY, "library.dll");
  const std::string before = ReadBytes(library);
  WriteBytes(Work("empty.bin"), "");
  EXPECT_EQ(FILETORES(library, "PICTCAM", "PNG", Work("missing.bin")), 1);
  EXPECT_EQ(FILETORES(library, "PICTCAM", "PNG", Work("empty.bin")), 2);
  EXPECT_EQ(ReadBytes(library), before);
  // An executable that cannot be opened for update.
  EXPECT_EQ(FILETORES(Work("missing.dll"), "PICTCAM", "PNG", PROGRAM_PICTURE), 4);
  EXPECT_EQ(STRTORES(Work("missing.dll"), "ABC", "TXT", std::string("abc")), 1);
  EXPECT_FALSE(Exists(Work("missing.dll")));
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
