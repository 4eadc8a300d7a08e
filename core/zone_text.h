// Texts the zone window shows.
#pragma once
#include <string>

namespace core {

// "250 x 150(px)": plain digits, nothing between the height and "(px)".
std::string SizeLabelText(int width, int height);

// The two lines of the zone's information label.
std::string InfoLabelText(const std::string& name, const std::string& version);

}  // namespace core
