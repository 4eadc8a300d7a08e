// Owners for Windows handles: small move-only types, one per kind of release.
#pragma once
#include <windows.h>

#include <utility>

namespace kit {

// Owns a value of type T and gives it back through Release() when the owner ends.
template <typename T, typename Traits>
class Owner {
 public:
  Owner() = default;
  explicit Owner(T value) : value_(value) {}
  Owner(Owner&& o) noexcept : value_(o.release()) {}
  Owner& operator=(Owner&& o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
  }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  ~Owner() { reset(); }

  T get() const { return value_; }
  explicit operator bool() const { return Traits::Valid(value_); }
  T release() { return std::exchange(value_, Traits::Empty()); }
  void reset(T value = Traits::Empty()) {
    if (Traits::Valid(value_)) Traits::Free(value_);
    value_ = value;
  }

 private:
  T value_ = Traits::Empty();
};

struct KernelTraits {
  static HANDLE Empty() { return nullptr; }
  static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Free(HANDLE h) { CloseHandle(h); }
};
using UniqueHandle = Owner<HANDLE, KernelTraits>;

template <typename T>
struct GdiTraits {
  static T Empty() { return nullptr; }
  static bool Valid(T h) { return h != nullptr; }
  static void Free(T h) { DeleteObject(h); }
};
template <typename T>
using GdiObject = Owner<T, GdiTraits<T>>;
using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Bitmap = GdiObject<HBITMAP>;

struct MemDcTraits {
  static HDC Empty() { return nullptr; }
  static bool Valid(HDC h) { return h != nullptr; }
  static void Free(HDC h) { DeleteDC(h); }
};
using MemDC = Owner<HDC, MemDcTraits>;

struct MenuTraits {
  static HMENU Empty() { return nullptr; }
  static bool Valid(HMENU h) { return h != nullptr; }
  static void Free(HMENU h) { DestroyMenu(h); }
};
using Menu = Owner<HMENU, MenuTraits>;

struct WindowTraits {
  static HWND Empty() { return nullptr; }
  static bool Valid(HWND h) { return h != nullptr && IsWindow(h); }
  static void Free(HWND h) { DestroyWindow(h); }
};
using Window = Owner<HWND, WindowTraits>;

struct LibraryTraits {
  static HMODULE Empty() { return nullptr; }
  static bool Valid(HMODULE h) { return h != nullptr; }
  static void Free(HMODULE h) { FreeLibrary(h); }
};
using Library = Owner<HMODULE, LibraryTraits>;

// A COM interface pointer, given back with Release.
template <typename T>
struct ComTraits {
  static T* Empty() { return nullptr; }
  static bool Valid(T* p) { return p != nullptr; }
  static void Free(T* p) { p->Release(); }
};
template <typename T>
using Com = Owner<T*, ComTraits<T>>;

struct GlobalMemoryTraits {
  static HGLOBAL Empty() { return nullptr; }
  static bool Valid(HGLOBAL h) { return h != nullptr; }
  static void Free(HGLOBAL h) { GlobalFree(h); }
};
using GlobalMemory = Owner<HGLOBAL, GlobalMemoryTraits>;

// A begun resource update; one that is not written out on purpose is discarded.
struct ResourceUpdateTraits {
  static HANDLE Empty() { return nullptr; }
  static bool Valid(HANDLE h) { return h != nullptr; }
  static void Free(HANDLE h) { EndUpdateResourceA(h, TRUE); }
};
using ResourceUpdate = Owner<HANDLE, ResourceUpdateTraits>;

// A device context of a window (or of the screen), given back with ReleaseDC.
class WindowDC {
 public:
  explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// The device context of WM_PAINT, ended with EndPaint.
class PaintDC {
 public:
  explicit PaintDC(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
  ~PaintDC() { EndPaint(hwnd_, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// Selects an object into a device context and puts the old one back.
class Select {
 public:
  Select(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~Select() { SelectObject(dc_, old_); }
  Select(const Select&) = delete;
  Select& operator=(const Select&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace kit
