/*
 * Holds the program-wide values declared in app/state.h. SETAPPSTATE gives each its first value at
 * start-up; FONT0 is set later in MAIN, from the menu font it defines.
 */
#include "app/state.h"

#include "core/paths.h"

std::string CNAMEAPP;
std::string CVER;
std::string CWWW;
std::vector<app::Gradient> BUTGRAD;
int CNTSCR = 0;
app::ZoneRect AZONARCHW{};
std::string PATHAPP;
std::string PATHAREA;
bool LSTART = false;
int NTRA = 0;
std::vector<app::Rgb> ACLRBOX;
bool LMSG = false;
void* FONT0 = nullptr;

void SETAPPSTATE(const std::string& workingFolder) {
  CNAMEAPP = "Zorkal-VN";
  CVER = "1.1";
  CWWW = "https://zorkal-vn.example.org/";
  ACLR = {{220, 220, 255}, {200, 200, 245}, {96, 96, 148}};
  BUTGRAD = {{{220, 220, 220}, {255, 255, 255}}};
  CNTSCR = 1;
  // In ZoneRect order: top 500, left 500, height 150, width 250.
  AZONARCHW = {500, 500, 150, 250};
  PATHAPP = workingFolder;
  PATHAREA = core::PicturesFolder(PATHAPP);
  LSTART = false;
  NTRA = 120;
  // Seven colours; a snapshot's frameColour of 1 to 7 picks entry frameColour - 1.
  ACLRBOX = {{255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {255, 0, 255},
             {0, 0, 255},     {0, 255, 255}, {0, 255, 0}};
  LMSG = false;
}
