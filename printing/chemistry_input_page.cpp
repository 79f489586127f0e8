/*
 * Prints one water's chemistry as a page of labelled values. An entry function picks a form and
 * hands over a callback that supplies the water; the shared page routine then filters the ions by
 * the print flags, begins the report, takes the water and draws titles, header, ion columns and
 * parameters. Each value row goes through one printer that turns a numeric row code into a label,
 * a unit qualifier and a value. Position is shared through PageLayoutState: rows are drawn at its
 * current line, and the page routine moves the line on, which lets two rows stand side by side.
 */
#include "printing/chemistry_input_page.h"

#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/mix_records.h"
#include "state/report_headers.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/target_feeds.h"
#include "textreports/report_water_view.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/markup_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kCaCO3 = " (as CaCO_3)";
// The literal is split because a hex escape takes in all hex digits that follow it: unsplit, the F
// of Fr would be read as part of \xB0.
const char* const kFr = " (\xB0"
                        "Fr)";
const char* const kGer = " (\xB0"
                         "Ger)";
const char* const kEpm = " (epm)";
const char* const kN30 = " (ml N/30)";

// One ion row that needs no special handling: the code selects it, the unit choice stored under
// unitField picks the qualifier, and slot is the index of its value in the analysis.
struct RowInfo {
    int code;
    const char* label;
    int unitField; // -1: no qualifier by a unit field
    // Indexed by the stored unit choice, so the order belongs to the row: choice 1 is CaCO_3 for
    // calcium but ZnO for zinc. Reordering a list would caption values with the wrong unit.
    std::vector<const char*> qualifiers;
    int slot;
};

// The captions of aluminium and boron follow the fields the units dialog stores them in.
const std::vector<RowInfo>& Rows() {
    // Built on the first call and kept. The order here does not affect the page, since rows are
    // found by code; the print order comes from the pair lists in PrintChemistry. Codes 23, 24 and
    // 31 are absent because PrintAnalysisRow handles them before it searches this table.
    static const std::vector<RowInfo> rows = {
        {1, "  Calcium", UnitField::Calcium, {" (as Ca)", kCaCO3, kFr, kGer}, 7},
        {2, "  Magnesium", UnitField::Magnesium, {" (as Mg)", kCaCO3, kFr, kGer}, 8},
        {3, "  Sodium", UnitField::Sodium, {" (as Na)", kCaCO3, " (as NaCl)", kFr, kGer}, 9},
        {4, "  Potassium", UnitField::Potassium, {" (as K)", kCaCO3, kFr, kGer}, 17},
        {5, "  Ammonia", UnitField::Ammonia, {" (as NH_3)", kCaCO3, " (as N)", kFr, kGer}, 10},
        {6,
         "  Aluminum",
         UnitField::Aluminium,
         {" (as Al)", kCaCO3, " (as Al_2O_3)", kFr, kGer},
         12},
        {7, "  Iron", UnitField::Iron, {" (as Fe)", kCaCO3, " (as Fe_2O_3)", kFr, kGer}, 11},
        {8, "  Boron", UnitField::Boron, {" (as B)", kCaCO3, " (as B_2O_5)", kFr, kGer}, 18},
        {9, "  Zinc", UnitField::Zinc, {" (as Zn)", " (as ZnO)", kCaCO3, kFr, kGer, kEpm}, 34},
        {10,
         "  Manganese",
         UnitField::Manganese,
         {" (as Mn)", " (as MnO)", kCaCO3, kFr, kGer, kEpm},
         35},
        {19,
         "  Pyrophosphate",
         UnitField::Pyrophosphate,
         {" (as PO_4)", kCaCO3, " (as P_2O_5)", " (as P)", kFr, kGer, kEpm},
         16},
        {21, "  Chloride", UnitField::Chloride, {" (as Cl)", kCaCO3, " (as NaCl)", kFr, kGer}, 2},
        {22, "  Sulfate", UnitField::Sulfate, {" (as SO_4)", kCaCO3, kFr, kGer}, 3},
        {25, "  Silica", UnitField::Silica, {" (as SiO_2)", kCaCO3, " (as Si)", kFr, kGer}, 4},
        {26,
         "  Phosphate",
         UnitField::Orthophosphate,
         {" (as PO_4)", kCaCO3, " (as P_2O_5)", " (as P)", kFr, kGer},
         5},
        {27, "  H2S ", UnitField::Sulfide, {" (as H_2S)", kCaCO3, " (as S)", kFr, kGer}, 19},
        {28, "  Fluoride", UnitField::Fluoride, {" (as F)", kCaCO3, kFr, kGer}, 6},
        {29, "  Nitrate", UnitField::Nitrate, {" (as NO_3)", kCaCO3, kFr, kGer}, 20},
        {30, "  Oxalic acid", UnitField::OxalateUnit, {" (as C_2O_4)", kCaCO3, " (as epm)"}, 27},
    };
    return rows;
}

// A choice outside the list gives an empty string, so the label prints without a qualifier: choice
// 4 on calcium's four entries yields just the name.
std::string Pick(const std::vector<const char*>& list, int choice) {
    return choice >= 0 && choice < static_cast<int>(list.size()) ? list[choice] : "";
}

// Qualifiers by alkalinity form 1..7 (index 0 unused).
std::string AlkalinityQualifier(const char* asSpecies) {
    // Forms 2 and 3 both give the species qualifier, matching SpeciesForm, which changes the row's
    // name for the same two forms.
    return Pick({"", kCaCO3, asSpecies, asSpecies, kN30, kEpm, kFr, kGer},
                UnitSettings.alkalinityForm);
}

// True when the alkalinity rows are named after the species, such as Bicarbonate, instead of after
// the titration, such as "M" Alkalinity.
bool SpeciesForm() {
    return UnitSettings.alkalinityForm == 2 || UnitSettings.alkalinityForm == 3;
}

// The feed of the water ReportWater names: a target's own, the mix's for the mixed water.
float TargetFeed(const float* feeds, float mixFeed) {
    if (ReportWater == ReportWaterKind::MixedWater)
        return mixFeed;
    // The target kinds index the feed array by their distance from AtPhTarget, so they must stay
    // consecutive and in the order of that array. A water that is neither mixed nor a target has a
    // feed of 0.
    return ReportWater >= ReportWaterKind::AtPhTarget &&
                   ReportWater <= ReportWaterKind::AtIndexTarget
               ? feeds[ReportWater - ReportWaterKind::AtPhTarget]
               : 0.0f;
}

int LineY() {
    // Derived from the line count on each call, so a label and a value drawn before the next line
    // advance share one height.
    return PageLayoutState.lineCount * PageLayoutState.lineHeight;
}

void DrawLabel(HDC dc, int column, const std::string& text) {
    DrawMarkupText(dc, ColumnX(column), LineY(), text.c_str(), static_cast<int>(text.size()));
}

// Right-aligned: the text ends at the column, which keeps the figures of a column lined up
// whatever their length.
void DrawValue(HDC dc, int column, const std::string& text) {
    // The cast keeps only the low 16 bits of the measurement as the width.
    int width = static_cast<unsigned short>(
        MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size())));
    DrawMarkupText(dc, ColumnX(column) - width, LineY(), text.c_str(),
                   static_cast<int>(text.size()));
}

// Centres the title in the space to the right of the logo, then moves to the next line. With a
// left margin of 100, a logo of 200, a text width of 2200 and a title of 400, x is 100 + 200 +
// (2200 - 200 - 400) / 2 = 1100, leaving 800 on either side.
void DrawCentredTitle(HDC dc, const char* title) {
    PageLayoutStateRecord& p = PageLayoutState;
    int length = static_cast<int>(std::strlen(title));
    int width = MeasureMarkupText(dc, title, length);
    DrawMarkupText(dc, p.leftMargin + p.logoWidth + (p.textWidth - p.logoWidth - width) / 2,
                   LineY(), title, length);
    AdvancePrintLine();
}

} // namespace

// Draws the label and value for one row code at the current line and does not advance, so the
// caller must do so once the line is complete. It draws on the print job's device context, so the
// report has to be begun first. The unnamed parameters, the line number and sample texts among
// them, have no effect.
void PrintAnalysisRow(int, int labelColumn, int valueColumn, int, int, int code,
                      const ResultVector* results, const WaterAnalysis* analysis,
                      const SampleTexts*) {
    HDC dc = PrintJobState.dialog.hDC;
    std::string label = " ";
    std::string value = " ";
    bool heading = code == 0 || code == 20 || code == 40;
    // Without an analysis the row still prints, with a value of 0.
    auto slotValue = [&](int slot) { return Value7(analysis ? analysis->values[slot] : 0.0f); };
    if (heading) {
        SelectObject(dc, ReportFontSet.body);
        label = code == 0 ? "CATIONS" : code == 20 ? "ANIONS" : "PARAMETERS";
    } else if (code == 23 || code == 24 || code == 323) {
        static const char* const species[] = {"  Bicarbonate", "  Carbonate", "  Dissolved CO2"};
        static const char* const forms[] = {"  \"M\" Alkalinity", "  \"P\" Alkalinity",
                                            "  Acidity"};
        static const char* const as[] = {" (as HCO_3)", " (as CO_3)", " (as CO2)"};
        // k selects the same entry in all three arrays. Code 24 reads the PAlkalinity slot in
        // either case, but prints as "Carbonate (as CO_3)" under form 2 and as "P" Alkalinity (as
        // CaCO_3) under form 1.
        int k = code == 23 ? 0 : code == 24 ? 1 : 2;
        label = std::string(SpeciesForm() ? species[k] : forms[k]) + AlkalinityQualifier(as[k]);
        value = slotValue(code == 23   ? IonSlot::MAlkalinity
                          : code == 24 ? IonSlot::PAlkalinity
                                       : IonSlot::DissolvedCarbonicAcid);
    } else if (code == 31) {
        label = "  Cyanide (as HCN)";
        // Cyanide comes from a global total, not from a slot of the analysis passed in.
        value = Value7(TotalCyanide);
    } else if (code == 41) {
        label = "  pH";
        value = slotValue(IonSlot::Ph);
    } else if (code == 42) {
        label = "  Temperature" + Pick({" (\xF8"
                                        "F) ",
                                        " (\xF8"
                                        "C) ",
                                        " (\xF8"
                                        "K) "},
                                       UnitSettings.choices[UnitField::Temperature]);
        value = slotValue(IonSlot::Temperature);
    } else if (code == 43 || code == 44) {
        label = code == 43 ? "  Calculated T.D.S." : "  Calculated Cond.";
        // The calculated figures come from the results vector, index 35 for T.D.S. and 32 for
        // conductivity, and read 0 when no results are passed.
        value = Value7(results ? (*results)[code == 43 ? 35 : 32] : 0.0f);
    } else if (code == 60) {
        // Acid is fed in modes 1 and 3, alkali in modes 2 and 3. In other modes label and value
        // keep their initial single blank, so the row shows nothing.
        if (PhControlMode == 1 || PhControlMode == 3) {
            label = AcidFeedName(UnitSettings.acidChoice);
            value = Value7(TargetFeed(TargetFeeds.acid, MixResult.acidFeed));
        }
    } else if (code == 61) {
        if (PhControlMode == 2 || PhControlMode == 3) {
            label = AlkaliFeedName(UnitSettings.alkaliChoice);
            value = Value7(TargetFeed(TargetFeeds.alkali, MixResult.alkaliFeed));
        }
    } else {
        label.clear();
        value.clear();
        // Both strings start empty here, so a code missing from the table draws nothing. Sodium,
        // code 3, with unit choice 2 becomes "Sodium (as NaCl)" with the value of slot 9.
        for (const RowInfo& row : Rows()) {
            if (row.code == code) {
                label = row.label + Pick(row.qualifiers, UnitSettings.choices[row.unitField]);
                value = slotValue(row.slot);
            }
        }
    }
    if (!label.empty())
        DrawLabel(dc, labelColumn, label);
    // Headings switch to the body font; the rows that follow rely on normalOem being selected
    // again.
    if (heading)
        SelectObject(dc, ReportFontSet.normalOem);
    if (!value.empty() && code != 0)
        DrawValue(dc, valueColumn, value);
}

namespace {

// The second title of the input report: the water ReportWater names, none for the source.
const char* InputSubtitle() {
    switch (ReportWater) {
    case ReportWaterKind::AtPhTarget:
        return "AT TARGET pH";
    case ReportWaterKind::AtDicTarget:
        return "AT TARGET D.I.C.";
    case ReportWaterKind::AtIndexTarget:
        // Any index kind other than 0 and 1 is titled as calcite saturation.
        return TargetSettings.IndexKind == 0   ? "AT TARGET L.S.I."
               : TargetSettings.IndexKind == 1 ? "AT TARGET R.S.I."
                                               : "AT TARGET CALCITE SATURATION";
    case ReportWaterKind::WaterOne:
        return "WATER CHEMISTRY ONE INPUT";
    case ReportWaterKind::WaterTwo:
        return "WATER CHEMISTRY TWO INPUT";
    case ReportWaterKind::MixedWater:
        return "MIXED WATER";
    case ReportWaterKind::MixSource:
        return "SOURCE WATER FOR MIXING";
    default:
        return nullptr;
    }
}

// The two forms of a water's chemistry page. The input form is the water chemistry input report
// of the water ReportWater names: its second title names that water, the parameters stand beside
// the comments, and the acid and alkali feeds follow. The stored form is the chemistry page of
// water one, water two, the mixed water or a mix source: one title, the parameters alone.
struct ChemistryForm {
    bool input;
    const char* title;
    bool mixHeader; // the mix's sources and today's date instead of the water's header
};

// The water a page prints, taken once the report has begun.
struct ChemistryWater {
    // Analysis, results and header are held by value, so the page prints from its own copy. Only
    // rowTexts is a pointer; it may be null and must stay valid until the page is done.
    WaterAnalysis analysis;
    ResultVector results;
    const SampleTexts* rowTexts; // passed on to the row printer
    WaterHeader header;
};

// Runs the whole page for either form. takeWater is called once, and only if the report could be
// begun.
template <class TakeWater> void PrintChemistry(const ChemistryForm& form, TakeWater takeWater) {
    // Each pair is a print flag index and a row code, listed in print order: {31, 10} prints
    // manganese, code 10, while flag 31 is 0.
    static const int inputCations[][2] = {{0, 1}, {1, 2},   {2, 3}, {3, 4},  {4, 5},
                                          {6, 7}, {31, 10}, {5, 6}, {29, 9}, {7, 8}};
    static const int inputAnions[][2] = {{8, 21},  {9, 22},  {11, 23}, {12, 24}, {27, 30}, {28, 31},
                                         {15, 26}, {30, 19}, {13, 25}, {16, 29}, {17, 28}};
    static const int storedCations[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4},  {4, 5},
                                           {5, 6}, {6, 7}, {7, 8}, {29, 9}, {31, 10}};
    // The stored form lists H2S (code 27) where the input form lists pyrophosphate (code 19).
    static const int storedAnions[][2] = {{8, 21},  {9, 22},  {11, 23}, {12, 24},
                                          {13, 25}, {15, 26}, {14, 27}, {17, 28},
                                          {16, 29}, {27, 30}, {28, 31}};
    std::vector<int> cations, anions;
    // The conditional yields an array only while both lists have the same length, here ten cations
    // and below eleven anions. Adding a pair to one list alone turns the result into a pointer,
    // and the loop no longer compiles.
    for (const auto& f : form.input ? inputCations : storedCations)
        if (DisplayConfig.ChemistryPrintFlags[f[0]] == 0)
            cations.push_back(f[1]);
    for (const auto& f : form.input ? inputAnions : storedAnions)
        if (DisplayConfig.ChemistryPrintFlags[f[0]] == 0)
            anions.push_back(f[1]);

    HDC dc = BeginReport(ReportPageSize::Printable);
    // EndReport is called even when the report could not be begun, as on the normal path.
    if (!dc) {
        EndReport();
        return;
    }
    const ChemistryWater water = takeWater();
    const ResultVector* results = &water.results;
    const WaterAnalysis* analysis = &water.analysis;
    const SampleTexts* rowTexts = water.rowTexts;
    const WaterHeader& header = water.header;
    SelectObject(dc, ReportFontSet.body);
    DrawCentredTitle(dc, form.title);
    if (const char* subtitle = form.input ? InputSubtitle() : nullptr)
        DrawCentredTitle(dc, subtitle);
    SelectObject(dc, ReportFontSet.normalOem);
    if (form.mixHeader)
        PrintReportHeader(dc, WaterSlot::Mixed);
    else
        PrintHeaderBlock(dc, header);
    AdvancePrintLine();
    AdvancePrintLine();

    int cationLabel = 2, cationValue = form.input ? 35 : 33;
    int anionLabel = 40, anionValue = form.input ? 75 : 78;
    // With one side empty, the other moves to a single block in the middle, columns 21 to 55. With
    // both empty, no heading and no ion row is drawn.
    if (cations.empty() || anions.empty()) {
        cationLabel = anionLabel = 21;
        cationValue = anionValue = 55;
    }
    int line = PageLayoutState.lineCount;
    if (!cations.empty())
        PrintAnalysisRow(line, cationLabel, cationValue, 0, 0, 0, results, analysis, rowTexts);
    if (!anions.empty())
        PrintAnalysisRow(line, anionLabel, anionValue, 0, 0, 20, results, analysis, rowTexts);
    AdvancePrintLine();
    // The longer list sets the number of lines and the shorter leaves its side blank: ten cations
    // and eleven anions take eleven lines, the last with an anion only.
    const std::size_t rows = std::max(cations.size(), anions.size());
    for (std::size_t i = 0; i < rows; ++i) {
        line = PageLayoutState.lineCount;
        if (i < cations.size())
            PrintAnalysisRow(line, cationLabel, cationValue, 0, 0, cations[i], results, analysis,
                             rowTexts);
        if (i < anions.size())
            PrintAnalysisRow(line, anionLabel, anionValue, 0, 0, anions[i], results, analysis,
                             rowTexts);
        AdvancePrintLine();
    }

    AdvancePrintLine();
    if (!form.input)
        AdvancePrintLine();
    SelectObject(dc, ReportFontSet.body);
    DrawLabel(dc, form.input ? 2 : 33, "PARAMETERS");
    if (form.input)
        DrawLabel(dc, 40, "COMMENTS");
    SelectObject(dc, ReportFontSet.normalOem);
    AdvancePrintLine();
    const int parameterLabel = form.input ? 2 : 21, parameterValue = form.input ? 35 : 55;
    // These four rows print regardless of the print flags.
    for (int code : {41, 42, 43, 44}) {
        PrintAnalysisRow(PageLayoutState.lineCount, parameterLabel, parameterValue, 0, 0, code,
                         results, analysis, rowTexts);
        // The comment text shares the pH line, the first one below the COMMENTS heading.
        if (form.input && code == 41) {
            const char* comments = header.texts.line[4];
            // The length is bounded by the field's size, so a text that fills the field without a
            // terminating null is not read past its end.
            std::string text(comments, strnlen(comments, sizeof header.texts.line[4]));
            if (!text.empty())
                DrawLabel(dc, 42, text);
        }
        AdvancePrintLine();
    }
    if (form.input) {
        for (int code : {60, 61}) {
            // The same mode test as in PrintAnalysisRow; the two must agree, or a feed row would
            // come out blank or be left out.
            bool shown = code == 60 ? (PhControlMode == 1 || PhControlMode == 3)
                                    : (PhControlMode == 2 || PhControlMode == 3);
            if (!shown)
                continue;
            // Advancing before the row leaves one blank line ahead of the first feed, because the
            // parameter loop already ended on a fresh line. For a second feed it only steps off
            // the first feed's line, so the two stand together.
            AdvancePrintLine();
            PrintAnalysisRow(PageLayoutState.lineCount, 2, 35, 0, 0, code, results, analysis,
                             rowTexts);
        }
        AdvancePrintLine();
        AdvancePrintLine();
    }
    EndReportPage(dc);
    EndReport();
}

} // namespace

void PrintChemistryInput() {
    PrintChemistry({true, "WATER CHEMISTRY INPUT", false}, [] {
        // The header is built from the view's identity, which has its own analysis and texts,
        // while the printed values come from the view's analysis and results. The null row texts
        // are harmless because the row printer ignores them.
        const ReportWaterView view = SelectReportWater();
        return ChemistryWater{*view.analysis, *view.results, nullptr,
                              HeaderOf(*view.identity.analysis, *view.identity.texts)};
    });
}

void PrintChemistryPage(std::int16_t kind, const ResultVector* results,
                        const WaterAnalysis* analysis, const SampleTexts* sampleTexts) {
    const char* title = kind == WaterSlot::WaterOne    ? "WATER ONE CHEMISTRY INPUT"
                        : kind == WaterSlot::WaterTwo  ? "WATER TWO CHEMISTRY INPUT"
                        : kind == WaterSlot::Mixed     ? "MIXED WATER CHEMISTRY"
                        : kind == WaterSlot::MixSource ? "SOURCE WATER CHEMISTRY FOR MIXING"
                                                       : nullptr;
    // An unknown kind or a missing vector returns before a report is begun, so no page results.
    if (title == nullptr || results == nullptr || analysis == nullptr)
        return;
    // The callback may capture by reference because PrintChemistry runs it before returning. For
    // the mixed water the header built here goes unprinted, since mixHeader selects the mix's own
    // header.
    PrintChemistry({false, title, kind == WaterSlot::Mixed}, [&] {
        // Without texts of its own the water is identified by the working sample texts.
        return ChemistryWater{
            *analysis, *results, sampleTexts,
            HeaderOf(*analysis, sampleTexts != nullptr ? *sampleTexts : WorkingSampleTexts)};
    });
}
