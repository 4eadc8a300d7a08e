// Picture resources of the program (PNG and the other formats the system's imaging component
// reads), decoded into 24-bit DIB sections.
#include <objbase.h>
#include <wincodec.h>

#include <climits>

#include "core/bmp.h"
#include "kit/handles.h"
#include "kit/parts.h"
#include "kit/text.h"

namespace kit::detail {
namespace {

// The resource's bytes; they stay mapped while the program runs.
bool ResourceBytes(const std::string& name, const std::string& type, BYTE*& bytes, DWORD& size) {
  HMODULE module = Instance();
  HRSRC found = FindResourceW(module, Wide(name).c_str(), Wide(type).c_str());
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  bytes = loaded ? static_cast<BYTE*>(LockResource(loaded)) : nullptr;
  size = found ? SizeofResource(module, found) : 0;
  return bytes && size > 0;
}

}  // namespace

Bitmap LoadPictureResource(const std::string& name, const std::string& type) {
  BYTE* bytes = nullptr;
  DWORD size = 0;
  if (!ResourceBytes(name, type, bytes, size)) return Bitmap();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // left initialised, as for the shell
  IWICImagingFactory* made = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&made))))
    return Bitmap();
  Com<IWICImagingFactory> factory(made);
  IWICStream* stream = nullptr;
  if (FAILED(factory.get()->CreateStream(&stream))) return Bitmap();
  Com<IWICStream> owned(stream);
  IWICBitmapDecoder* decoder = nullptr;
  if (FAILED(stream->InitializeFromMemory(bytes, size)) ||
      FAILED(factory.get()->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad,
                                                    &decoder)))
    return Bitmap();
  Com<IWICBitmapDecoder> ownedDecoder(decoder);
  IWICBitmapFrameDecode* frame = nullptr;
  if (FAILED(decoder->GetFrame(0, &frame))) return Bitmap();
  Com<IWICBitmapFrameDecode> ownedFrame(frame);
  IWICBitmapSource* converted = nullptr;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat24bppBGR, frame, &converted)))
    return Bitmap();
  Com<IWICBitmapSource> ownedConverted(converted);
  UINT width = 0, height = 0;
  // A picture the program cannot hold is refused here, before any size is computed from it;
  // what is accepted has rows and a whole whose bytes each fit in 32 bits.
  if (FAILED(converted->GetSize(&width, &height)) || width > INT_MAX || height > INT_MAX ||
      !core::CheckedBmpSizes(static_cast<int>(width), static_cast<int>(height)))
    return Bitmap();

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down, as the decoder gives rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Bitmap picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!picture) return Bitmap();
  const auto stride = static_cast<UINT>(core::BmpRowSize(static_cast<int>(width)));
  if (FAILED(converted->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
    return Bitmap();
  return picture;
}

}  // namespace kit::detail
