// The printed deposition potential indicators of the two-water blend: one value column per blend
// point under the saturation levels, simple indices, total versus free ions, chemical properties
// and, normally on a second page, the momentary excess.
#pragma once

// Prints the blend table's seven points as last computed, within the report frame (PrintJobMode
// decides whether it opens and ends the job). OperatingRangeFlag chooses the operating-range
// form (nonzero) or the mixed-water form (0). The indicator print selection chooses the rows: a
// section prints while any of the flags it tests is 0, and the momentary excess starts a second
// page while fewer than ten of the flags 0 to 46 are set.
void PrintBlendReport();
