// The commands of the four multi-mix pages (menu 12): PRINT prints the page's own report, PRINT
// ALL the mix batch in one job; COPY puts the page's own section on the clipboard, COPY ALL the
// mixed water's report; CLOSE closes the page and CLOSE ALL PAGES the pages of its list.
#pragma once

#include "platform/win.h"

enum class MixPageKind { SourceChemistry, SourceIndicators, MixedIndicators, MixedChemistry };

// Runs a command of the page's menu; other ids do nothing.
void RunMixPageCommand(HWND page, int command, MixPageKind kind);

// A mix whose dosage models have not run since the product changed is mixed again (CalcMultiMix),
// the working analysis given back afterwards; a recalculation already running is not re-entered.
void RefreshStaleMix();
