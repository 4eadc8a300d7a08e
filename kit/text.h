// Text at the Win32 boundary: UTF-8 inside the program, UTF-16 for the W functions.
#pragma once
#include <string>

namespace kit {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// Text of a single-byte code page (such as 1251) as UTF-8, whatever the system's code page is.
std::string Utf8FromCodePage(const std::string& bytes, unsigned codePage);

}  // namespace kit
