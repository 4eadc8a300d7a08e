// Timing harness under Wine: the bitmap library's work on real DIB sections, each against a
// baseline, printed as times and ratios. Not a test: it asserts nothing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/bmp.h"
#include "core/pixels.h"
#include "kit/bitmaps.h"
#include "kit/handles.h"
#include "kit/kit.h"
#include "store/os_file.h"
#include "store/store.h"
#include "util/miscfun.h"

namespace {

// Best of several runs, in milliseconds.
double Time(const std::function<void()>& work, int runs = 7) {
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    QueryPerformanceCounter(&a);
    work();
    QueryPerformanceCounter(&b);
    const double ms =
        1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
    if (ms < best) best = ms;
  }
  return best;
}

void Row(const char* what, double ms, double baseline, const char* against) {
  std::printf("%-34s %9.2f ms   %5.2f x %s\n", what, ms, ms / baseline, against);
}

void PixelOperations() {
  constexpr int w = 3840, h = 2160;
  HBITMAP b = kit::NewBitmap(w, h);
  const size_t bytes = kit::BitmapStride(w) * h;
  std::vector<unsigned char> other(bytes);
  // Noise, as a screen's pixels are far from all alike.
  unsigned state = 1;
  for (size_t i = 0; i < bytes; ++i) {
    state = state * 1103515245u + 12345u;
    kit::BitmapBits(b)[i] = static_cast<unsigned char>(state >> 24);
  }
  const double copy = Time([&] { std::memcpy(other.data(), kit::BitmapBits(b), bytes); });
  Row("memcpy 3840 x 2160 x 24", copy, copy, "memcpy");
  Row("brightness +10", Time([&] { kit::Brightness(b, 10); }), copy, "memcpy");
  Row("invert", Time([&] { kit::Invert(b); }), copy, "memcpy");
  for (bool plain : {false, true}) {
    core::ForcePlainGrey(plain);
    for (int level : {50, 100}) {
      const std::string what =
          std::string("grayscale ") + std::to_string(level) + (plain ? " (plain way)" : "");
      Row(what.c_str(), Time([&] { kit::Grayscale(b, level); }), copy, "memcpy");
    }
  }
  core::ForcePlainGrey(false);
  kit::FreeBitmap(b);
}

void BmpSave() {
  constexpr int w = 3840, h = 2160;
  HBITMAP b = kit::NewBitmap(w, h);
  const std::string folder = "bench-save";
  CreateDirectoryA(folder.c_str(), nullptr);
  const auto bytes = core::BmpFileFromTopDown(kit::BitmapBits(b), w, h, kit::BitmapStride(w));
  const double plain = Time([&] {
    kit::UniqueHandle f(CreateFileA((folder + "\\plain.bmp").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    FlushFileBuffers(f.get());
  });
  Row("plain write of the same bytes", plain, plain, "plain write");
  Row("BMP save 3840 x 2160", Time([&] { kit::SaveBitmap(b, folder + "\\save.bmp", 0); }), plain,
      "plain write");
  DeleteFileA((folder + "\\plain.bmp").c_str());
  DeleteFileA((folder + "\\save.bmp").c_str());
  RemoveDirectoryA(folder.c_str());
  kit::FreeBitmap(b);
}

void Capture() {
  // The capture of a 1920 x 1080 zone (clipped to the screen here), with and without the pause
  // that lets the desktop repaint under the hidden zone, against the bare screen copy that a
  // capture cannot beat: BitBlt of the same rectangle into a DIB section and memory DC made
  // beforehand. The capture and the bare copy take turns, so that whatever else the machine
  // does at the time weighs on both alike.
  const int width = std::min(1920, GetSystemMetrics(SM_CXSCREEN));
  const int height = std::min(1080, GetSystemMetrics(SM_CYSCREEN));
  auto capture = [](bool pause) {
    if (pause) kit::Pause(50);
    kit::DoEvents();
    HBITMAP shot = kit::CaptureScreen(0, 0, 1920, 1080);
    HBITMAP copy = kit::CopyBitmap(shot);
    kit::FreeBitmap(shot);
    kit::FreeBitmap(copy);
  };
  HBITMAP section = kit::NewBitmap(width, height);
  double without = 1e30, bare = 1e30;
  {
    kit::WindowDC screen(GetDesktopWindow());
    kit::MemDC memory(CreateCompatibleDC(screen.get()));
    kit::Select into(memory.get(), section);
    auto blit = [&] {
      BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY);
      GdiFlush();
    };
    for (int round = 0; round < 15; ++round) {
      without = std::min(without, Time([&] { capture(false); }, 1));
      bare = std::min(bare, Time(blit, 1));
    }
  }
  kit::FreeBitmap(section);
  const double with = Time([&] { capture(true); });
  const double pause = Time([] { kit::Pause(50); });
  std::printf("screen %d x %d, rectangle %d x %d\n", GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN), width, height);
  Row("bare BitBlt into a DIB section", bare, bare, "BitBlt");
  Row("capture + copy, no pause", without, bare, "BitBlt");
  Row("capture + copy with the pause", with, without, "no pause");
  Row("the pause itself (50 ms asked)", pause, without, "no pause");
}

void TableOnDisk() {
  // A table file of 1,000,000 records: IDONLAST, the adding of a record and a lock-and-release
  // cycle, against one read of the last record, one write at the end and one
  // LockFileEx/UnlockFileEx pair on a file of the same size.
  constexpr int records = 1000000, calls = 1000;
  const std::string path = "bench-table.tbl";
  DeleteFileA(path.c_str());
  const std::vector<store::Field> fields = {{"Name", 10}, {"ID_", 7}};
  const store::Layout layout = store::ParseHeader(store::EncodeHeader(fields), path);
  {
    std::string bytes = store::EncodeHeader(fields);
    char id[8];
    for (int i = 1; i <= records; ++i) {
      std::snprintf(id, sizeof id, "%07d", i);
      bytes += store::EncodeRecord(layout, {"name", id}, false);
    }
    kit::UniqueHandle f(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  store::OpenTable(path, "ids");
  kit::UniqueHandle raw(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  const double read = Time([&] {
    for (int i = 0; i < calls; ++i) {
      char record[32];
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(layout.RecordOffset(records - 1));
      DWORD got = 0;
      ReadFile(raw.get(), record, layout.recordSize, &got, &at);
    }
  }) / calls;
  auto micro = [](const char* what, double ms, double baseline, const char* against) {
    std::printf("%-34s %9.2f us   %5.2f x %s\n", what, ms * 1000, ms / baseline, against);
  };
  std::printf("table of %d records, per call:\n", records);
  micro("one read of the last record", read, read, "read");
  micro("IDONLAST", Time([] { for (int i = 0; i < calls; ++i) IDONLAST("ids", 7); }) / calls,
        read, "read");
  // Adding a record against one write of a record's bytes at the end; the records added are cut
  // off again after each run, so every run adds to a table of the same size.
  const std::uint64_t size = layout.RecordOffset(records);
  const std::string record = store::EncodeRecord(layout, {"name", "1000001"}, false);
  auto cutBack = [&] {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    SetFileInformationByHandle(raw.get(), FileEndOfFileInfo, &end, sizeof end);
  };
  const double write = Time([&] {
    for (int i = 0; i < calls; ++i) {
      OVERLAPPED at{};
      const std::uint64_t offset = size + std::uint64_t{layout.recordSize} * static_cast<unsigned>(i);
      at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
      at.OffsetHigh = static_cast<DWORD>(offset >> 32);
      DWORD put = 0;
      WriteFile(raw.get(), record.data(), layout.recordSize, &put, &at);
    }
    cutBack();
  }) / calls;
  micro("one write of a record at the end", write, write, "write");
  micro("Append", Time([&] {
          store::SelectedFor on(store::Tables(), "ids");
          for (int i = 0; i < calls; ++i) store::Tables().Append({"name", "1000001"});
          cutBack();
        }) / calls,
        write, "write");
  const double lockPair = Time([&] {
    for (int i = 0; i < calls; ++i) {
      OVERLAPPED at{};
      at.OffsetHigh = static_cast<DWORD>(store::kLockOffset >> 32);  // the byte the store locks
      LockFileEx(raw.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
      UnlockFileEx(raw.get(), 0, 1, 0, &at);
    }
  }) / calls;
  micro("LockFileEx + UnlockFileEx", lockPair, lockPair, "lock pair");
  micro("LOCKTABLE + release all", Time([] {
          for (int i = 0; i < calls; ++i) {
            LOCKTABLE({"ids"});
            store::Tables().UnlockAll();
          }
        }) / calls,
        lockPair, "lock pair");
  store::Tables().CloseAll();
  raw.reset();
  DeleteFileA(path.c_str());
}

}  // namespace

int main() {
  PixelOperations();
  BmpSave();
  Capture();
  TableOnDisk();
  return 0;
}
