#include <gtest/gtest.h>

#include "core/opacity.h"
#include "core/paths.h"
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
