/*
 * Checks that SETAPPSTATE puts the shared application state back to its first values. The test
 * gives several globals other values, calls SETAPPSTATE with a work folder, then expects fixed
 * name, version, colours, gradient, zone and counters, with PATHAPP set to the folder and PATHAREA
 * set to it plus AREA.
 */
#include <gtest/gtest.h>

#include "app/state.h"

namespace {

TEST(AppState, FirstValues) {
  // These values differ from the expected ones, so each check below shows that SETAPPSTATE
  // overwrote the global rather than leaving it alone.
  CNTSCR = 99;
  NTRA = 7;
  LSTART = true;
  LMSG = true;
  AZONARCHW = {1, 2, 3, 4};
  SETAPPSTATE("C:\\work");
  EXPECT_EQ(CNAMEAPP, "Zorkal-VN");
  EXPECT_EQ(CVER, "1.1");
  EXPECT_FALSE(CWWW.empty());
  EXPECT_EQ(ACLR, (std::vector<app::Rgb>{{220, 220, 255}, {200, 200, 245}, {96, 96, 148}}));
  ASSERT_EQ(BUTGRAD.size(), 1u);
  EXPECT_EQ(BUTGRAD[0].from, (app::Rgb{220, 220, 220}));
  EXPECT_EQ(BUTGRAD[0].to, (app::Rgb{255, 255, 255}));
  EXPECT_EQ(CNTSCR, 1);
  EXPECT_EQ(AZONARCHW, (app::ZoneRect{500, 500, 150, 250}));
  EXPECT_EQ(PATHAPP, "C:\\work");
  EXPECT_EQ(PATHAREA, "C:\\work\\AREA\\");
  EXPECT_FALSE(LSTART);
  EXPECT_EQ(NTRA, 120);
  EXPECT_EQ(ACLRBOX, (std::vector<app::Rgb>{{255, 255, 255},
                                            {255, 0, 0},
                                            {255, 255, 0},
                                            {255, 0, 255},
                                            {0, 0, 255},
                                            {0, 255, 255},
                                            {0, 255, 0}}));
  EXPECT_FALSE(LMSG);
}

}  // namespace
