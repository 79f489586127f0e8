// The commands of the four multi-mix pages (menu 12): COPY ALL puts the mixed water's report on
// the clipboard, CLOSE closes the page and CLOSE ALL PAGES closes the pages of its list.
#pragma once

#include "platform/win.h"

enum class MixPageKind { SourceChemistry, SourceIndicators, MixedIndicators, MixedChemistry };

// Runs a command of the page's menu; other ids do nothing.
void RunMixPageCommand(HWND page, int command, MixPageKind kind);
