// Snapshot names and places, and the size of a capture at the screen's edges.
#include <gtest/gtest.h>

#include "core/capture_clip.h"
#include "core/snapshot_name.h"

namespace {

TEST(SnapshotName, SizesHaveAtLeastFourDigitsAndTheCounterNone) {
  struct Case {
    int counter, width, height;
    const char* name;
  };
  const Case cases[] = {
      {1, 250, 150, "Area1_0250_0150"},   {12, 1024, 100, "Area12_1024_0100"},
      {10, 250, 150, "Area10_0250_0150"}, {3, 12000, 100, "Area3_12000_0100"},
      {7, 5, 99999, "Area7_0005_99999"},
  };
  for (const Case& c : cases) EXPECT_EQ(core::SnapshotName(c.counter, c.width, c.height), c.name);
}

TEST(SnapshotName, FirstCaptureWindowStandsAt20AndEachNextOne10Further) {
  EXPECT_EQ(core::SnapshotOffset(2), 20);
  EXPECT_EQ(core::SnapshotOffset(3), 30);
}

TEST(CaptureClip, CutsAtTheRightAndBottomEdgesOnly) {
  struct Case {
    int left, top, width, height;
    core::CaptureSize size;
    bool empty;
  };
  // On a 1920 x 1080 screen.
  const Case cases[] = {
      {100, 100, 250, 150, {250, 150}, false},
      {1670, 930, 250, 150, {250, 150}, false},  // touches both edges
      {1820, 100, 250, 150, {100, 150}, false},  // 100 left of the right edge
      {100, 1000, 250, 150, {250, 80}, false},
      {1820, 1000, 250, 150, {100, 80}, false},
      {1920, 100, 250, 150, {0, 150}, true},     // starts at the right edge
      {2000, 100, 250, 150, {-80, 150}, true},   // wholly right of the screen
      {100, 1200, 250, 150, {250, -120}, true},  // wholly below
      {-50, -20, 250, 150, {250, 150}, false},   // off the top left: kept as it is
      {-50, 0, 2000, 150, {1970, 150}, false},   // cut on the right, measured from -50
  };
  for (const Case& c : cases) {
    const auto size = core::ClipToScreen(c.left, c.top, c.width, c.height, 1920, 1080);
    EXPECT_EQ(size.width, c.size.width) << "at " << c.left << "," << c.top;
    EXPECT_EQ(size.height, c.size.height) << "at " << c.left << "," << c.top;
    EXPECT_EQ(core::IsEmpty(size), c.empty) << "at " << c.left << "," << c.top;
  }
}

TEST(CaptureClip, EmptyWhenEitherSideIsZeroOrLess) {
  EXPECT_TRUE(core::IsEmpty({0, 5}));
  EXPECT_TRUE(core::IsEmpty({5, 0}));
  EXPECT_TRUE(core::IsEmpty({5, -1}));
  EXPECT_FALSE(core::IsEmpty({1, 1}));
}

}  // namespace
