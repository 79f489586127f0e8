// Help: WinHelpA shows the program's help pages in a help window of the layer.
//
// The help file a program names ("\ZEPO\kdhelp.hlp") stands for an HTML page of the same name:
// help\kdhelp.html in the help file's directory (the data directory's help folder, which ./run.sh
// fills from resources/help), else kdhelp.html beside the help file. The window is owned by the
// given window's top-level widget; there is one help window, each call shows its page at
// the top (the contents). A missing page is reported in a message box, as a help viewer does.
// Implemented: HELP_CONTENTS, HELP_INDEX, HELP_FINDER, HELP_CONTEXT and HELP_KEY (all open the
// contents), HELP_QUIT. Left out: context numbers and keywords within a page.
#pragma once

#include "platform/types.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_FINDER = 0x000B;
constexpr UINT HELP_KEY = 0x0101;

// TRUE when the page is shown (or, for HELP_QUIT, the window is closed).
BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, UINT_PTR data);
