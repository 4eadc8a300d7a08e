// The capture application's program-wide state, read and changed by name by the event actions.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/color.h"
#include "util/shared_state.h"

namespace app {
using Rgb = core::Rgb;
struct Gradient {
  Rgb from, to;
};
// Zone rectangle: top, left, height, width of the whole zone window in screen pixels.
using ZoneRect = std::array<int, 4>;
}  // namespace app

extern std::string CNAMEAPP;
extern std::string CVER;
extern std::string CWWW;
// ACLR is declared with the values the utility library reads (util/shared_state.h).
extern std::vector<app::Gradient> BUTGRAD;
extern int CNTSCR;
extern app::ZoneRect AZONARCHW;
extern std::string PATHAPP;
extern std::string PATHAREA;
extern bool LSTART;
extern int NTRA;
extern std::vector<app::Rgb> ACLRBOX;
extern bool LMSG;
extern void* FONT0;  // the menu font's handle (an HFONT)

// Sets every value but FONT0 to its first value; workingFolder becomes PATHAPP.
void SETAPPSTATE(const std::string& workingFolder);
