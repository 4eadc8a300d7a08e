// The utility library's resource helpers: resources of the program's own file as texts.
#pragma once
#include <string>

// The bytes of the program's resource of that name and type, up to its first NUL byte (all of
// them when there is none), unchanged. When a step fails, one warning box names it and the text
// is empty; an empty resource gives the empty text without a box.
std::string GETRESTEXT(const std::string& name, const std::string& type);
