// Shared set-up of the kit's Windows tests.
#pragma once
#include <windows.h>

#include <functional>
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

namespace kittest {

// Real input through the system's input queue, as a user's mouse and keyboard give it.
void MouseMove(int x, int y);
void MouseDown(bool right = false);
void MouseUp(bool right = false);
void Click(int x, int y, bool right = false);
void Key(WORD vk);
// Alt+F4: the system's close command for the active window.
void AltF4();

// Runs the message loop of this thread until the condition holds or ms pass; false on timeout.
bool PumpUntil(const std::function<bool()>& condition, int ms = 3000);

// Shows the window and brings it to the foreground; false when it has not come there with the
// focus in time.
bool ShowInFront(const std::string& window);

// Screen point at the centre of a control.
POINT CentreOf(const std::string& window, const std::string& control);

}  // namespace kittest
