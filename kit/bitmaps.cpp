// Creation, copy and freeing of the kit's bitmaps, with the register of live ones.
#include "kit/bitmaps.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "core/bmp.h"
#include "core/capture_clip.h"
#include "kit/handles.h"

namespace kit {
namespace {

std::map<HBITMAP, Bitmap>& Live() {
  static std::map<HBITMAP, Bitmap> live;
  return live;
}
int g_refused = 0;
int g_toRefuse = 0;

// With ZORKAL_BITMAP_LOG set, every creation and free is written there, one line each, so that
// a test from outside the process can prove that every bitmap is freed exactly once.
void Log(const char* what, HBITMAP bitmap) {
  static const std::string path = [] {
    char buffer[MAX_PATH * 2];
    const DWORD n = GetEnvironmentVariableA("ZORKAL_BITMAP_LOG", buffer, sizeof buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
  }();
  if (path.empty()) return;
  if (FILE* f = std::fopen(path.c_str(), "a")) {
    std::fprintf(f, "%s %p live %zu\n", what, static_cast<void*>(bitmap), Live().size());
    std::fclose(f);
  }
}

}  // namespace

// A 24-bit DIB's rows are laid out as a BMP file's.
std::size_t BitmapStride(int width) { return core::BmpRowSize(width); }

HBITMAP NewBitmap(int width, int height) {
  // No bitmap of the library is one that the picture code cannot save or change.
  if (!core::CheckedBmpSizes(width, height)) return nullptr;
  if (g_toRefuse > 0) {
    --g_toRefuse;
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  Live().emplace(bitmap, Bitmap(bitmap));
  Log("create", bitmap);
  return bitmap;
}

void RefuseNewBitmapsForTests(int count) { g_toRefuse = count; }

HBITMAP CaptureScreen(int left, int top, int width, int height) {
  const core::CaptureSize size = core::ClipToScreen(
      left, top, width, height, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (core::IsEmpty(size)) return nullptr;
  HBITMAP bitmap = NewBitmap(size.width, size.height);
  if (!bitmap) return nullptr;
  HWND desktop = GetDesktopWindow();
  WindowDC screen(desktop);
  MemDC memory(CreateCompatibleDC(screen.get()));
  {
    Select into(memory.get(), bitmap);
    BitBlt(memory.get(), 0, 0, size.width, size.height, screen.get(), left, top, SRCCOPY);
  }
  GdiFlush();
  return bitmap;
}

HBITMAP CopyBitmap(HBITMAP source) {
  if (!IsLiveBitmap(source)) return nullptr;
  const BitmapSize size = SizeOf(source);
  HBITMAP copy = NewBitmap(size.width, size.height);
  if (!copy) return nullptr;
  GdiFlush();
  std::memcpy(BitmapBits(copy), BitmapBits(source),
              BitmapStride(size.width) * static_cast<size_t>(size.height));
  return copy;
}

void FreeBitmap(HBITMAP bitmap) {
  auto it = Live().find(bitmap);
  if (it == Live().end()) {
    if (bitmap) {
      ++g_refused;
      Log("refused-free", bitmap);
    }
    return;
  }
  Live().erase(it);  // the owner deletes the bitmap
  Log("free", bitmap);
}

bool IsLiveBitmap(HBITMAP bitmap) { return bitmap && Live().count(bitmap) != 0; }
int LiveBitmaps() { return static_cast<int>(Live().size()); }
int RefusedFrees() { return g_refused; }

BitmapSize SizeOf(HBITMAP bitmap) {
  DIBSECTION dib{};
  if (!bitmap || GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib) return {};
  return {dib.dsBm.bmWidth, dib.dsBm.bmHeight};
}

unsigned char* BitmapBits(HBITMAP bitmap) {
  DIBSECTION dib{};
  if (!bitmap || GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib) return nullptr;
  return static_cast<unsigned char*>(dib.dsBm.bmBits);
}

}  // namespace kit
