// The utility library's window functions: the frame box, the message box and window and menu
// helpers.
#pragma once
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/color.h"

// Lays a frame of four edge labels, named prefix + "1" to "4" (top, left, bottom, right), along
// the inner edge of the window being defined; the first colour for the top and left edges, the
// second for the bottom and right. With a caption it also lays a title bar: the caption bar
// "CapBox" (a press drags the window unless noDrag), the line "Line1" and, with the close flag,
// the close glyph "lblCls".
void LBLBOX(const std::string& prefix, int top, int left, int bottom, int right, int thickness,
            const std::array<core::Rgb, 2>& colours,
            const std::optional<std::string>& caption = std::nullopt, bool closeFlag = false,
            bool noDrag = false);

// The library's modal message box "WinMsg": the text (lines cut at CR and LF), "Ok" or the two
// captions given, and a title. Style 0 has a system title bar (a title is needed), style 1 (the
// default) is borderless in the palette's second colour, framed, the title on a caption bar that
// drags it. Returns 1 when the first of two buttons closed it, else 2. Colours come from ACLR.
int MSGMY(const std::optional<std::string>& cTitle, const std::string& cText,
          const std::optional<std::vector<std::string>>& aButtons = std::nullopt,
          const std::optional<int>& nStyle = std::nullopt);

// Opens a popup menu at the lower-left corner of a button of the window.
void SHOWBTNDROPMENU(const std::string& window, const std::string& button, HMENU menu);

// Shows a text on the window's control "ButMess" for some seconds (0: until a key, a mouse press
// or a window's destruction), or keeps it shown.
void MESSATIMETB(const std::string& window, const std::string& text, int seconds = 3,
                 bool keep = false);

// Gives the window's class the system's cross cursor.
void SETCROSSCURSOR(HWND window);

// Colours the background of the window's menu bar, and of its submenus on request.
void SETMENUBACKCOLOR(HWND window, core::Rgb colour, bool submenus);

namespace funwin {
// Starts the system's drag of a window (by default the active one); the cursor is left alone.
void MOVEACTIVEWINDOW(HWND window = nullptr);
}  // namespace funwin
