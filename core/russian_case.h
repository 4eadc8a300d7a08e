// Case of the Russian letters in code page 1251 text. Only the 32 pairs А-Я (0xC0-0xDF) and
// а-я (0xE0-0xFF) change; Ё, ё and every other byte, 0x00 included, pass through as they are.
#pragma once
#include <string>

namespace core {

// Every lower-case letter of the 32 pairs made upper-case.
std::string UpperRussian(std::string text);

// Every upper-case letter of the 32 pairs made lower-case.
std::string LowerRussian(std::string text);

}  // namespace core
