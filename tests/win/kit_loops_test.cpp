// Nested message loops end one per destroyed window; releasing the main window runs each open
// window's release closure once and ends the process with 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "tests/win/kit_test_support.h"

namespace {

// Each test starts with the shared main window defined and ends by destroying whichever of the
// fixed test window names are still open.
class KitLoops : public ::testing::Test {
 protected:
  void SetUp() override { kittest::EnsureMainWindow(); }
  void TearDown() override { kittest::CloseTestWindows(); }
};

// The window's definition is closed before returning, so callers can define another window right
// after.
void DefineWindowWithButtonLabel(const std::string& window, const std::string& label,
                                 kit::Action onClick) {
  kittest::BeginPlainWindow(window);
  kit::LabelSpec spec;
  spec.name = label;
  spec.width = 40;
  spec.height = 20;
  spec.onClick = std::move(onClick);
  kit::DefineLabel(spec);
  kit::EndWindow();
}

// The press is posted, not sent, so it waits in the queue until a loop on this thread dispatches
// it; in these tests that is the loop Activate starts.
void Press(const std::string& window, const std::string& label) {
  PostMessageW(kit::Handle(window, label), WM_LBUTTONDOWN, 0, 0);
}

// A's loop (depth 1) dispatches go, which queues kill and enters B's loop (depth 2). Kill destroys
// both windows in one dispatch, which ends B's loop (back to 1) and then A's loop (0).
TEST_F(KitLoops, TwoWindowsDestroyedInOneDispatchEndTwoLoops) {
  int depthInB = -1, depthAfterB = -1;
  std::string contextOfGo, controlOfGo;
  // B is defined first so that A's closure can queue a press on B's label.
  DefineWindowWithButtonLabel("B", "kill", [] {
    DestroyWindow(kit::Handle("A"));
    DestroyWindow(kit::Handle("B"));
  });
  DefineWindowWithButtonLabel("A", "go", [&] {
    contextOfGo = kit::EventWindow();
    controlOfGo = kit::EventControl();
    Press("B", "kill");
    // This is read before Activate starts B's loop, so one is added for that loop.
    depthInB = kit::LoopDepth() + 1;
    kit::Activate("B");
    depthAfterB = kit::LoopDepth();
  });
  Press("A", "go");
  kit::Activate("A");

  EXPECT_EQ(contextOfGo, "A");
  EXPECT_EQ(controlOfGo, "go");
  EXPECT_EQ(depthInB, 2);
  EXPECT_EQ(depthAfterB, 1);  // B's loop ended, and A's loop ends right after it
  EXPECT_EQ(kit::LoopDepth(), 0);
  EXPECT_FALSE(kit::IsDefined("A"));
  EXPECT_FALSE(kit::IsDefined("B"));
}

// B's release ends only B's loop, so A is still defined when control returns to go.
TEST_F(KitLoops, OneDestructionEndsOnlyTheInnermostLoop) {
  bool aOpenAfterB = false;
  DefineWindowWithButtonLabel("B", "close", [] { kit::Release("B"); });
  DefineWindowWithButtonLabel("A", "go", [&] {
    Press("B", "close");
    kit::Activate("B");
    aOpenAfterB = kit::IsDefined("A");
    kit::Release("A");
  });
  Press("A", "go");
  kit::Activate("A");
  EXPECT_TRUE(aOpenAfterB);
  EXPECT_FALSE(kit::IsDefined("A"));
  EXPECT_EQ(kit::LoopDepth(), 0);
}

TEST_F(KitLoops, ReleaseRunsTheReleaseClosureOnceThenDestroys) {
  int released = 0;
  kit::WindowSpec spec;
  spec.onRelease = [&] { ++released; };
  kittest::BeginPlainWindow("C", spec);
  kit::EndWindow();
  kit::Release("C");
  kit::Release("C");  // a second request before the first is carried out
  // Both release requests are still pending here; the loop Activate starts carries them out and
  // ends when C is destroyed.
  kit::Activate("C");
  kit::DoEvents();
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(kit::IsDefined("C"));
}

// Runs in a child process; stderr must match exactly, so each closure runs once, A before B.
TEST_F(KitLoops, ReleasingTheMainWindowRunsEachReleaseClosureOnceAndExitsWithZero) {
  EXPECT_EXIT(
      {
        for (const char* name : {"A", "B"}) {
          kit::WindowSpec spec;
          const std::string n = name;
          // The closure keeps its own copy of the name, which stays valid after the loop iteration
          // ends.
          spec.onRelease = [n] {
            std::fprintf(stderr, "released %s;", n.c_str());
            kit::Release("B");  // asking again from inside changes nothing
          };
          kittest::BeginPlainWindow(name, spec);
          kit::EndWindow();
        }
        kit::Release("TestMain");
      },
      ::testing::ExitedWithCode(0), "^released A;released B;$");
}

}  // namespace
