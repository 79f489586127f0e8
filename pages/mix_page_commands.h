// The commands of the four multi-mix pages (menu 12). The mix source chemistry page and the two
// mixed water pages: PRINT prints the page's own report, PRINT ALL the mix batch in one job, COPY
// the page's own text (the sources side by side, or the mixed water's section of COPY ALL), COPY
// ALL the mixed water's report. The mix source indicators page prints and copies the sources'
// indicators it shows; its PRINT ALL and COPY ALL output the source water's results with the
// current profiles (report type 10), and COPY ALL says so when no source water is entered. CLOSE
// closes the page and CLOSE ALL PAGES the pages of its list. The ids that menu 12 does not offer
// are answered too: product and metallurgy choices and the alkalinity display on the source
// chemistry page; Change Range, the slotless choices and the rich-text copies and saves on the
// source indicators page.
#pragma once

#include "platform/win.h"

enum class MixPageKind { SourceChemistry, SourceIndicators, MixedIndicators, MixedChemistry };

// The message of COPY ALL on the source indicators page before a source water is entered.
inline constexpr const char* kNoSourceWaterToCopyText =
    "I'm sorry - No source water has been entered.  COPY ALL copies the source water's results "
    "and its profiles.";

// Runs a command of the page's menu; other ids do nothing.
void RunMixPageCommand(HWND page, int command, MixPageKind kind);

// A mix whose dosage models have not run since the product changed is mixed again (CalcMultiMix),
// the working analysis given back afterwards; a recalculation already running is not re-entered.
void RefreshStaleMix();
