// Saving bitmaps: BMP written here, the other formats through GDI+'s image encoders; every
// save is written beside its target and takes the target's place only when whole and checked.
#include <objidl.h>
#include <algorithm>
#include <climits>
#include <optional>
#include <shlwapi.h>

#include "core/bmp.h"
#include "core/indexed_bmp.h"
#include "kit/bitmaps.h"
#include "kit/handles.h"
#include "kit/pending_file.h"
#include "kit/text.h"

namespace kit {
namespace {

// The few GDI+ types the flat API needs, as GdiPlus.dll defines them.
struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags, Version, SigCount, SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};
using GpImage = void;
using Startup = int(WINAPI*)(ULONG_PTR*, const GdiplusStartupInput*, void*);
using Shutdown = void(WINAPI*)(ULONG_PTR);
using EncodersSize = int(WINAPI*)(UINT*, UINT*);
using Encoders = int(WINAPI*)(UINT, UINT, ImageCodecInfo*);
using LoadFromStream = int(WINAPI*)(IStream*, GpImage**);
using LoadFromFile = int(WINAPI*)(const WCHAR*, GpImage**);
using SaveToFile = int(WINAPI*)(GpImage*, const WCHAR*, const CLSID*, const void*);
using Dispose = int(WINAPI*)(GpImage*);
using Dimension = int(WINAPI*)(GpImage*, UINT*);

const wchar_t* MimeOf(int saveType) {
  switch (saveType) {
    case 1: return L"image/jpeg";
    case 2: return L"image/gif";
    case 3: return L"image/tiff";
    case 4: return L"image/png";
    default: return nullptr;
  }
}

// GdiPlus.dll from the system folder only: never a file of that name found elsewhere on the
// search path.
Library LoadGdiplus() {
  wchar_t folder[MAX_PATH];
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return Library();
  return Library(LoadLibraryExW((std::wstring(folder) + L"\\GdiPlus.dll").c_str(), nullptr,
                                LOAD_WITH_ALTERED_SEARCH_PATH));
}

template <typename F>
F Entry(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool g_encodersFail = false;

// Writes the BMP file in slices of rows straight from the bitmap's bits: no copy of the whole
// picture is made, which for a large picture costs more than the write itself. A picture too
// large for the format is refused before any file is made.
bool WriteBmpFile(HBITMAP bitmap, const std::wstring& path) {
  const BitmapSize size = SizeOf(bitmap);
  const std::optional<core::BmpSizes> sizes = core::CheckedBmpSizes(size.width, size.height);
  if (!sizes) return false;
  GdiFlush();
  const std::uint8_t* bits = BitmapBits(bitmap);
  const std::size_t stride = BitmapStride(size.width);
  const std::size_t rowSize = sizes->rowSize;
  const int rowsPerSlice = static_cast<int>(std::max<size_t>(1, (1u << 20) / rowSize));
  std::vector<std::uint8_t> slice;
  detail::PendingFile file(path);
  if (!file.Created()) return false;
  // No slice is longer than the whole file, whose size is checked to fit 32 bits.
  auto put = [&file](const std::uint8_t* data, size_t n) {
    DWORD written = 0;
    return WriteFile(file.Handle(), data, static_cast<DWORD>(n), &written, nullptr) &&
           written == n;
  };
  const auto headers = core::BmpHeaders(size.width, size.height);
  bool ok = put(headers.data(), headers.size());
  for (int row = 0; ok && row < size.height; row += rowsPerSlice) {
    const int rows = std::min(rowsPerSlice, size.height - row);
    slice.resize(rowSize * static_cast<size_t>(rows));
    ok = core::PackBmpRows(bits, size.width, size.height, stride, row, rows, slice.data()) &&
         put(slice.data(), slice.size());
  }
  // A partial file is no saved picture: it never takes the place of the one there before.
  return ok && FlushFileBuffers(file.Handle()) && file.Commit();
}

// The picture as a BMP file in memory, for the encoders; empty for one too large for the format.
std::vector<std::uint8_t> BmpBytes(HBITMAP bitmap, bool indexed) {
  const BitmapSize size = SizeOf(bitmap);
  GdiFlush();
  const std::uint8_t* bits = BitmapBits(bitmap);
  const std::size_t stride = BitmapStride(size.width);
  if (!indexed) return core::BmpFileFromTopDown(bits, size.width, size.height, stride);
  return core::IndexedBmpFromTopDown(bits, size.width, size.height, stride);
}

bool SaveWithEncoder(HBITMAP bitmap, const std::wstring& path, int saveType) {
  const wchar_t* mime = MimeOf(saveType);
  if (!mime) return false;
  // GIF encoders want a paletted picture: Windows' quantises a 24-bit one itself, others
  // write a broken file. Handing over 8 bits serves both, and the palette is the picture's own:
  // its colours when it has at most 256, so the GIF is exact. A picture too
  // large for a BMP file gives no bytes, and the save fails before any file is made; any other
  // has a size that the stream's 32-bit length holds.
  const std::vector<std::uint8_t> picture = BmpBytes(bitmap, saveType == 2);
  if (picture.empty()) return false;
  Library gdiplus = LoadGdiplus();
  if (!gdiplus) return false;
  const HMODULE g = gdiplus.get();
  auto startup = Entry<Startup>(g, "GdiplusStartup");
  auto shutdown = Entry<Shutdown>(g, "GdiplusShutdown");
  auto encodersSize = Entry<EncodersSize>(g, "GdipGetImageEncodersSize");
  auto encoders = Entry<Encoders>(g, "GdipGetImageEncoders");
  auto fromStream = Entry<LoadFromStream>(g, "GdipLoadImageFromStream");
  auto fromFile = Entry<LoadFromFile>(g, "GdipLoadImageFromFile");
  auto save = Entry<SaveToFile>(g, "GdipSaveImageToFile");
  auto dispose = Entry<Dispose>(g, "GdipDisposeImage");
  auto width = Entry<Dimension>(g, "GdipGetImageWidth");
  auto height = Entry<Dimension>(g, "GdipGetImageHeight");
  if (!startup || !shutdown || !encodersSize || !encoders || !fromStream || !fromFile || !save ||
      !dispose || !width || !height)
    return false;

  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  if (startup(&token, &input, nullptr) != 0) return false;
  bool saved = false;
  {
    UINT count = 0, bytes = 0;
    std::vector<std::uint8_t> table;
    const ImageCodecInfo* chosen = nullptr;
    if (encodersSize(&count, &bytes) == 0 && bytes > 0) {
      table.resize(bytes);
      auto* infos = reinterpret_cast<ImageCodecInfo*>(table.data());
      if (encoders(count, bytes, infos) == 0)
        for (UINT i = 0; i < count; ++i)
          if (infos[i].MimeType && lstrcmpW(infos[i].MimeType, mime) == 0) chosen = &infos[i];
    }
    Com<IStream> stream(chosen ? SHCreateMemStream(picture.data(), static_cast<UINT>(picture.size()))
                         : nullptr);
    // The encoder writes beside the target; an encoder that fails half-way, or a disk that
    // fills, must never cost the picture saved there before.
    detail::PendingFile file(path);
    file.Close();  // the encoder opens it by its path
    GpImage* image = nullptr;
    if (stream && file.Created() && fromStream(stream.get(), &image) == 0) {
      saved = save(image, file.Path().c_str(), &chosen->Clsid, nullptr) == 0 && !g_encodersFail;
      dispose(image);
    }
    // An encoder's word is not enough: the file must read back as a picture of this size.
    if (saved) {
      const BitmapSize size = SizeOf(bitmap);
      GpImage* check = nullptr;
      UINT w = 0, h = 0;
      saved = fromFile(file.Path().c_str(), &check) == 0 && width(check, &w) == 0 &&
              height(check, &h) == 0 && static_cast<int>(w) == size.width &&
              static_cast<int>(h) == size.height;
      if (check) dispose(check);
    }
    saved = saved && file.Commit();
  }
  shutdown(token);
  return saved;
}

}  // namespace

void FailEncodersForTests(bool fail) { g_encodersFail = fail; }

bool SaveBitmap(HBITMAP bitmap, const std::string& path, int saveType) {
  if (!IsLiveBitmap(bitmap) || saveType < 0 || saveType > 4) return false;
  const std::wstring wide = Wide(path);  // whole: never cut at MAX_PATH
  if (saveType == 0) return WriteBmpFile(bitmap, wide);
  return SaveWithEncoder(bitmap, wide, saveType);
}

}  // namespace kit
