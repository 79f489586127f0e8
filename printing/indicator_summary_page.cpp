/*
 * Prints the one-page deposition indicator summary of the water that ReportWater names.
 * PrintIndicatorSummary collects the selected rows, opens the report, puts the identity and
 * residence time of that water into the shared working records, prints and then restores them. The
 * section functions lay out pairs of sections side by side: both halves are drawn on the current
 * line through Row, and only then does the line advance. A section left without its partner moves
 * towards the middle of the page. PrintIndicatorRow does the drawing but never advances, so
 * spacing is decided here alone.
 */
#include "printing/indicator_summary_page.h"

#include "engine/scenario_inputs.h"
#include "printing/indicator_rows.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/displayed_water.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "textreports/report_water_view.h"
#include "ui/markup_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Borrowed pointers to the copies held by PrintIndicatorSummary; valid only while that call runs.
struct Water {
    const ResultVector* results;
    const WaterAnalysis* analysis;
};

// The second column matters only for bound ions; the other sections pass 0.
void Row(const Water& w, int label, int value, int second, int section, int row) {
    PrintIndicatorRow(PageLayoutState.lineCount, label, value, second, section, row, w.results,
                      w.analysis, &WorkingSampleTexts);
}

// Centres within the text area to the right of the logo. With a left margin of 100, a logo of 200,
// a text width of 1000 and a title of 300, the title starts at 100 + 200 + 500 / 2 = 550. The
// title is measured in the selected font, so that has to be set first.
void DrawCentredTitle(HDC dc, const char* title) {
    PageLayoutStateRecord& p = PageLayoutState;
    int length = static_cast<int>(std::strlen(title));
    int width = MeasureMarkupText(dc, title, length);
    DrawMarkupText(dc, p.leftMargin + p.logoWidth + (p.textWidth - p.logoWidth - width) / 2,
                   p.lineCount * p.lineHeight, title, length);
    AdvancePrintLine();
}

// The two title lines swap roles by kind of water. For a target, the first line is the general
// heading and the second names the target; for the others, the first names the water and the
// second is the general heading.
const char* FirstTitle() {
    switch (ReportWater) {
    case ReportWaterKind::AtPhTarget:
    case ReportWaterKind::AtDicTarget:
    case ReportWaterKind::AtIndexTarget:
        return "DEPOSITION POTENTIAL INDICATORS";
    case ReportWaterKind::WaterOne:
        return "WATER ONE";
    case ReportWaterKind::WaterTwo:
        return "WATER TWO";
    case ReportWaterKind::MixedWater:
        return "MIXED WATER";
    case ReportWaterKind::MixSource:
        return "SOURCE WATER FOR MIXING";
    default:
        return "RAW WATER";
    }
}

const char* SecondTitle() {
    switch (ReportWater) {
    case ReportWaterKind::AtPhTarget:
        return "AT TARGET pH";
    case ReportWaterKind::AtDicTarget:
        return "AT TARGET D.I.C.";
    case ReportWaterKind::AtIndexTarget:
        switch (TargetSettings.IndexKind) {
        case 0:
            return "AT TARGET L.S.I.";
        case 1:
            return "AT TARGET R.S.I.";
        case 2:
            return "AT TARGET CALCITE SATURATION";
        // An unlisted index kind gets a blank second title, and the line is still advanced, so
        // what follows keeps its place.
        default:
            return " ";
        }
    default:
        return "DEPOSITION POTENTIAL INDICATORS";
    }
}

// Lets two lists of different length be walked with one index; the shorter one just stops adding
// rows.
bool Has(const std::vector<int>& list, int i) {
    return i < static_cast<int>(list.size());
}

// With both lists present the sections use columns 2 to 35 and 41 to 77; one alone uses 21 to 55.
// The longer list sets the height: three saturation rows beside five excess rows take five lines
// below the heading. With both empty, only one line is advanced.
void SaturationAndExcess(const Water& w, const std::vector<int>& a, const std::vector<int>& b) {
    int aLabel = 2, aValue = 35, bLabel = 41, bValue = 77;
    if (a.empty() || b.empty())
        aLabel = bLabel = 21, aValue = bValue = 55;
    if (!a.empty())
        Row(w, aLabel, aValue, 0, IndicatorSection::Saturation, -1);
    if (!b.empty())
        Row(w, bLabel, bValue, 0, IndicatorSection::MomentaryExcess, -1);
    AdvancePrintLine();
    for (int i = 0; Has(a, i) || Has(b, i); ++i) {
        if (Has(a, i))
            Row(w, aLabel, aValue, 0, IndicatorSection::Saturation, a[i]);
        if (Has(b, i))
            Row(w, bLabel, bValue, 0, IndicatorSection::MomentaryExcess, b[i]);
        AdvancePrintLine();
    }
}

// Called only when at least one of the two lists has a row.
void IndicesAndBoundIons(const Water& w, const std::vector<int>& c, const std::vector<int>& d) {
    AdvancePrintLine();
    int cLabel = 2, cValue = 35, dLabel = 41, dTotal = 67, dFree = 77;
    int dHeadLabel = 41, dHeadTotal = 67, dHeadFree = 77;
    // Simple indices alone take the middle columns, as a lone section does in SaturationAndExcess.
    if (d.empty()) {
        cLabel = 21, cValue = 55;
    } else if (c.empty()) {
        // Bound ions alone: the free amounts get a column of their own beside the totals.
        dHeadLabel = 21, dHeadTotal = 43, dHeadFree = 54;
        dLabel = 23, dTotal = 42, dFree = 52;
    }
    if (!c.empty())
        Row(w, cLabel, cValue, 0, IndicatorSection::SimpleIndices, -1);
    // Heading and rows have separate columns because the row printer moves the heading two to the
    // left: for bound ions alone the heading starts at 19 and the labels at 23.
    if (!d.empty())
        Row(w, dHeadLabel, dHeadTotal, dHeadFree, IndicatorSection::BoundIons, -1);
    AdvancePrintLine();
    for (int i = 0; Has(c, i) || Has(d, i); ++i) {
        if (Has(c, i))
            Row(w, cLabel, cValue, 0, IndicatorSection::SimpleIndices, c[i]);
        if (Has(d, i))
            Row(w, dLabel, dTotal, dFree, IndicatorSection::BoundIons, d[i]);
        AdvancePrintLine();
    }
    AdvancePrintLine();
}

void PropertiesAndConditions(const Water& w, const std::vector<int>& e) {
    // Without chemical properties the operating conditions move to the middle and their two rows
    // are printed directly.
    if (e.empty()) {
        Row(w, 30, 56, 0, IndicatorSection::OperatingConditions, -1);
        AdvancePrintLine();
        Row(w, 21, 56, 0, IndicatorSection::OperatingConditions, 0);
        AdvancePrintLine();
        Row(w, 21, 56, 0, IndicatorSection::OperatingConditions, 1);
        AdvancePrintLine();
        return;
    }
    // The 0 is deliberate: this heading is drawn at the column given, while the one for operating
    // conditions is shifted from 41 to 39.
    Row(w, 0, 35, 0, IndicatorSection::ChemicalProperties, -1);
    Row(w, 41, 77, 0, IndicatorSection::OperatingConditions, -1);
    AdvancePrintLine();
    // Temperature and time print however few properties are selected.
    for (int i = 0; Has(e, i) || i < 2; ++i) {
        if (Has(e, i))
            Row(w, 2, 35, 0, IndicatorSection::ChemicalProperties, e[i]);
        // From the third line on this draws nothing, so six properties give six lines with
        // temperature and time beside the first two. With a single property the loop still runs
        // twice.
        Row(w, 41, 77, 0, IndicatorSection::OperatingConditions, i);
        AdvancePrintLine();
    }
    AdvancePrintLine();
}

// Entry 19 of the chemistry selection gates the treatment (dosage) rows, entry 20 the corrosion
// rows: the entries of the "Dosage" and "Corrosion Rate" boxes, as the copied text reads them.
// Taken the other way round, clearing "Dosage" would hide the corrosion rates and print the
// dosage the user left out.
void CorrosionAndTreatment(const Water& w) {
    // A block needs both something selected to show and a print flag of 0, since a non-zero flag
    // hides it.
    const bool rate = AnyMetalSelected && DisplayConfig.ChemistryPrintFlags[20] == 0;
    const bool dose = AnyProductSelected && DisplayConfig.ChemistryPrintFlags[19] == 0;
    const int section = IndicatorSection::CorrosionAndTreatment;
    // With both blocks, metallurgy rows 0 and 2 stand on the left and product rows 1 and 3 on the
    // right.
    if (rate && dose) {
        Row(w, 2, 35, 0, section, -2);
        Row(w, 41, 77, 0, section, -1);
        AdvancePrintLine();
        Row(w, 2, 35, 0, section, 0);
        Row(w, 41, 77, 0, section, 1);
        AdvancePrintLine();
        // The second line is taken if either side has a row; the side that is not shown draws
        // nothing, and its half stays blank.
        if (ModelOutputRowOf(2).shown || ModelOutputRowOf(3).shown) {
            Row(w, 2, 35, 0, section, 2);
            Row(w, 41, 77, 0, section, 3);
            AdvancePrintLine();
        }
        AdvancePrintLine();
    } else if (rate || dose) {
        // A single block uses the middle columns and one set of codes: -2, 0 and 2 for corrosion
        // rates, or -1, 1 and 3 for treatment.
        Row(w, 30, 56, 0, section, rate ? -2 : -1);
        AdvancePrintLine();
        Row(w, 30, 56, 0, section, rate ? 0 : 1);
        AdvancePrintLine();
        if (ModelOutputRowOf(rate ? 2 : 3).shown) {
            Row(w, 30, 56, 0, section, rate ? 2 : 3);
            AdvancePrintLine();
        }
    }
}

} // namespace

void PrintIndicatorSummary() {
    const std::vector<int> a = SelectedIndicatorRows(kIndicatorSaturationRows);
    const std::vector<int> b = SelectedIndicatorRows(kIndicatorExcessRows);
    const std::vector<int> c = SelectedIndicatorRows(kIndicatorIndexRows);
    const std::vector<int> d = SelectedIndicatorRows(kIndicatorBoundIonRows);
    const std::vector<int> e = SelectedIndicatorRows(kIndicatorPropertyRows);

    HDC dc = BeginReport(ReportPageSize::Printable);
    if (!dc) {
        // The report is closed even when no device context was obtained. This exit comes before
        // any shared record is changed, so nothing needs restoring.
        EndReport();
        return;
    }
    // The page prints the head, values and residence time of the water it shows; the working
    // copies are put back after.
    const WaterAnalysis savedAnalysis = WorkingAnalysis;
    const SampleTexts savedTexts = WorkingSampleTexts;
    const float savedTime = SystemSpec.ResidenceTime;
    // Saved ahead of SelectReportWater, so a change to the record during that call or the printing
    // is undone at the end.
    const DisplayedWaterRecord savedDisplayed = DisplayedWater;
    ReportWaterView view = SelectReportWater();
    // Values are copied before the working records are written below, so the page does not depend
    // on which record the view points to.
    const WaterAnalysis analysis = *view.analysis;
    const ResultVector results = *view.results;
    WorkingSampleTexts = *view.identity.texts;
    // Only the sample number, dates and time are taken over for the head; the ion values in
    // WorkingAnalysis stay as they were, and the rows read the copy above instead.
    WorkingAnalysis.sampleNumber = view.identity.analysis->sampleNumber;
    WorkingAnalysis.reportDate = view.identity.analysis->reportDate;
    WorkingAnalysis.sampleDate = view.identity.analysis->sampleDate;
    WorkingAnalysis.sampleTime = view.identity.analysis->sampleTime;
    // OperatingRow reads the residence time from SystemSpec, so the stored time of the water has
    // to be put there before printing. Kinds not listed here keep the current time. The mix source
    // index is clamped, so one outside the range reads the nearest end of the store.
    if (ReportWater == ReportWaterKind::WaterOne)
        SystemSpec.ResidenceTime = StoredWaters[WaterSlot::WaterOne].residenceTime;
    else if (ReportWater == ReportWaterKind::WaterTwo)
        SystemSpec.ResidenceTime = StoredWaters[WaterSlot::WaterTwo].residenceTime;
    else if (ReportWater == ReportWaterKind::MixSource)
        SystemSpec.ResidenceTime =
            MixSourceStore.residence[std::clamp<int>(MixSourceIndex, 0, MixSources - 1)][0];
    const Water water{&results, &analysis};

    SelectObject(dc, ReportFontSet.body);
    DrawCentredTitle(dc, FirstTitle());
    DrawCentredTitle(dc, SecondTitle());
    // The head and the rows are printed in this font, and DrawHeading returns to it after each
    // heading.
    SelectObject(dc, ReportFontSet.normalOem);
    PrintHeaderBlock(dc);
    AdvancePrintLine();
    AdvancePrintLine();

    // Called even when both lists are empty, so the line it advances is part of the spacing in
    // that case too.
    SaturationAndExcess(water, a, b);
    // Without a simple index and a bound ion the page ends here: no chemical property, operating
    // condition, corrosion rate or treatment follows, whatever their own selection.
    if (!c.empty() || !d.empty()) {
        IndicesAndBoundIons(water, c, d);
        PropertiesAndConditions(water, e);
        CorrosionAndTreatment(water);
    }

    EndReportPage(dc);
    // Every record changed above is put back here, on the only path that changes them. A new early
    // return between the saving and this point would need the same four assignments, or later
    // screens and reports would see the printed water's data.
    WorkingAnalysis = savedAnalysis;
    WorkingSampleTexts = savedTexts;
    SystemSpec.ResidenceTime = savedTime;
    DisplayedWater = savedDisplayed;
    EndReport();
}
