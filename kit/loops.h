// Loop plumbing shared inside the kit.
#pragma once
#include <windows.h>

namespace kit::detail {
// Called for every destroyed window of the kit.
void NoteWindowDestroyed();
// Handles a message as the program's loops do: the dialog keys, then the window's procedure.
void Dispatch(MSG msg);
// Runs until a window of the program is destroyed.
void RunLoop();
}  // namespace kit::detail
