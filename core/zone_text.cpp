/*
 * Builds the zone window's two label strings by joining std::to_string digits and fixed text.
 */
#include "core/zone_text.h"

namespace core {

std::string SizeLabelText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height) + "(px)";
}

std::string InfoLabelText(const std::string& name, const std::string& version) {
  return name + " v." + version + "\r\n" + "Правая кнопка мыши вызов меню";
}

}  // namespace core
