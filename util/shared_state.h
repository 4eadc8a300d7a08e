// Program-wide values that the capture application sets at start-up and the utility library
// reads when its operations run. They live here, below the application, so that the library can
// read them without knowing the application.
#pragma once
#include <vector>

#include "core/color.h"

// Palette: hover colour of the library's buttons, background of its framed windows, frame colour.
extern std::vector<core::Rgb> ACLR;
