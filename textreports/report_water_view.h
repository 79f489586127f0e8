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
    int water; // the ReportWater value the view was chosen for (0 for values outside 0..5)
};

// Chooses the water that ReportWater names and records it as the DisplayedWater. The source
// water is read into a copy of its own: the working analysis stays as it is. A ReportWater
// outside 0..5 shows the source water.
ReportWaterView SelectReportWater();
