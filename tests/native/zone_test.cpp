#include <gtest/gtest.h>

#include "core/opacity.h"
#include "core/paths.h"
#include "core/zone_place.h"
#include "core/zone_text.h"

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
