// The resource text reader on this test program's own resources, the warning box of a failed
// read, and the help window's resources as the program file holds them.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "kit/text.h"
#include "tests/win/kit_test_support.h"
#include "util/resources.h"

namespace {

// What BoxesDuring records of one message box. The defaults (owned true, topmost and OK-only
// false) are the opposite of what the warning-box test expects, so a field the closer never sets
// cannot pass by accident.
struct Box {
  std::string caption, text;
  bool owned = true, topmost = false, okOnly = false;
};

// Reads at most 255 characters of the window's title into a zeroed buffer, so a longer text comes
// back cut short.
std::string TextOf(HWND hwnd) {
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  return kit::Utf8(text);
}

// Closes every message box of this process that comes up while the call runs, noting each.
std::vector<Box> BoxesDuring(const std::function<void()>& call) {
  // The closer thread writes boxes while this thread runs call(). This thread reads boxes only
  // after join().
  std::atomic<bool> done{false};
  std::vector<Box> boxes;
  const DWORD thread = GetCurrentThreadId();
  std::thread closer([&] {
    while (!done) {
      HWND box = nullptr;
      // Only windows of the thread that runs call() are searched. A modal box shown by call()
      // blocks that thread until the closer presses OK, which is why the closing needs a second
      // thread.
      EnumThreadWindows(
          thread,
          [](HWND hwnd, LPARAM found) {
            wchar_t cls[16] = {};
            GetClassNameW(hwnd, cls, 16);
            // Skips anything that is not a visible window of the dialog class "#32770", and keeps
            // searching. Returning FALSE stops the search at the first match.
            if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
            *reinterpret_cast<HWND*>(found) = hwnd;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&box));
      if (!box) {
        Sleep(20);
        continue;
      }
      Box b;
      b.caption = TextOf(box);
      b.text = TextOf(GetDlgItem(box, 0xFFFF));
      b.owned = GetWindow(box, GW_OWNER) != nullptr;
      b.topmost = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      // Counts as OK-only when the box has an OK button and neither a Cancel nor a No button.
      b.okOnly = GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDNO);
      boxes.push_back(b);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      // Waits up to 250 × 20 ms, about 5 s, for the box to go away. Without this wait, the next
      // pass could find and note the same box a second time.
      for (int i = 0; i < 250 && IsWindow(box); ++i) Sleep(20);
    }
  });
  call();
  done = true;
  closer.join();
  return boxes;
}

std::string FileBytes(const char* linuxPath) {
  // Turns a slash path into a Z: drive path with backslashes; for example "/a/b.txt" becomes
  // "Z:\a\b.txt".
  std::string path = std::string("Z:") + linuxPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return kittest::ReadFile(path);
}

struct ReadCase {
  const char* name;
  const char* type;
  std::string expected;
};

TEST(ResourceText, GivesTheBytesUpToTheFirstNulAndNeverPastTheEnd) {
  // A resource without a NUL is followed in the file by more text, so that reading on past its
  // last byte would show.
  HRSRC nonul = FindResourceA(nullptr, "NONUL", "TRTF");
  ASSERT_NE(nonul, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, nonul)));
  ASSERT_EQ(SizeofResource(nullptr, nonul), 8u);
  // If the byte after the 8-byte resource were NUL, a reader that ran on to the next NUL would
  // still give "ABCDEFGH", and the test could not catch it.
  ASSERT_NE(bytes[8], '\0') << "the resource after NONUL no longer follows it at once";

  const ReadCase cases[] = {
      {"NULINSIDE", "TRTF", "ab"},
      {"NONUL", "TRTF", "ABCDEFGH"},
      {"nonul2", "trtf", "IJKLMNOP"},  // names and types compare without regard to case
      {"EMPTY", "TRTF", ""},
      {"OTHERTYPE", "TXT", "other"},
  };
  for (const ReadCase& c : cases) {
    std::string got;
    const auto boxes = BoxesDuring([&] { got = GETRESTEXT(c.name, c.type); });
    EXPECT_EQ(got, c.expected) << c.name;
    // The size check catches bytes past a NUL that the string comparison message might hide.
    EXPECT_EQ(got.size(), c.expected.size()) << c.name;
    // gtest evaluates the streamed message only on failure, so front() is called only when boxes
    // is not empty.
    EXPECT_TRUE(boxes.empty()) << c.name << ": a box \"" << boxes.front().text << "\"";
  }
}

TEST(ResourceText, AFailedFindShowsOneWarningBoxAndGivesTheEmptyText) {
  const ReadCase cases[] = {
      {"NOSUCHNAME", "TRTF", ""},
      {"THLP", "TXT", ""},       // a known name under another type
      {"OTHERTYPE", "TRTF", ""},
  };
  for (const ReadCase& c : cases) {
    // Starts with a non-empty value, so an empty result shows that the reader really assigned the
    // empty text.
    std::string got = "untouched";
    const auto boxes = BoxesDuring([&] { got = GETRESTEXT(c.name, c.type); });
    EXPECT_EQ(got, "") << c.name << "/" << c.type;
    // Exactly one box per failed read. A second box, or none, fails the test before the box fields
    // are checked.
    ASSERT_EQ(boxes.size(), 1u) << c.name << "/" << c.type;
    EXPECT_EQ(boxes[0].caption, "Error!");
    EXPECT_EQ(boxes[0].text, "FindResource");
    EXPECT_FALSE(boxes[0].owned);
    EXPECT_TRUE(boxes[0].topmost) << "system-modal";
    EXPECT_TRUE(boxes[0].okOnly);
  }
}

// The help text as the Part of the program's documentation lays it out: 23 lines, two of them
// empty, the others indented by five blanks, with these ends.
void ExpectHelpTextLayout(const std::string& text) {
  // 1317 bytes in all, with no NUL anywhere, so the whole text must come back, including its
  // trailing blanks and the tab.
  ASSERT_EQ(text.size(), 1317u);
  EXPECT_EQ(text.find('\0'), std::string::npos);
  std::vector<std::string> lines;
  size_t from = 0;
  // Splits only on CRLF pairs. The loop after it checks that no lone CR or LF is left inside a
  // line.
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  ASSERT_EQ(lines.size(), 23u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  // Maps a 1-based line number to the exact blanks or tab after its last visible character. Lines
  // missing from the map must end with no trailing whitespace.
  const std::map<size_t, std::string> ends = {{4, " "},  {5, "  "},  {6, " "},  {12, " "},
                                              {13, "\t"}, {16, " "}, {17, "  "}, {21, "  "}};
  for (size_t n = 1; n <= lines.size(); ++n) {
    const std::string& line = lines[n - 1];
    if (n == 11 || n == 19) {
      EXPECT_EQ(line, "") << "line " << n;
      continue;
    }
    // The first non-blank at index 5 means exactly five leading spaces.
    EXPECT_EQ(line.find_first_not_of(' '), 5u) << "line " << n;
    const auto end = ends.find(n);
    const std::string tail = end == ends.end() ? "" : end->second;
    const size_t last = line.find_last_not_of(" \t");
    EXPECT_EQ(line.substr(last + 1), tail) << "line " << n;
    EXPECT_EQ(line.find('\t'), n == 13 ? line.size() - 1 : std::string::npos) << "line " << n;
  }
  EXPECT_EQ(kit::Utf8FromCodePage(lines[12], 1251),
            "     Выбрать пункт меню сохранения изображения в нужном формате.\t");
  EXPECT_EQ(kit::Utf8FromCodePage(lines[13], 1251),
            "     Изображение зоны будет сохранено в папке \"AREA\".");
  EXPECT_EQ(kit::Utf8FromCodePage(lines[4], 1251),
            "     Правой кнопкой   мыши  на выделенной зоне открыть контекстное меню.  ");
}

TEST(ResourceText, TheHelpTextIsWholeAndLaidOutLineByLine) {
  std::string got;
  const auto boxes = BoxesDuring([&] { got = GETRESTEXT("THLP", "TRTF"); });
  EXPECT_TRUE(boxes.empty());
  // The reader must give the same bytes as the help text file on disk.
  EXPECT_EQ(got, FileBytes(ZORKAL_HELP_TEXT));
  ExpectHelpTextLayout(got);
}

// The program file itself: its help text under the language Russian, and its camera picture.
TEST(ProgramResources, HelpTextInRussianAndA48By48RgbPng) {
  std::wstring exe = kit::Wide(std::string("Z:") + ZORKAL_EXE);
  for (wchar_t& c : exe)
    if (c == L'/') c = L'\\';
  // Loaded as a data file, so its resources can be read without running any of the program's code.
  HMODULE program = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  constexpr WORD kRussian = 1049;
  // FindResourceExW takes the type before the name, the opposite order from GETRESTEXT's
  // arguments.
  HRSRC help = FindResourceExW(program, L"TRTF", L"THLP", kRussian);
  ASSERT_NE(help, nullptr) << "THLP/TRTF under the language 1049";
  const auto* text = static_cast<const char*>(LockResource(LoadResource(program, help)));
  // The length comes from SizeofResource, because the help text has no NUL to end it.
  ExpectHelpTextLayout(std::string(text, SizeofResource(program, help)));

  HRSRC picture = FindResourceW(program, L"PICTCAM", L"PNG");
  ASSERT_NE(picture, nullptr);
  const auto* png = static_cast<const unsigned char*>(LockResource(LoadResource(program,
                                                                                 picture)));
  // Needs 33 bytes: the 8-byte signature, the 4-byte chunk length, "IHDR", 13 bytes of header data
  // and a 4-byte CRC.
  ASSERT_GT(SizeofResource(program, picture), 33u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(png), 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(png) + 12, 4), "IHDR");
  // PNG stores integers big-endian, so the byte at `at` is the most significant.
  auto be32 = [&](int at) {
    return static_cast<unsigned>(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 |
                                 png[at + 3]);
  };
  EXPECT_EQ(be32(16), 48u) << "width";
  EXPECT_EQ(be32(20), 48u) << "height";
  EXPECT_EQ(png[24], 8) << "bits per channel";
  // In the PNG header, colour type 2 is truecolour without alpha, and interlace method 0 is none.
  EXPECT_EQ(png[25], 2) << "colour type: RGB without alpha";
  EXPECT_EQ(png[28], 0) << "not interlaced";
  FreeLibrary(program);
}

}  // namespace
