#include <gtest/gtest.h>

#include <ostream>

#include "core/least_size.h"
#include "core/opacity.h"
#include "core/paths.h"
#include "core/zone_place.h"
#include "core/zone_text.h"

namespace core {
// Names the edges when a comparison fails.
void PrintTo(const Edges& e, std::ostream* os) {
  *os << "[" << e.left << ", " << e.top << ", " << e.right << ", " << e.bottom << "]";
}
}  // namespace core

namespace {

std::vector<int> Steps(int start, const std::string& direction, int count) {
  std::vector<int> seen;
  for (int i = 0; i < count; ++i) seen.push_back(start = core::StepOpacity(start, direction));
  return seen;
}

TEST(ZoneOpacity, StepsFromTheStartValueBothWaysStopAtTheLimits) {
  EXPECT_EQ(Steps(120, "+", 5), (std::vector<int>{100, 80, 60, 40, 40}));
  EXPECT_EQ(Steps(120, "-", 6), (std::vector<int>{140, 160, 180, 200, 220, 220}));
}

TEST(ZoneOpacity, EveryReachableValueStaysInRangeAndOtherDirectionsKeepIt) {
  for (int alpha = 40; alpha <= 220; alpha += 20) {
    EXPECT_GE(core::StepOpacity(alpha, "+"), 40);
    EXPECT_LE(core::StepOpacity(alpha, "-"), 220);
    EXPECT_EQ(core::StepOpacity(alpha, "*"), alpha);
    EXPECT_EQ(core::StepOpacity(alpha, ""), alpha);
  }
}

TEST(ZoneText, SizeLabelHasPlainDigits) {
  EXPECT_EQ(core::SizeLabelText(250, 150), "250 x 150(px)");
  EXPECT_EQ(core::SizeLabelText(400, 300), "400 x 300(px)");
  EXPECT_EQ(core::SizeLabelText(1920, 1080), "1920 x 1080(px)");
  EXPECT_EQ(core::SizeLabelText(180, 100), "180 x 100(px)");
}

TEST(ZoneText, InfoLabelHasNameVersionAndHintOnTwoLines) {
  EXPECT_EQ(core::InfoLabelText("Zorkal-VN", "1.1"),
            "Zorkal-VN v.1.1\r\nПравая кнопка мыши вызов меню");
}

TEST(Paths, InstanceMutexNameReplacesEveryBackslash) {
  EXPECT_EQ(core::InstanceMutexName("C:\\Program Files\\Zorkal\\zorkal-vn.exe"),
            "C:_Program Files_Zorkal_zorkal-vn.exe");
}

TEST(Paths, PicturesFolderJoinsAsIsAndFolderOfCutsAtTheLastSeparator) {
  EXPECT_EQ(core::PicturesFolder("C:\\work"), "C:\\work\\AREA\\");
  EXPECT_EQ(core::PicturesFolder("C:\\"), "C:\\\\AREA\\");
  EXPECT_EQ(core::FolderOf("C:\\a\\b\\zorkal-vn.exe"), "C:\\a\\b");
  EXPECT_EQ(core::FolderOf("zorkal-vn.exe"), "");
}

}  // namespace

TEST(ZoneStartPlace, MovesInJustFarEnoughAndOnlyWhenNeeded) {
  struct Case {
    int screenWidth, screenHeight;
    core::Place expected;
  };
  // The zone's first rectangle: left 500, top 500, 250 x 150.
  const Case cases[] = {
      {1280, 1024, {500, 500}},  // fits: unchanged
      {750, 650, {500, 500}},    // fits exactly
      {800, 600, {500, 450}},    // partly below the screen
      {640, 480, {390, 330}},    // wholly off the screen
      {200, 100, {0, 0}},        // larger than the screen: top-left on the screen's
  };
  for (const Case& c : cases)
    EXPECT_EQ(core::MovedInto(500, 500, 250, 150, {0, 0, c.screenWidth, c.screenHeight}),
              c.expected)
        << c.screenWidth << " x " << c.screenHeight;
}

TEST(ZoneStartPlace, AWorkAreaOffTheOriginMovesTheZoneOntoIt) {
  // A taskbar on the left or at the top takes the area's first pixels.
  EXPECT_EQ(core::MovedInto(0, 0, 250, 150, {40, 30, 1280, 1024}), (core::Place{40, 30}));
  EXPECT_EQ(core::MovedInto(-300, 900, 250, 150, {0, 0, 1280, 994}), (core::Place{0, 844}));
}

TEST(LeastSize, ASideRaisedToTheLeastSizeKeepsTheEdgeThatStayed) {
  // The zone at its first place, 250 x 150, with a least size of 180 x 100; a window manager
  // that knows no least size shrinks it to one pixel by the edge or corner pulled.
  const core::Edges now{500, 500, 750, 650};
  struct Case {
    const char* pulled;
    core::Edges proposed, expected;
  };
  const Case cases[] = {
      {"top-left corner", {749, 649, 750, 650}, {570, 550, 750, 650}},
      {"left edge", {749, 500, 750, 650}, {570, 500, 750, 650}},
      {"top edge", {500, 649, 750, 650}, {500, 550, 750, 650}},
      {"top-right corner", {500, 649, 501, 650}, {500, 550, 680, 650}},
      {"bottom-left corner", {749, 500, 750, 501}, {570, 500, 750, 600}},
      {"bottom-right corner", {500, 500, 501, 501}, {500, 500, 680, 600}},
      {"right edge", {500, 500, 501, 650}, {500, 500, 680, 650}},
      {"bottom edge", {500, 500, 750, 501}, {500, 500, 750, 600}},
      // Moved and shrunk at once (another program's request): the top-left corner stays.
      {"moved and shrunk", {100, 100, 150, 150}, {100, 100, 280, 200}},
      // At or above the least size nothing changes, by whichever edge.
      {"left edge to the least", {570, 500, 750, 650}, {570, 500, 750, 650}},
      {"grown by the top", {500, 300, 750, 650}, {500, 300, 750, 650}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(core::WithLeastSize(now, c.proposed, 180, 100), c.expected) << c.pulled;
}

TEST(LeastSize, NoLeastSizeLeavesAnySizeAsProposed) {
  const core::Edges proposed{749, 649, 750, 650};
  EXPECT_EQ(core::WithLeastSize({500, 500, 750, 650}, proposed, 0, 0), proposed);
}

TEST(SizingDrag, PulledSidesFollowThePointerWithinTheLimitsAndTheOthersStay) {
  // The zone at its first place, 250 x 150, between 180 x 100 and 1288 x 1032.
  const core::Edges start{500, 500, 750, 650};
  const core::SizeLimits limits{180, 100, 1288, 1032};
  struct Case {
    const char* pulled;
    core::SizingSides sides;
    int dx, dy;
    core::Edges expected;
  };
  const Case cases[] = {
      {"bottom-right corner out", {false, false, true, true}, 150, 150, {500, 500, 900, 800}},
      {"top-left corner out", {true, true, false, false}, -100, -50, {400, 450, 750, 650}},
      {"left edge in, within the limit", {true, false, false, false}, 30, 999,
       {530, 500, 750, 650}},
      {"top-left corner past the least", {true, true, false, false}, 470, 450,
       {570, 550, 750, 650}},
      {"left edge past the least", {true, false, false, false}, 470, 0, {570, 500, 750, 650}},
      {"top edge past the least", {false, true, false, false}, 0, 450, {500, 550, 750, 650}},
      {"top-right corner past the least", {false, true, true, false}, -470, 450,
       {500, 550, 680, 650}},
      {"bottom-left corner past the least", {true, false, false, true}, 470, -450,
       {570, 500, 750, 600}},
      {"bottom-right corner past the least", {false, false, true, true}, -600, -600,
       {500, 500, 680, 600}},
      {"right edge past the largest", {false, false, true, false}, 5000, 0, {500, 500, 1788, 650}},
      {"left edge past the largest", {true, false, false, false}, -5000, 0, {-538, 500, 750, 650}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(core::SizedBy(start, c.dx, c.dy, c.sides, limits), c.expected) << c.pulled;
}
