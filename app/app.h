// The capture application's operations, by the names its windows' actions use.
#pragma once
#include <optional>
#include <string>
#include <vector>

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
void BMRELEASE(const std::string& window);
void LBLBOXSHOW(const std::string& window, const std::string& prefix, bool show);
void LBLBOXCOLOR();

// Saving a snapshot and its colour corrections (save types 0-4, corrections 0-4).
void SAVECAPTZONA(int saveType);
void PROC_EFFECT(int correction);

// Message window: returns 1 when the first of two buttons closed it, else 2.
int MSGSCR(const std::string& text, const std::optional<std::vector<std::string>>& buttons,
           const std::string& parent);

// Help window.
void HELPSHOW();
