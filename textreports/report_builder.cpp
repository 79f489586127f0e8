// The report builder.
#include "textreports/report_builder.h"

#include "engine/analysis.h"
#include "platform/kernel.h"
#include "state/displayed_water.h"
#include "state/mix_records.h"
#include "textreports/chemistry_input_text.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "textreports/indicator_summary_text.h"
#include "textreports/profile_text.h"
#include "textreports/report_buffer.h"
#include "textreports/rich_text.h"

#include <algorithm>

namespace {

// Type 10 needs a source water to report.
bool SourceWaterPresent() {
    return SourceEntered != 0;
}

} // namespace

int BuildReport(int type) {
    // Tested before the allocation, so this refusal leaves an earlier report in the buffer,
    // whereas a type refused by AllocReportBuffer has already lost it.
    if (type == ReportType::AllResults && !SourceWaterPresent())
        return -1;
    if (AllocReportBuffer(type) != 0)
        return -1;

    // The sections record the water they show; the pages keep showing theirs.
    const DisplayedWaterRecord displayed = DisplayedWater;
    ReportBuffer.documentOpen = 0;
    if (ReportBuffer.richText)
        WriteRtfPreamble();
    // Marks where the sections begin: after the preamble in rich text, at 0 in plain text.
    // ReportBufferEmpty compares against it.
    ReportBuffer.bodyStart = ReportBuffer.count;

    // Refused types do not get this far. A case with nothing to show breaks out and the build
    // still returns 0, so callers learn of an empty report from ReportBufferEmpty.
    switch (type) {
    case ReportType::Chemistry:
        WriteChemistryInput();
        break;
    case ReportType::Indicators:
        WriteIndicatorSummary();
        break;
    case ReportType::PhChemistry:
        // The first argument must match the table passed: 1 with PhProfile, 0 with TempProfile, 2
        // with BlendProfile. waters[0] points to the first of seven rows of 64 floats.
        WriteChemistryProfile(1, PhProfile.waters[0]);
        break;
    case ReportType::PhIndicators:
        WriteIndicatorProfile(1, PhProfile.results);
        break;
    case ReportType::TempChemistry:
        WriteChemistryProfile(0, TempProfile.waters[0]);
        break;
    case ReportType::TempIndicators:
        WriteIndicatorProfile(0, TempProfile.results);
        break;
    case ReportType::BlendResults: {
        // Water one and water two as their printed reports show them, then the blend.
        const std::int16_t reportWater = ReportWater;
        for (int slot : {WaterSlot::WaterOne, WaterSlot::WaterTwo}) {
            if (StoredWaters[slot].entered == 0)
                continue;
            // The input and indicator writers take their water from the global ReportWater, so it
            // has to be set before both calls and put back after the loop.
            ReportWater = static_cast<std::int16_t>(ReportWaterOfSlot(slot));
            WriteChemistryInput();
            WriteIndicatorSummary();
        }
        ReportWater = reportWater;
        if (ComputedFlags.blendTable == 1) {
            WriteChemistryProfile(2, BlendProfile.waters[0]);
            WriteIndicatorProfile(2, BlendProfile.results);
        }
        break;
    }
    case ReportType::MixResults: {
        // The mixed water, while a mix is computed, as its pages show it.
        if (MixResultPresent == 0)
            break;
        const std::int16_t reportWater = ReportWater;
        ReportWater = ReportWaterKind::MixedWater;
        WriteChemistryInput();
        WriteIndicatorSummary();
        ReportWater = reportWater;
        break;
    }
    case ReportType::BlendChemistryPage:
    case ReportType::BlendIndicatorsPage:
        // The blend page's own section of the blend's COPY ALL text.
        if (ComputedFlags.blendTable != 1)
            break;
        if (type == ReportType::BlendChemistryPage)
            WriteChemistryProfile(2, BlendProfile.waters[0]);
        else
            WriteIndicatorProfile(2, BlendProfile.results);
        break;
    case ReportType::MixedChemistryPage:
    case ReportType::MixedIndicatorsPage: {
        // The mixed water page's own section of the mix's COPY ALL text.
        if (MixResultPresent == 0)
            break;
        const std::int16_t reportWater = ReportWater;
        ReportWater = ReportWaterKind::MixedWater;
        if (type == ReportType::MixedChemistryPage)
            WriteChemistryInput();
        else
            WriteIndicatorSummary();
        ReportWater = reportWater;
        break;
    }
    case ReportType::MixSourcesChemistryPage:
        WriteMixSourceChemistry();
        break;
    case ReportType::MixSourcesIndicatorsPage:
        WriteMixSourceIndicators();
        break;
    case ReportType::AllResults:
        // Reports the water the caller has set in ReportWater, then up to four profile sections.
        // These can outgrow the three pages allocated at first; EnsureRoom then enlarges the
        // block.
        WriteChemistryInput();
        WriteIndicatorSummary();
        if (ComputedFlags.phProfile == 1) {
            WriteChemistryProfile(1, PhProfile.waters[0]);
            WriteIndicatorProfile(1, PhProfile.results);
        }
        if (ComputedFlags.tempProfile == 1) {
            WriteChemistryProfile(0, TempProfile.waters[0]);
            WriteIndicatorProfile(0, TempProfile.results);
        }
        break;
    default:
        break;
    }
    // Every case must reach this line by break; a return inside the switch would leave the pages
    // with the water of the last section written.
    DisplayedWater = displayed;

    // The NUL goes through ReportPutByte and is then taken off the count: after 100 bytes of text
    // it stands at index 100 and count is 100 again. The text thus ends for readers of C strings
    // while the counted length leaves the NUL out.
    ReportPutByte('\0');
    --ReportBuffer.count;
    return 0;
}

std::string ReportBufferText() {
    if (!ReportBuffer.text)
        return std::string();
    return std::string(ReportBuffer.text, static_cast<std::size_t>(ReportBuffer.count));
}

bool ReportBufferEmpty() {
    // FreeReportBuffer clears count but not bodyStart; "<=" rather than "==" makes a freed buffer
    // read as empty too.
    return ReportBuffer.count <= ReportBuffer.bodyStart;
}
