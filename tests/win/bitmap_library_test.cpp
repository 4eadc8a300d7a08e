// The bitmap library under Wine: capture of a known picture on the screen, copy, the register of
// live bitmaps, the image control, saving and the pixel operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "core/bmp.h"
#include "core/pixels.h"
#include "kit/bitmaps.h"
#include "kit/handles.h"
#include "tests/win/kit_test_support.h"

namespace {

// The picture is 250 x 150 pixels at three bytes each, so a row holds 750 pixel bytes; the BMP
// check below expects each row padded to 752.
constexpr int kW = 250, kH = 150;

// A known picture: every pixel's colour follows from its place.
void Expected(int x, int y, unsigned char bgr[3]) {
  // The cast keeps only the low eight bits, so x = 40, y = 10 gives blue 290 - 256 = 34. One
  // column to the right adds 7 to blue, and one row down adds 1 to blue and 5 to green. A capture
  // shifted by a pixel, or with its channels swapped, therefore fails the comparison.
  bgr[0] = static_cast<unsigned char>(x * 7 + y);
  bgr[1] = static_cast<unsigned char>(y * 5);
  bgr[2] = static_cast<unsigned char>((x ^ y) * 3);
}

class BitmapLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    kittest::EnsureMainWindow();
    // Shows the known picture in an image control of a window at (400, 300).
    picture_ = kit::NewBitmap(kW, kH);
    unsigned char* bits = kit::BitmapBits(picture_);
    // Row y is written at y * stride from the start of the bits. SameAsPicture reads rows in the
    // same order, and so does the BMP check, which hands these bits to BmpFileFromTopDown.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Expected(x, y, bits + y * kit::BitmapStride(kW) + 3 * x);
    kit::WindowSpec spec;
    spec.x = 400;
    spec.y = 300;
    spec.width = kW;
    spec.height = kH;
    // The window is topmost, at the same (400, 300) that the capture test reads, so the screen
    // there shows this picture.
    spec.topmost = true;
    kittest::BeginPlainWindow("A", spec);
    kit::ImageSpec image;
    image.name = "Img1";
    kit::DefineImage(image);
    kit::EndWindow();
    // From here the image control holds picture_. The ownership test shows that the next SetBitmap
    // on this control frees it.
    kit::SetBitmap("A", "Img1", picture_);
    kit::Activate("A", /*wait=*/false);
    // The predicate never holds, so PumpUntil runs to its full timeout and the window gets painted
    // before any capture.
    kittest::PumpUntil([] { return false; }, 300);
    // Bitmap counts in the tests are measured against this figure, taken after setup has made
    // picture_.
    liveBefore_ = kit::LiveBitmaps();
  }
  void TearDown() override {
    // One test destroys the window itself, so it may already be gone here.
    if (kit::IsDefined("A")) DestroyWindow(kit::Handle("A"));
    kit::DoEvents();
    // Destroying the window frees no bitmap, so picture_ must be freed here. The test that sees
    // the control free it sets picture_ to null first.
    kit::FreeBitmap(picture_);
  }

  // Sizes are checked before any pixel is compared. The comparison then walks the three bytes of
  // each pixel and skips the fill bytes at the end of each row.
  static bool SameAsPicture(HBITMAP b, int width, int height) {
    if (kit::SizeOf(b).width != width || kit::SizeOf(b).height != height) return false;
    const unsigned char* bits = kit::BitmapBits(b);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        unsigned char want[3];
        Expected(x, y, want);
        const unsigned char* got = bits + y * kit::BitmapStride(width) + 3 * x;
        if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) return false;
      }
    return true;
  }

  HBITMAP picture_ = nullptr;
  int liveBefore_ = 0;
};

TEST_F(BitmapLibrary, CaptureGivesExactlyThePixelsOnTheScreenAndCopyRepeatsThem) {
  HBITMAP shot = kit::CaptureScreen(400, 300, kW, kH);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(SameAsPicture(shot, kW, kH));
  HBITMAP copy = kit::CopyBitmap(shot);
  EXPECT_NE(copy, shot);
  EXPECT_TRUE(SameAsPicture(copy, kW, kH));
  // The capture and the copy each add one live bitmap, and each free removes one.
  EXPECT_EQ(kit::LiveBitmaps(), liveBefore_ + 2);
  kit::FreeBitmap(shot);
  kit::FreeBitmap(copy);
  EXPECT_EQ(kit::LiveBitmaps(), liveBefore_);
}

TEST_F(BitmapLibrary, CaptureIsClippedAtTheRightAndBottomEdgesOnly) {
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // The capture starts 100 pixels from the right screen edge, so only 100 columns are taken; the
  // capture from 30 pixels above the bottom likewise keeps 30 rows.
  HBITMAP right = kit::CaptureScreen(screenW - 100, 0, kW, kH);
  EXPECT_EQ(kit::SizeOf(right).width, 100);
  EXPECT_EQ(kit::SizeOf(right).height, kH);
  HBITMAP bottom = kit::CaptureScreen(0, screenH - 30, kW, kH);
  EXPECT_EQ(kit::SizeOf(bottom).height, 30);
  // A start left of or above the screen is not clipped; the bitmap keeps the full 250 x 150 asked
  // for.
  HBITMAP left = kit::CaptureScreen(-50, -20, kW, kH);
  EXPECT_EQ(kit::SizeOf(left).width, kW);
  EXPECT_EQ(kit::SizeOf(left).height, kH);
  // A start on or past the right or bottom edge leaves nothing to take, and no bitmap is made.
  EXPECT_EQ(kit::CaptureScreen(screenW, 0, kW, kH), nullptr);
  EXPECT_EQ(kit::CaptureScreen(0, screenH + 5, kW, kH), nullptr);
  EXPECT_EQ(kit::CopyBitmap(nullptr), nullptr);
  for (HBITMAP b : {right, bottom, left}) kit::FreeBitmap(b);
  EXPECT_EQ(kit::LiveBitmaps(), liveBefore_);
}

TEST_F(BitmapLibrary, EachBitmapIsFreedOnceAndTheImageControlFreesOnlyWhatItReplaces) {
  HBITMAP next = kit::CopyBitmap(picture_);
  const int refused = kit::RefusedFrees();
  kit::SetBitmap("A", "Img1", next);  // frees the picture shown before
  EXPECT_FALSE(kit::IsLiveBitmap(picture_));
  EXPECT_EQ(kit::ShownBitmap("A", "Img1"), next);
  // Destroying the window leaves the shown bitmap alive; the caller still has to free it.
  DestroyWindow(kit::Handle("A"));  // frees nothing
  kit::DoEvents();
  EXPECT_TRUE(kit::IsLiveBitmap(next));
  kit::FreeBitmap(next);
  kit::FreeBitmap(next);
  kit::FreeBitmap(nullptr);
  // Of the second free of next and the free of nullptr, exactly one is counted as refused.
  EXPECT_EQ(kit::RefusedFrees(), refused + 1);
  // The count ends one below the start because the control freed picture_ when next replaced it,
  // and next was freed afterwards.
  EXPECT_EQ(kit::LiveBitmaps(), liveBefore_ - 1);
  // picture_ was already freed, so nulling it keeps TearDown from freeing it a second time.
  picture_ = nullptr;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector; the last check of the encoded-save test
  // relies on this.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(BitmapLibrary, BmpSaveWritesTheExactLayoutAndReplacesAnOldFile) {
  const std::string path = "bitmap-test.bmp";
  {
    std::ofstream old(path, std::ios::binary);
    // The old file is larger than the new one, so any of its bytes left at the end would change
    // the size checked below.
    old << std::string(200000, 'x');
  }
  ASSERT_TRUE(kit::SaveBitmap(picture_, path, 0));
  const auto bytes = ReadBytes(path);
  // 54 header bytes plus 150 rows of 752 bytes make 112,854 bytes.
  ASSERT_EQ(bytes.size(), 112854u);
  const auto expected =
      core::BmpFileFromTopDown(kit::BitmapBits(picture_), kW, kH, kit::BitmapStride(kW));
  EXPECT_TRUE(bytes == expected);
  std::remove(path.c_str());
}

TEST_F(BitmapLibrary, EncodedSavesWriteReadablePicturesAndRefuseWhatCannotBeWritten) {
  // Types 1 to 4 map to these extensions. Index 0 is never used in the loop, because type 0 is the
  // BMP save tested above.
  const char* extensions[] = {"", ".jpg", ".gif", ".tif", ".png"};
  for (int type = 1; type <= 4; ++type) {
    const std::string path = std::string("bitmap-test") + extensions[type];
    EXPECT_TRUE(kit::SaveBitmap(picture_, path, type)) << type;
    EXPECT_GT(ReadBytes(path).size(), 100u) << type;
    std::remove(path.c_str());
  }
  EXPECT_FALSE(kit::SaveBitmap(picture_, "no-such-folder\\x.bmp", 0));
  EXPECT_FALSE(kit::SaveBitmap(picture_, "no-such-folder\\x.png", 4));
  // Type 5 is past the known types and is refused.
  EXPECT_FALSE(kit::SaveBitmap(picture_, "x.bmp", 5));
  EXPECT_FALSE(kit::SaveBitmap(nullptr, "x.bmp", 0));
  // None of the refused saves left an x.bmp behind.
  EXPECT_TRUE(ReadBytes("x.bmp").empty());
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  // Only file names are kept. The caller compares against a single name, so the order the
  // directory gives does not matter.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so it is closed and the file is complete before the save that
  // follows.
  std::ofstream(path, std::ios::binary) << bytes;
}

// An older file of the name survives every failed save as it was, and a failed save leaves no
// file of its own beside it; the next save that succeeds replaces it.
TEST_F(BitmapLibrary, AFailedSaveLeavesTheOlderFileAsItWas) {
  const std::string folder = "save-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const std::string old = "an older picture of the same name";
  struct Case {
    const char* fault;
    int saveType;
  };
  const Case cases[] = {{"encoder fails", 4}, {"encoder fails", 1}, {"held open", 0},
                        {"held open", 4}, {"none", 0}, {"none", 4}};
  for (const Case& c : cases) {
    // Every encoded type, type 1 included, is saved under a .png name.
    const std::string name = std::string("Area1_0250_0150") + (c.saveType == 0 ? ".bmp" : ".png");
    const std::string path = folder + "\\" + name;
    SCOPED_TRACE(std::string(c.fault) + ", " + name);
    WriteBytes(path, old);
    // Share mode 0 makes every other open of the file fail until holder is reset.
    const bool held = std::string(c.fault) == "held open";
    // As a viewer holds it: open, shared with nobody.
    kit::UniqueHandle holder(held ? CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                  : nullptr);
    ASSERT_EQ(static_cast<bool>(holder), held);
    // Encoder failure is switched on only around this one save, so later cases and other tests
    // encode normally.
    kit::FailEncodersForTests(std::string(c.fault) == "encoder fails");
    const bool saved = kit::SaveBitmap(picture_, path, c.saveType);
    kit::FailEncodersForTests(false);
    // The file is let go before it is read back; otherwise ReadBytes could not open it.
    holder.reset();
    const auto bytes = ReadBytes(path);
    if (std::string(c.fault) == "none") {
      EXPECT_TRUE(saved);
      EXPECT_GT(bytes.size(), 1000u);
    } else {
      EXPECT_FALSE(saved);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), old);
    }
    // Whether the save succeeded or failed, the folder holds only the one named file and nothing
    // left over from the save.
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{name});
    std::filesystem::remove(path);
  }
  std::filesystem::remove_all(folder);
}

// The library makes no bitmap that the picture code cannot save as a BMP file; one just inside,
// whose row of 268,435,456 bytes is past what 32-bit sums of bits hold, saves whole.
TEST(BitmapSizes, NoBitmapIsMadeThatNoFileHoldsAndAWideOneSavesWhole) {
  const int live = kit::LiveBitmaps();
  // Each size gives a BMP file past 2^32 bytes. At 1,431,655,747 x 1 the row is 4,294,967,241
  // bytes, padded to 4,294,967,244, plus 54 header bytes. At 1 x 1,073,741,811 the rows are 4
  // bytes each, which gives the same total. At 50,000 x 29,000 the rows are 150,000 bytes, 4.35
  // billion bytes in all.
  for (const auto& [width, height] : {std::pair{1431655747, 1}, std::pair{1, 1073741811},
                                      std::pair{50000, 29000}, std::pair{INT_MAX, INT_MAX}})
    EXPECT_EQ(kit::NewBitmap(width, height), nullptr) << width << " x " << height;
  // None of the refused sizes left a bitmap alive.
  EXPECT_EQ(kit::LiveBitmaps(), live);

  // 3 x 89,478,485 = 268,435,455 bytes, padded to 268,435,456 with one fill byte. With the 54-byte
  // header the file is 268,435,510 bytes.
  constexpr int kWide = 89478485;
  HBITMAP wide = kit::NewBitmap(kWide, 1);
  // The test is skipped where the system cannot give a bitmap this large.
  if (!wide) GTEST_SKIP() << "no DIB section of 268 MB here";
  unsigned char* bits = kit::BitmapBits(wide);
  // Inverting turns the first byte to 254 and the last pixel byte to 253.
  bits[0] = 1;
  bits[3 * kWide - 1] = 2;
  EXPECT_TRUE(kit::Invert(wide));
  const std::string path = "bitmap-wide.bmp";
  ASSERT_TRUE(kit::SaveBitmap(wide, path, 0));
  kit::FreeBitmap(wide);
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<long long>(in.tellg()), 268435510LL);
  unsigned char head[54] = {}, last[4] = {};
  in.seekg(0);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // The read starts at the last pixel byte and takes two bytes, so the row's fill byte comes with
  // it.
  in.seekg(54 + 3 * kWide - 1);
  in.read(reinterpret_cast<char*>(last), 2);
  in.close();
  std::remove(path.c_str());
  const auto expected = core::BmpHeaders(kWide, 1);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), head));
  EXPECT_EQ(last[0], 253);  // the last pixel byte, inverted
  EXPECT_EQ(last[1], 0);    // the row's one fill byte
}

TEST_F(BitmapLibrary, PixelOperationsChangeTheBitmapInPlace) {
  HBITMAP b = kit::CopyBitmap(picture_);
  unsigned char* px = kit::BitmapBits(b);
  px[0] = 5;
  px[1] = 100;
  px[2] = 250;  // B G R of (250, 100, 5)
  // Brightness adds 10 to each channel and stops at 255, so 250 becomes 255, 100 becomes 110 and 5
  // becomes 15.
  EXPECT_TRUE(kit::Brightness(b, 10));
  EXPECT_EQ(px[2], 255);
  EXPECT_EQ(px[1], 110);
  EXPECT_EQ(px[0], 15);
  // A step of 0 is refused with false, as is grey level 0 below.
  EXPECT_FALSE(kit::Brightness(b, 0));
  // Inverting turns red 255 into 0.
  EXPECT_TRUE(kit::Invert(b));
  EXPECT_EQ(px[2], 0);
  // At level 100 all three channels of a pixel come out equal.
  EXPECT_TRUE(kit::Grayscale(b, 100));
  EXPECT_EQ(px[0], px[1]);
  EXPECT_EQ(px[1], px[2]);
  EXPECT_FALSE(kit::Grayscale(b, 0));
  EXPECT_FALSE(kit::Invert(nullptr));
  kit::FreeBitmap(b);
}

// The program's own build of the grey, on a DIB section: the fastest way the processor has gives
// the bytes of the plain way at every level.
TEST_F(BitmapLibrary, GrayscaleGivesThePlainWaysBytesAtEveryLevel) {
  // The byte count spans the whole stride of each row, fill bytes included.
  const size_t bytes = kit::BitmapStride(kW) * kH;
  for (int level = 1; level <= 100; ++level) {
    // Fresh copies are made at each level, so both paths start from the same bytes.
    HBITMAP fastest = kit::CopyBitmap(picture_);
    HBITMAP plain = kit::CopyBitmap(picture_);
    EXPECT_TRUE(kit::Grayscale(fastest, level));
    // The plain path is forced for the second bitmap only, then switched back off before the
    // comparison and the next level.
    core::ForcePlainGrey(true);
    EXPECT_TRUE(kit::Grayscale(plain, level));
    core::ForcePlainGrey(false);
    EXPECT_TRUE(std::equal(kit::BitmapBits(fastest), kit::BitmapBits(fastest) + bytes,
                           kit::BitmapBits(plain)))
        << "level " << level;
    kit::FreeBitmap(fastest);
    kit::FreeBitmap(plain);
  }
}

}  // namespace
