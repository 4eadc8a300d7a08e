// Shared set-up of the kit's Windows tests.
#pragma once
#include <string>

#include "kit/kit.h"

namespace kittest {

// The kit needs its main window before any other; the tests share one per process.
void EnsureMainWindow();

// A plain owned window, defined and left open for controls; EndWindow is the caller's.
void BeginPlainWindow(const std::string& name, kit::WindowSpec spec = {});

// Destroys every test window still open and lets the loops that their destruction ends run.
void CloseTestWindows();

// The kit's error log beside the test program.
std::string ErrorLogPath();
std::string ReadFile(const std::string& path);

}  // namespace kittest
