// The water a single-water report section shows, chosen by ReportWater: its analysis, results,
// product dosage and corrosion rate, and the sample identification the section's header shows.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"
#include "textreports/report_buffer.h"

struct ReportWaterView {
    WaterAnalysis* analysis;
    ResultVector* results;
    float productDose;
    float corrosionRate;
    ReportIdentity identity;
    int water; // the ReportWater value the view was chosen for (0 for any other value)
    float productTwoDose = 0.0f;
    float metalTwoRate = 0.0f;
};

// Chooses the water that ReportWater names and records it as the DisplayedWater. The source
// water is read into a copy of its own: the working analysis stays as it is. 7 shows the mixed
// water of the multi-mix, 8 the multi-mix source at MixSourceIndex; any other value outside 0..5
// shows the source water.
ReportWaterView SelectReportWater();

// One row of the corrosion-rate and treatment block of the indicator reports (row 0 the first
// metallurgy shown, 1 the first product, 2 metallurgy two beside metallurgy one, 3 product two
// beside product one). Each row names its slot's own record and carries that slot's value of the
// DisplayedWater, so a name never stands beside another slot's value. The target waters have one
// dose and one rate, those of the first slots: their second-slot rows stay empty, as on the page.
struct ModelOutputRow {
    bool shown;       // false: the row writes nothing
    bool metal;       // a corrosion rate (else a dosage)
    const char* name; // the slot record's name field (20 bytes, not always terminated)
    float value;
};
ModelOutputRow ModelOutputRowOf(int row);
