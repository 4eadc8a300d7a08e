// Named fonts and the shared font cache; all kept until the program ends.
#include <map>
#include <tuple>

#include "kit/handles.h"
#include "kit/kit.h"
#include "kit/registry.h"
#include "kit/text.h"

namespace kit {
namespace {

// Points are turned into pixels at 96 dots an inch whatever the display's scale: every layout
// of the program is given in pixels (a label 100 x 30 holds "250 x 150(px)" in 10 points), and
// the program, aware of the display's real DPI so that captures copy exact screen pixels, is not
// stretched by the system either. Fonts scaled by the DPI would outgrow their labels.
constexpr int kLayoutDpi = 96;

Font MakeFont(const FontSpec& spec) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(spec.points, kLayoutDpi, 72);
  lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = spec.italic;
  lf.lfUnderline = spec.underline;
  lf.lfStrikeOut = spec.strikeOut;
  lf.lfCharSet = static_cast<BYTE>(spec.charset);
  lf.lfQuality = DEFAULT_QUALITY;
  const std::wstring face = Wide(spec.face);
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return Font(CreateFontIndirectW(&lf));
}

using FontKey = std::tuple<std::string, int, bool, bool, bool, bool, int>;
FontKey KeyOf(const FontSpec& s) {
  return {detail::Folded(s.face), s.points, s.bold, s.italic, s.underline, s.strikeOut, s.charset};
}

std::map<std::string, Font>& Named() {
  static std::map<std::string, Font> fonts;
  return fonts;
}
std::map<FontKey, Font>& Cache() {
  static std::map<FontKey, Font> fonts;
  return fonts;
}

}  // namespace

HFONT DefineFont(const std::string& name, const FontSpec& spec) {
  const std::string key = detail::Folded(name);
  if (Named().count(key)) throw Error("Font \"" + name + "\" is already defined");
  return Named().emplace(key, MakeFont(spec)).first->second.get();
}

HFONT SharedFont(const FontSpec& spec) {
  auto& cache = Cache();
  const FontKey key = KeyOf(spec);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, MakeFont(spec)).first;
  return it->second.get();
}

}  // namespace kit
