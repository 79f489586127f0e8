// The text sections of the multi-mix sources side by side, the text twins of the printed
// sources' chemistry and deposition reports: one section per group of up to seven sources, each
// headed by the numbered source names and today's date, one column per source under its weight.
#pragma once

// "CHEMISTRY OF WATER SOURCES MIXED": the selected cations, anions and parameters of each source,
// the pH-control chemicals and product one's stored dose.
void WriteMixSourceChemistry();

// "DEPOSITION INDICATORS OF SOURCE WATERS MIXED": the selected saturation levels, simple indices,
// total versus free ions and momentary excess of each source.
void WriteMixSourceIndicators();
