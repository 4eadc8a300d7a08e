// The capture application's operations, by the names its windows' actions use.
#pragma once
#include "app/state.h"

// Start-up: runs once after the kit's own start; returns when the outermost loop has ended.
void MAIN();

// Zone window.
void DEFINEZONA();
void INITZONA();
void MOVESIZEZONA();
void SETTRAZONA(const std::string& direction);
void MOVEACTIVEWINDOW();

// Capture and snapshots.
void CAPTUREZONA(app::ZoneRect& zone);

// Help window.
void HELPSHOW();
