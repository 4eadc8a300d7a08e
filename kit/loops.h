// Loop plumbing shared inside the kit.
#pragma once

namespace kit::detail {
// Called for every destroyed window of the kit.
void NoteWindowDestroyed();
// Runs until a window of the program is destroyed.
void RunLoop();
}  // namespace kit::detail
