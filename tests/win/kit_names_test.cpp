// Windows and controls are found by name without regard to case; a name defined twice, or one
// that names nothing, is a fatal program error that is logged and ends the process.
#include <gtest/gtest.h>
#include <windows.h>

#include <any>
#include <cstdio>

#include "tests/win/kit_test_support.h"

namespace {

class KitNames : public ::testing::Test {
 protected:
  void SetUp() override { kittest::EnsureMainWindow(); }
  void TearDown() override { kittest::CloseTestWindows(); }
};

// Names are defined in mixed case and looked up in others; Name gives the spelling as defined.
TEST_F(KitNames, LookupIgnoresCase) {
  kittest::BeginPlainWindow("WinCase");
  kit::LabelSpec label;
  label.name = "lblMess";
  label.width = 50;
  label.height = 20;
  label.text = "Текст";
  kit::DefineLabel(label);
  kit::EndWindow();

  EXPECT_EQ(kit::Handle("wincase"), kit::Handle("WINCASE"));
  EXPECT_EQ(kit::Handle("WinCase", "LblMess"), kit::Handle("wINcASE", "LBLMESS"));
  EXPECT_EQ(kit::Name("WINCASE"), "WinCase");
  EXPECT_TRUE(kit::IsDefined("wincase"));
  EXPECT_TRUE(kit::HasControl("WINCASE", "lblmess"));
  EXPECT_EQ(kit::Value("wincase", "LBLMESS"), "Текст");

  // Cargo yields an assignable std::any slot, so the int stored here is read back through a
  // differently cased lookup.
  kit::Cargo("WinCase", "lblMess") = 42;
  EXPECT_EQ(std::any_cast<int>(kit::Cargo("WINCASE", "LBLMESS")), 42);
}

// The log is HTML: quotes in the error text appear as &quot;.
void ExpectFatalLogged(const std::function<void()>& statement, const std::string& logged) {
  // The old log is deleted first so the search below can only match what this child wrote.
  std::remove(kittest::ErrorLogPath().c_str());
  // The statement runs in a child process, which must exit with the kit's fatal code; the empty
  // pattern accepts any stderr.
  EXPECT_EXIT(kit::Guarded(statement), ::testing::ExitedWithCode(kit::kFatalExitCode), "");
  // On a miss the whole log is printed.
  EXPECT_NE(kittest::ReadFile(kittest::ErrorLogPath()).find(logged), std::string::npos)
      << kittest::ReadFile(kittest::ErrorLogPath());
}

// The second name differs only in case, so it is a duplicate; the message quotes the name as given
// the second time.
TEST_F(KitNames, DuplicateWindowNameIsFatal) {
  ExpectFatalLogged(
      [] {
        kittest::BeginPlainWindow("Dup");
        kit::EndWindow();
        kittest::BeginPlainWindow("DUP");
      },
      "Window &quot;DUP&quot; is already defined");
}

// The second DefineLabel ends the process, so the window's definition is never closed.
TEST_F(KitNames, DuplicateControlNameIsFatal) {
  ExpectFatalLogged(
      [] {
        kittest::BeginPlainWindow("Dup");
        kit::LabelSpec label;
        label.name = "lblWin1";
        kit::DefineLabel(label);
        label.name = "LBLWIN1";
        kit::DefineLabel(label);
      },
      "Control &quot;LBLWIN1&quot; is already defined");
}

// Each call runs its own child, so the first fatal exit does not stop the second check.
TEST_F(KitNames, UnknownNamesAndControlsOutsideADefinitionAreFatal) {
  ExpectFatalLogged([] { kit::Handle("NoSuchWindow"); }, "Window &quot;NoSuchWindow&quot; is not defined");
  ExpectFatalLogged(
      [] {
        kit::LabelSpec label;
        label.name = "lblLost";
        kit::DefineLabel(label);
      },
      "no window is being defined");
}

// Three 20 x 20 labels at x 0, 30 and 60: a plain one answers the hit test with HTTRANSPARENT, so
// presses pass to what is beneath it, while one with a click action or a tooltip answers HTCLIENT
// and takes them.
TEST_F(KitNames, PlainLabelsLetPressesThroughAndActiveOnesTakeThem) {
  kittest::BeginPlainWindow("WinCase");
  kit::LabelSpec plain;
  plain.name = "lblPlain";
  plain.width = 20;
  plain.height = 20;
  kit::DefineLabel(plain);
  kit::LabelSpec clickable = plain;
  clickable.name = "lblClick";
  clickable.x = 30;
  clickable.onClick = [] {};
  kit::DefineLabel(clickable);
  kit::LabelSpec tip = plain;
  tip.name = "lblTip";
  tip.x = 60;
  tip.tooltip = "Подсказка";
  kit::DefineLabel(tip);
  kit::EndWindow();

  // SendMessageW runs the hit test at once and returns its answer.
  auto hit = [](const char* control) {
    return SendMessageW(kit::Handle("WinCase", control), WM_NCHITTEST, 0, 0);
  };
  EXPECT_EQ(hit("lblPlain"), HTTRANSPARENT);
  EXPECT_EQ(hit("lblClick"), HTCLIENT);
  EXPECT_EQ(hit("lblTip"), HTCLIENT);
}

}  // namespace
