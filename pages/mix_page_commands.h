// The commands of the four multi-mix pages (menu 12). The mix source chemistry page and the two
// mixed water pages: PRINT prints the page's own report, PRINT ALL the mix batch in one job, COPY
// asks for a single-page report that the builder refuses (nothing is copied), COPY ALL copies the
// mixed water's report. The mix source indicators page outputs the source water's profiles
// instead: PRINT the indicators versus temperature, PRINT ALL the source water's batch with the
// current profiles, COPY and COPY ALL report types 6 and 10. CLOSE closes the page and CLOSE ALL
// PAGES the pages of its list. The ids that menu 12 does not offer are answered too: product and
// metallurgy choices and the alkalinity display on the source chemistry page; Change Range, the
// slotless choices and the rich-text copies and saves on the source indicators page.
#pragma once

#include "platform/win.h"

enum class MixPageKind { SourceChemistry, SourceIndicators, MixedIndicators, MixedChemistry };

// Runs a command of the page's menu; other ids do nothing.
void RunMixPageCommand(HWND page, int command, MixPageKind kind);

// A mix whose dosage models have not run since the product changed is mixed again (CalcMultiMix),
// the working analysis given back afterwards; a recalculation already running is not re-entered.
void RefreshStaleMix();
