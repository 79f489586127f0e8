// The printed reports of the mixed water, a mix source's printout and the mix windows' batch.
//
// [SECTION] Drawing helpers
// [SECTION] Mixed water indicators
// [SECTION] Mixed water chemistry
// [SECTION] A source's printout and the batch
#include "printing/mix_reports.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "printing/chemistry_input_page.h"
#include "printing/indicator_rows.h"
#include "printing/indicator_summary_page.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "scenarios/multi_mix.h"
#include "state/display_config.h"
#include "state/displayed_water.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/markup_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// [SECTION] Drawing helpers --------------------------------------------------------------------

int LineY() {
    // The position follows lineCount, so drawing calls land on one line until AdvancePrintLine is
    // called; a y value kept across that call would be stale.
    return PageLayoutState.lineCount * PageLayoutState.lineHeight;
}

void Label(HDC dc, int column, const std::string& text) {
    DrawMarkupText(dc, ColumnX(column), LineY(), text.c_str(), static_cast<int>(text.size()));
}

// The column is the right edge: the text is measured first and drawn that much further left. The
// measure depends on the font selected in dc, so select the font before calling. The cast keeps
// the low 16 bits of the measured width.
void RightAt(HDC dc, int column, const std::string& text) {
    const int width = static_cast<unsigned short>(
        MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size())));
    DrawMarkupText(dc, ColumnX(column) - width, LineY(), text.c_str(),
                   static_cast<int>(text.size()));
}

// Centres the title in the text width that the logo leaves free. With a left margin of 100, a logo
// of 200, a text width of 1000 and a title of 300, x is 100 + 200 + (1000 - 200 - 300) / 2 = 550.
// A title wider than the free space starts inside the logo's width.
void TitleBesideLogo(HDC dc, const char* title) {
    const PageLayoutStateRecord& p = PageLayoutState;
    const int length = static_cast<int>(std::strlen(title));
    const int width = MeasureMarkupText(dc, title, length);
    DrawMarkupText(dc, p.leftMargin + p.logoWidth + (p.textWidth - p.logoWidth - width) / 2,
                   LineY(), title, length);
}

// The report's title and the sources' head, then two lines down.
void MixPageHead(HDC dc, const char* title) {
    SelectObject(dc, ReportFontSet.body);
    TitleBesideLogo(dc, title);
    SelectObject(dc, ReportFontSet.normalOem);
    AdvancePrintLine();
    PrintReportHeader(dc, 0);
    AdvancePrintLine();
    AdvancePrintLine();
}

// [SECTION] Mixed water indicators -------------------------------------------------------------

bool Has(const std::vector<int>& list, int i) {
    return i < static_cast<int>(list.size());
}

// Draws on the current line without advancing, so two blocks can share a line and the caller moves
// down once. A row of -1 asks for the section's heading; second is an extra value column that the
// bound ions use, and the other sections pass 0.
void Row(int label, int value, int second, int section, int row) {
    PrintIndicatorRow(PageLayoutState.lineCount, label, value, second, section, row,
                      &MixResult.results, &MixResult.water, &MixResult.texts);
}

void SaturationAndExcess(const std::vector<int>& a, const std::vector<int>& b) {
    int aLabel = 2, aValue = 35, bLabel = 41, bValue = 77;
    // With one block deselected the other moves to the middle columns. With both empty, neither
    // heading prints and the block takes just the one line advanced below.
    if (a.empty() || b.empty())
        aLabel = bLabel = 21, aValue = bValue = 55;
    if (!a.empty())
        Row(aLabel, aValue, 0, IndicatorSection::Saturation, -1);
    if (!b.empty())
        Row(bLabel, bValue, 0, IndicatorSection::MomentaryExcess, -1);
    AdvancePrintLine();
    // Runs to the end of the longer list. With three rows in a and five in b, the first three
    // lines carry both blocks and the last two only the right one. The list entry a[i], not i
    // itself, names the row to print.
    for (int i = 0; Has(a, i) || Has(b, i); ++i) {
        if (Has(a, i))
            Row(aLabel, aValue, 0, IndicatorSection::Saturation, a[i]);
        if (Has(b, i))
            Row(bLabel, bValue, 0, IndicatorSection::MomentaryExcess, b[i]);
        AdvancePrintLine();
    }
}

void IndicesAndBoundIons(const std::vector<int>& c, const std::vector<int>& d) {
    AdvancePrintLine();
    int cLabel = 2, cValue = 35, dLabel = 41, dTotal = 67, dFree = 77;
    int dHeadLabel = 41, dHeadTotal = 67, dHeadFree = 77;
    // Bound ions need two value columns, so alone they get their own centred set, with rows
    // indented two columns from the heading (23 against 21). Beside the indices, heading and rows
    // share 41, 67 and 77.
    if (d.empty()) {
        cLabel = 21, cValue = 55;
    } else if (c.empty()) {
        dHeadLabel = 21, dHeadTotal = 43, dHeadFree = 54;
        dLabel = 23, dTotal = 42, dFree = 52;
    }
    if (!c.empty())
        Row(cLabel, cValue, 0, IndicatorSection::SimpleIndices, -1);
    if (!d.empty())
        Row(dHeadLabel, dHeadTotal, dHeadFree, IndicatorSection::BoundIons, -1);
    AdvancePrintLine();
    for (int i = 0; Has(c, i) || Has(d, i); ++i) {
        if (Has(c, i))
            Row(cLabel, cValue, 0, IndicatorSection::SimpleIndices, c[i]);
        if (Has(d, i))
            Row(dLabel, dTotal, dFree, IndicatorSection::BoundIons, d[i]);
        AdvancePrintLine();
    }
}

// The treatment recommendation stands beside the operating conditions while dosages are on and
// either the "Corrosion Rate" entry (20) of the chemistry selection is 0, or the "Dosage" entry
// (19) is 0 and the working product is a dosage model (model class below 2).
bool TreatmentPrinted() {
    // A zero entry means the item prints. With flags[20] at 1 and flags[19] at 0, a working
    // product of class 1 gives true and one of class 2 gives false; with no product selected the
    // flags do not matter.
    const std::int32_t* flags = DisplayConfig.ChemistryPrintFlags;
    const bool dosageModel = ModelClassOf(WorkingProduct.record) < 2;
    return AnyProductSelected && (flags[20] == 0 || (flags[19] == 0 && dosageModel));
}

// The operating conditions, with the treatment recommendation beside them when it prints.
void TreatmentAndConditions() {
    const int conditions = IndicatorSection::OperatingConditions;
    if (TreatmentPrinted()) {
        Row(2, 30, 0, IndicatorSection::CorrosionAndTreatment, -1);
        Row(41, 77, 0, conditions, -1);
        AdvancePrintLine();
        Row(2, 30, 0, IndicatorSection::CorrosionAndTreatment, 1);
        Row(43, 77, 0, conditions, 0);
        AdvancePrintLine();
        Row(43, 77, 0, conditions, 1);
        AdvancePrintLine();
        return;
    }
    // Without the treatment block the conditions are centred. The value column still depends on
    // the product: 51 when one is selected but its treatment is deselected, 56 with none.
    const int value = AnyProductSelected ? 51 : 56;
    Row(30, value, 0, conditions, -1);
    AdvancePrintLine();
    Row(21, value, 0, conditions, 0);
    AdvancePrintLine();
    Row(21, value, 0, conditions, 1);
    AdvancePrintLine();
}

// [SECTION] Mixed water chemistry --------------------------------------------------------------

const char* const kCaCO3 = " (as CaCO_3)";
// The literal is split because a hex escape takes in each hex digit after it: written as one
// piece, the F of Fr would become part of the escape.
const char* const kFr = " (\xB0"
                        "Fr)";
const char* const kGer = " (\xB0"
                         "Ger)";

// One line of the fixed layout. The captions stand in the order of the unit field's choice
// numbers, so inserting or moving one changes the unit named for the choices after it.
struct FixedRow {
    const char* label;
    int unitField; // -1: no caption by a unit field
    std::vector<const char*> captions;
    int slot; // IonSlot; -1 leaves the line empty
};

std::string RowLabel(const FixedRow& row) {
    std::string label = row.label;
    if (row.unitField >= 0) {
        // A choice outside the captions leaves the bare name. Choice 2 gives (as NaCl) for sodium
        // but the Fr caption for calcium, because the caption lists differ in length and order.
        const int c = UnitSettings.choices[row.unitField];
        if (c >= 0 && c < static_cast<int>(row.captions.size()))
            label += row.captions[c];
    }
    return label;
}

// Barium, strontium and lithium keep their lines; the analysis holds none of them.
const std::vector<FixedRow>& FixedCations() {
    // Built once, on the first call, and shared. A row's position is its printed line and pairs it
    // with the anion at the same index, so the empty entries have to stay to keep the pairs.
    static const std::vector<FixedRow> rows = {
        {"  Calcium", UnitField::Calcium, {" (as Ca)", kCaCO3, kFr, kGer}, IonSlot::Calcium},
        {"  Magnesium", UnitField::Magnesium, {" (as Mg)", kCaCO3, kFr, kGer}, IonSlot::Magnesium},
        {"", -1, {}, -1},
        {"", -1, {}, -1},
        {"  Sodium",
         UnitField::Sodium,
         {" (as Na)", kCaCO3, " (as NaCl)", kFr, kGer},
         IonSlot::Sodium},
        {"  Potassium", UnitField::Potassium, {" (as K)", kCaCO3, kFr, kGer}, IonSlot::Potassium},
        {"", -1, {}, -1},
        {"  Iron",
         UnitField::Iron,
         {" (as Fe)", kCaCO3, " (as Fe_2O_3)", kFr, kGer},
         IonSlot::Iron},
        {"  Ammonia",
         UnitField::Ammonia,
         {" (as NH_3)", kCaCO3, " (as N)", kFr, kGer},
         IonSlot::Ammonia},
        {"  Aluminum",
         UnitField::Aluminium,
         {" (as Al)", kCaCO3, " (as Al_2O_3)", kFr, kGer},
         IonSlot::Aluminium},
        {"  Boron",
         UnitField::Boron,
         {" (as B)", kCaCO3, " (as B_2O_5)", kFr, kGer},
         IonSlot::Boron},
    };
    return rows;
}

// The carbonate rows name the species or the alkalinity form, each with its caption.
std::vector<FixedRow> FixedAnions() {
    // Built anew on each call because the labels follow the current alkalinity form. Forms 2 and 3
    // name the species; the others name acidity and the two alkalinities.
    const bool species = UnitSettings.alkalinityForm == 2 || UnitSettings.alkalinityForm == 3;
    static const char* const forms[] = {"", kCaCO3, "", "", " (ml N/30)", " (epm)", kFr, kGer};
    const char* form = UnitSettings.alkalinityForm >= 0 && UnitSettings.alkalinityForm < 8
                           ? forms[UnitSettings.alkalinityForm]
                           : "";
    auto carbonate = [&](const char* speciesLabel, const char* speciesCaption,
                         const char* formLabel, int slot) {
        // The slot is the same for both wordings, so the form changes the label and not the value.
        // A unit field of -1 with one caption tells FixedLabel to append it without looking up a
        // unit choice.
        return FixedRow{
            species ? speciesLabel : formLabel, -1, {species ? speciesCaption : form}, slot};
    };
    return {
        {"  Chloride",
         UnitField::Chloride,
         {" (as Cl)", kCaCO3, " (as NaCl)", kFr, kGer},
         IonSlot::Chloride},
        {"  Sulfate", UnitField::Sulfate, {" (as SO_4)", kCaCO3, kFr, kGer}, IonSlot::Sulfate},
        carbonate("  Dissolved CO2", " (as CO2)", "  Acidity", IonSlot::DissolvedCarbonicAcid),
        carbonate("  Bicarbonate", " (as HCO_3)", "  \"M\" Alkalinity", IonSlot::MAlkalinity),
        carbonate("  Carbonate", " (as CO_3)", "  \"P\" Alkalinity", IonSlot::PAlkalinity),
        {"  Silica",
         UnitField::Silica,
         {" (as SiO_2)", kCaCO3, " (as Si)", kFr, kGer},
         IonSlot::Silica},
        {"  Phosphate",
         UnitField::Orthophosphate,
         {" (as PO_4)", kCaCO3, " (as P2O5)", kFr, kGer},
         IonSlot::Orthophosphate},
        {"  H2S ",
         UnitField::Sulfide,
         {" (as H2S)", kCaCO3, " (as S)", kFr, kGer},
         IonSlot::HydrogenSulfide},
        {"  Fluoride", UnitField::Fluoride, {" (as F)", kCaCO3, kFr, kGer}, IonSlot::Fluoride},
        {"  Nitrate", UnitField::Nitrate, {" (as NO_3)", kCaCO3, kFr, kGer}, IonSlot::Nitrate},
    };
}

std::string FixedLabel(const FixedRow& row) {
    if (row.unitField < 0 && !row.captions.empty())
        return std::string(row.label) + row.captions[0];
    return RowLabel(row);
}

void FixedRowAt(HDC dc, const FixedRow& row, int labelColumn, int valueColumn) {
    if (row.slot < 0)
        return;
    Label(dc, labelColumn, FixedLabel(row));
    RightAt(dc, valueColumn, Value7(MixResult.water.values[row.slot]));
}

void MixedParameters(HDC dc) {
    static const char* const units[] = {" (\xF8"
                                        "F) ",
                                        " (\xF8"
                                        "C) ",
                                        " (\xF8"
                                        "K) "};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    const float* v = MixResult.water.values;
    const ResultVector& r = MixResult.results;
    // pH, temperature, density and pressure (not held: empty lines), T.D.S., conductivity.
    struct Line {
        std::string label;
        bool shown;
        float value;
    };
    // A line with shown false draws nothing but still takes its place on the page. T.D.S. and
    // conductivity come from the results, pH and temperature from the analysis.
    const Line lines[6] = {
        {"  pH", true, v[IonSlot::Ph]},
        {std::string("  Temperature") + (unit >= 0 && unit < 3 ? units[unit] : ""), true,
         v[IonSlot::Temperature]},
        {"", false, 0.0f},
        {"", false, 0.0f},
        {"  Calculated T.D.S.", true, r[ResultSlot::TotalDissolvedSolids]},
        {"  Molar Conductivity", true, r[ResultSlot::Conductivity]},
    };
    for (int i = 0; i < 6; ++i) {
        if (lines[i].shown) {
            Label(dc, 2, lines[i].label);
            RightAt(dc, 33, Value7(lines[i].value));
        }
        if (i == 0) {
            const char* comments = WorkingSampleTexts.line[4];
            const std::string text(comments, strnlen(comments, sizeof WorkingSampleTexts.line[4]));
            if (!text.empty())
                Label(dc, 42, text);
        }
        AdvancePrintLine();
    }
}

} // namespace

void PrintMixIndicators() {
    const std::vector<int> a = SelectedIndicatorRows(kIndicatorSaturationRows);
    const std::vector<int> b = SelectedIndicatorRows(kIndicatorExcessRows);
    const std::vector<int> c = SelectedIndicatorRows(kIndicatorIndexRows);
    const std::vector<int> d = SelectedIndicatorRows(kIndicatorBoundIonRows);

    HDC dc = BeginReport();
    if (!dc) {
        EndReport();
        return;
    }
    // The treatment row shows the mixed water's own doses, the time row the time its page shows
    // (not the current one, which the last water opened set); both are put back after.
    const DisplayedWaterRecord savedDisplayed = DisplayedWater;
    // Braces fill the record by field position, so the outputs' order 0, 2, 1, 3 is what places
    // each value in its field; sorting them would swap two values.
    DisplayedWater = {&MixResult.water,           &MixResult.results,
                      MixResult.outputs[0].value, MixResult.outputs[2].value,
                      MixResult.outputs[1].value, MixResult.outputs[3].value};
    const float savedTime = SystemSpec.ResidenceTime;
    SystemSpec.ResidenceTime = MixedWaterResidenceTime();

    MixPageHead(dc, "MIXED WATER DEPOSITION POTENTIAL INDICATORS");
    SaturationAndExcess(a, b);
    if (!c.empty() || !d.empty())
        IndicesAndBoundIons(c, d);
    AdvancePrintLine();
    TreatmentAndConditions();

    EndReportPage(dc);
    // No return stands between the save and these lines; a new early exit above would have to
    // restore both globals too.
    DisplayedWater = savedDisplayed;
    SystemSpec.ResidenceTime = savedTime;
    EndReport();
}

void PrintMixedWaterChemistry() {
    HDC dc = BeginReport();
    if (!dc) {
        EndReport();
        return;
    }
    MixPageHead(dc, "MIXED WATER CHEMISTRY");

    SelectObject(dc, ReportFontSet.body);
    Label(dc, 2, "CATIONS");
    Label(dc, 40, "ANIONS");
    SelectObject(dc, ReportFontSet.normalOem);
    AdvancePrintLine();
    const std::vector<FixedRow>& cations = FixedCations();
    const std::vector<FixedRow> anions = FixedAnions();
    // The cations set the line count: eleven lines against ten anions, so the last cation line has
    // nothing beside it. An anion list longer than the cations would lose its tail.
    for (std::size_t k = 0; k < cations.size(); ++k) {
        FixedRowAt(dc, cations[k], 2, 33);
        if (k < anions.size())
            FixedRowAt(dc, anions[k], 40, 78);
        AdvancePrintLine();
    }

    AdvancePrintLine();
    SelectObject(dc, ReportFontSet.body);
    Label(dc, 2, "PARAMETERS");
    Label(dc, 40, "COMMENTS");
    SelectObject(dc, ReportFontSet.normalOem);
    AdvancePrintLine();
    MixedParameters(dc);
    AdvancePrintLine();
    AdvancePrintLine();
    EndReportPage(dc);
    EndReport();
}

// [SECTION] A source's printout and the batch -------------------------------------------------

void PrintMixSource() {
    const int k = std::clamp<int>(MixSourceIndex, 0, MixSources - 1);
    // Read before the first page prints, because that print can open the job and the printout
    // would then look joined.
    const bool joined = PrintJobState.jobOpen != 0;
    const int mode = PrintJobMode;
    const std::int16_t reportWater = ReportWater;
    // Mode 0 leaves the job open for the indicator page to follow. That second page then uses 2 to
    // close the printout's own job, or 0 in a joined one.
    PrintJobMode = 0;
    PrintChemistryPage(5, &MixSourceStore.results[k], &MixSourceStore.waters[k],
                       &MixSourceStore.texts[k]);
    if (PrintJobState.abort == 0) {
        PrintJobMode = joined ? 0 : 2;
        // The chemistry page is handed its records, but the summary takes its water from
        // ReportWater, so the global is switched for that call and put back straight after.
        ReportWater = ReportWaterKind::MixSource;
        PrintIndicatorSummary();
        ReportWater = reportWater;
    }
    PrintJobMode = joined ? mode : 0;
    // A printout of its own that was cancelled leaves no abort behind for the next print.
    if (!joined)
        PrintJobState.abort = 0;
}

bool PrintMixReportBatch() {
    PrintJobMode = 0;
    PrintChemistryPage(4, &MixResult.results, &MixResult.water, &MixSourceStore.texts[0]);
    bool completed = PrintJobState.abort != 1;
    if (completed) {
        PrintJobMode = 0;
        PrintMixIndicators();
        completed = PrintJobState.abort != 1;
    }
    if (completed) {
        PrintMixChemistry();
        completed = PrintJobState.abort != 1;
    }
    if (completed) {
        // Only the last report carries mode 2, which keeps the four in one job. PrintMixDeposition
        // calls EndReport even if its sections are all deselected, so the job is closed in that
        // case as well.
        PrintJobMode = 2;
        PrintMixDeposition();
        completed = PrintJobState.abort != 1;
    }
    PrintJobMode = 0;
    return completed;
}
