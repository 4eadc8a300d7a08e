/*
 * Converts text between UTF-8 and UTF-16, and from any code page to UTF-8 by way of UTF-16. Each
 * conversion calls Windows twice: once with no buffer to learn the length, then into a string of
 * exactly that length, so no terminating null is added.
 */
#include "kit/text.h"

#include <windows.h>

namespace kit {

namespace {

std::wstring WideFrom(const std::string& bytes, UINT codePage) {
  // Empty input returns at once; a failed measure gives n 0 and so an empty result.
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                                    nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

}  // namespace

std::wstring Wide(const std::string& utf8) { return WideFrom(utf8, CP_UTF8); }

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::string Utf8FromCodePage(const std::string& bytes, unsigned codePage) {
  return Utf8(WideFrom(bytes, codePage));
}

}  // namespace kit
