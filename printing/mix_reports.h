// The printed reports of the multi-source mix: the mixed water's indicators and chemistry, the
// chemistry and the deposition indicators of every source side by side (seven sources to a page),
// a source's own two pages, and the mix windows' batch. Each report follows the report frame:
// the caller sets PrintJobMode first.
#pragma once

// "MIXED WATER DEPOSITION POTENTIAL INDICATORS" of the MixResult: saturation beside excess,
// simple indices beside bound ions, then the operating conditions with the treatment
// recommendation beside them when dosages print. The treatment row shows the mixed water's own
// dose. DisplayedWater is as it was before the call.
void PrintMixIndicators();

// "CHEMISTRY OF WATER SOURCES MIXED": one column per source with its weight percent, the
// selected cations, anions and parameters, the pH-control chemicals and product one's dose from
// each source's stored outputs. One page per group of up to seven sources. Computes nothing.
void PrintMixChemistry();

// "DEPOSITION INDICATORS OF SOURCE WATERS MIXED" (saturation levels, simple indices) and
// "DEPOSITION INDICATORS OF WATERS MIXED" (total versus free ions, momentary excess) for every
// source, one pair per group of up to seven sources; a page whose sections are all deselected is
// not printed, and the job is still closed when the mode asks for it.
void PrintMixDeposition();

// "MIXED WATER CHEMISTRY" of the MixResult with every row and a fixed layout.
void PrintMixedWaterChemistry();

// A multi-mix source's printout: its chemistry page and its indicator summary in one job. A job
// that is already open is joined and left open; otherwise the printout is its own job.
void PrintMixSource();

// PRINT ALL of the mix windows: the mixed water's chemistry page and indicators, the sources'
// chemistry and, closing the job, their deposition indicators. Stops after a report that was
// cancelled. True when every report ran; PrintJobMode is 0 after the call, the abort flag is the
// caller's to clear.
bool PrintMixReportBatch();
