// Functions the kit's files offer one another.
#pragma once
#include <windows.h>

#include "kit/registry.h"

namespace kit::detail {

// menus.cpp
bool OnMeasureItem(WindowRecord& w, MEASUREITEMSTRUCT& mis);
bool OnDrawItem(WindowRecord& w, const DRAWITEMSTRUCT& dis);
// Opens the window's context menu at the pointer; false when it has none.
bool ShowContextMenu(WindowRecord& w);
// The action of a menu command of the window, or none.
Action MenuAction(WindowRecord& w, UINT id);

// hotkeys.cpp
void UnregisterAllHotKeys();
void RegisterHotKeysOf(WindowRecord& w);
void OnHotKey(int id);
// Unregisters the window's hot keys for good and gives their identifiers back.
void ReleaseHotKeysOf(WindowRecord& w);

// buttons.cpp
bool OnDrawButton(WindowRecord& w, const DRAWITEMSTRUCT& dis);
// The control of the window that sent a command, or none.
ControlRecord* ControlOf(WindowRecord& w, HWND control);

// stacking.cpp
// Puts a control just defined, created with WS_CLIPSIBLINGS as every control is, above the
// window's other controls that it overlaps.
void LayOverEarlierControls(WindowRecord& w, HWND control);

// tooltips.cpp
void AddTooltip(WindowRecord& w, HWND control, const std::string& text);

// picture_load.cpp
// A picture resource of the program decoded into a 24-bit DIB section; empty when it cannot be.
Bitmap LoadPictureResource(const std::string& name, const std::string& type);

// start.cpp
// Creates the single-instance mutex of that name, or opens it, and keeps it until the process
// ends; whether the name existed already, also when it exists but cannot be opened here.
bool HoldInstanceMutex(const std::wstring& name);

}  // namespace kit::detail
