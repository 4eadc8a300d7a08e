// Colour corrections of a snapshot in process, with the bitmap library made to refuse the copy.
#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "app/snapshot.h"
#include "kit/bitmaps.h"
#include "kit/registry.h"
#include "tests/win/kit_test_support.h"
#include "util/funwin.h"

namespace {

constexpr int kW = 250, kH = 150;
const std::string kName = "Area1_0250_0150";

// The vector covers the whole stride of every row of a 250 x 150 bitmap.
std::vector<unsigned char> Bytes(HBITMAP b) {
  const unsigned char* bits = kit::BitmapBits(b);
  return {bits, bits + kit::BitmapStride(kW) * kH};
}

class Corrections : public ::testing::Test {
 protected:
  void SetUp() override {
    kittest::EnsureMainWindow();
    HBITMAP shown = kit::NewBitmap(kW, kH);
    unsigned char* bits = kit::BitmapBits(shown);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < 3 * kW; ++x)
        bits[y * kit::BitmapStride(kW) + x] = static_cast<unsigned char>(x * 7 + y * 3);
    kit::WindowSpec spec;
    spec.x = spec.y = 30;
    spec.width = kW;
    spec.height = kH;
    kittest::BeginPlainWindow(kName, spec);
    kit::ImageSpec image;
    image.name = "Img1";
    kit::DefineImage(image);
    // The record pairs the shown bitmap with a separate copy as its original, and carries frame
    // colour 3. The checks below expect none of the three to change when a correction fails.
    kit::Cargo(kName, "Img1") = SnapshotRecord{shown, kit::CopyBitmap(shown), 3};
    kit::SetBitmap(kName, "Img1", shown);
    LBLBOX("lblWin", 0, 0, kH - 2, kW - 2, 2, {core::Rgb{255, 0, 0}, core::Rgb{255, 0, 0}});
    kit::EndWindow();
    kit::Activate(kName, /*wait=*/false);
  }
  void TearDown() override {
    // Refusal is switched off in case a test ended with it still on, so later tests can make
    // bitmaps.
    kit::RefuseNewBitmapsForTests(0);
    BMRELEASE(kName);
    DestroyWindow(kit::Handle(kName));
    kit::DoEvents();
  }

  static void Correct(int correction) {
    // The correction runs as an action of the snapshot's window.
    kit::detail::RunAction([correction] { PROC_EFFECT(correction); }, kName);
  }
};

TEST_F(Corrections, ACorrectionWhoseCopyCannotBeMadeChangesNothing) {
  // One that can be made first: the change shows on a new bitmap, the one before is freed.
  SnapshotRecord before = SNAPSHOTRECORD(kName);
  // Correction 4 is expected to replace every byte c with 255 - c.
  std::vector<unsigned char> inverted = Bytes(before.shown);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < 3 * kW; ++x) {
      unsigned char& c = inverted[static_cast<size_t>(y * kit::BitmapStride(kW) + x)];
      c = static_cast<unsigned char>(255 - c);
    }
  const int live = kit::LiveBitmaps();
  Correct(4);
  SnapshotRecord after = SNAPSHOTRECORD(kName);
  EXPECT_NE(after.shown, before.shown);
  EXPECT_FALSE(kit::IsLiveBitmap(before.shown));
  EXPECT_EQ(kit::ShownBitmap(kName, "Img1"), after.shown);
  EXPECT_TRUE(Bytes(after.shown) == inverted);
  // The count is unchanged: the correction made one new bitmap and freed the one shown before it.
  EXPECT_EQ(kit::LiveBitmaps(), live);

  // The shown picture now differs from the original, so that correction 0 would show too.
  for (int correction : {1, 2, 3, 4, 0}) {
    SCOPED_TRACE(correction);
    before = SNAPSHOTRECORD(kName);
    const std::vector<unsigned char> bytes = Bytes(before.shown);
    const std::vector<unsigned char> original = Bytes(before.original);
    // Refusal covers only this one correction and is switched off right after it.
    kit::RefuseNewBitmapsForTests(1);
    Correct(correction);
    kit::RefuseNewBitmapsForTests(0);
    after = SNAPSHOTRECORD(kName);
    // A correction that could not make its copy keeps the same bitmaps, the same bytes and the
    // same frame colour, and the live count does not move.
    EXPECT_EQ(after.shown, before.shown);
    EXPECT_EQ(after.original, before.original);
    EXPECT_EQ(after.frameColour, 3);
    EXPECT_EQ(kit::ShownBitmap(kName, "Img1"), before.shown);
    EXPECT_TRUE(Bytes(after.shown) == bytes);
    EXPECT_TRUE(Bytes(after.original) == original);
    EXPECT_EQ(kit::LiveBitmaps(), live);
  }
}

}  // namespace
