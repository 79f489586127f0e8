// The chemistry input section of the text reports and its row writer.
#include "textreports/chemistry_input_text.h"

#include "engine/units.h"
#include "state/display_config.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/target_feeds.h"
#include "textreports/report_buffer.h"
#include "textreports/report_water_view.h"
#include "ui/formatters.h"

#include <cstring>
#include <string>

namespace {

// A row of the analysis table: its label, the unit choice that picks its suffix (a UnitField,
// kAlkalinityUnit for the alkalinity form, kNoUnit for a fixed suffix), the suffixes by choice
// value, the IonSlot of its value (kCyanideValue for the total cyanide) and its print flag.
constexpr int kAlkalinityUnit = -1;
// Both unit markers are negative, so neither can be mistaken for an index into
// UnitSettings.choices. RowSuffix must test for them before it indexes.
constexpr int kNoUnit = -2;
// Has the same value as kAlkalinityUnit without a clash, because this one is compared with the
// slot field and the other with unitChoice.
constexpr int kCyanideValue = -1;

// One table entry drives a whole printed line. Code is the key used by the order lists and by
// WriteAnalysisRow, and it is unrelated to the entry's position in kRows.
struct AnalysisRow {
    int code;
    const char* label;
    int unitChoice;
    // Entries a row does not list are null, which prints the label without a suffix. The position
    // is the unit choice itself, so the order differs by row: choice 1 is CaCO3 for calcium but
    // ZnO for zinc.
    const char* suffixes[8];
    int slot;
    // Index into DisplayConfig.ChemistryPrintFlags, where zero means the row is printed.
    int printFlag;
};

// clang-format off
const AnalysisRow kRows[] = {
    {1, "  Calcium", 0, {" (as Ca)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Calcium, 0},
    {2, "  Magnesium", 1, {" (as Mg)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Magnesium, 1},
    {3, "  Sodium", 2, {" (as Na)", " (as CaCO3)", " (as NaCl)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Sodium, 2},
    {4, "  Potassium", 3, {" (as K)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Potassium, 3},
    {5, "  Ammonia", 5, {" (as NH3)", " (as CaCO3)", " (as N)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Ammonia, 4},
    {6, "  Aluminum", 7, {" (as Al)", " (as CaCO3)", " (as Al2O3)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Aluminium, 5},
    {7, "  Iron", 4, {" (as Fe)", " (as CaCO3)", " (as Fe2O3)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Iron, 6},
    {8, "  Boron", 8, {" (as B)", " (as CaCO3)", " (as B2O5)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Boron, 7},
    {9, "  Zinc", 24, {" (as Zn)", " (as ZnO)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)", " (epm)"}, IonSlot::Zinc, 29},
    {10, "  Manganese", 26, {" (as Mn)", " (as MnO)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)", " (epm)"}, IonSlot::Manganese, 31},
    {21, "  Chloride", 9, {" (as Cl)", " (as CaCO3)", " (as NaCl)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Chloride, 8},
    {22, "  Sulfate", 10, {" (as SO4)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Sulfate, 9},
    {23, nullptr, kAlkalinityUnit, {nullptr, " (as CaCO3)", " (as HCO3)", " (as HCO3)", " (ml N/30)", " (epm)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::MAlkalinity, 11},
    {24, nullptr, kAlkalinityUnit, {nullptr, " (as CaCO3)", " (as CO3)", " (as CO3)", " (ml N/30)", " (epm)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::PAlkalinity, 12},
    {25, "  Silica", 14, {" (as SiO2)", " (as CaCO3)", " (as Si)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Silica, 13},
    {26, "  Phosphate", 15, {" (as PO4)", " (as CaCO3)", " (as P2O5)", " (as P)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Orthophosphate, 15},
    {19, "  Pyrophosphate", 25, {"(as PO4)", "(CaCO3)", "(P2O5)", "(as P)", "(\xB0" "Fr)", "(\xB0" "Ger)", "(epm)"}, IonSlot::Pyrophosphate, 30},
    {28, "  Fluoride", 16, {" (as F)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Fluoride, 17},
    {29, "  Nitrate", 17, {" (as NO3)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)"}, IonSlot::Nitrate, 16},
    {30, "  Oxalic acid", 23, {" (as C2O4)", " (as CaCO3)", " (as epm)"}, IonSlot::Oxalate, 27},
    {31, "  Cyanide", kNoUnit, {" (as HCN)"}, kCyanideValue, 28},
};
// clang-format on

// The list orders of the two columns.
constexpr int kCationOrder[] = {1, 2, 3, 4, 5, 7, 10, 6, 9, 8};
// Each code in these two lists must have an entry in kRows, because BuildList uses the result of
// FindRow without a null check.
constexpr int kAnionOrder[] = {21, 22, 23, 24, 30, 31, 26, 19, 25, 29, 28};

// Returns null for a code without a table entry, which includes the heading codes 0 and 20.
const AnalysisRow* FindRow(int code) {
    for (const AnalysisRow& row : kRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

// Forms 2 and 3 are the ones whose suffixes read HCO3 and CO3, so the two alkalinity rows then
// take the names of those ions.
bool SpeciesForm() {
    return UnitSettings.alkalinityForm == 2 || UnitSettings.alkalinityForm == 3;
}

// Codes 23 and 24 have a null label in the table, so they must be caught here before the table's
// label is returned.
const char* RowLabel(const AnalysisRow& row) {
    if (row.code == 23)
        return SpeciesForm() ? "  Bicarbonate" : "  \"M\" Alkalinity";
    if (row.code == 24)
        return SpeciesForm() ? "  Carbonate" : "  \"P\" Alkalinity";
    return row.label;
}

// The alkalinity rows share one setting. With alkalinityForm 2, code 23 reads "  Bicarbonate (as
// HCO3)"; with 1 it reads "  "M" Alkalinity (as CaCO3)".
const char* RowSuffix(const AnalysisRow& row) {
    if (row.unitChoice == kNoUnit)
        return row.suffixes[0];
    const int choice = row.unitChoice == kAlkalinityUnit ? UnitSettings.alkalinityForm
                                                         : UnitSettings.choices[row.unitChoice];
    // The limit matches the size of the suffixes array; a choice outside it gives no suffix
    // instead of a read past the array.
    if (choice < 0 || choice >= 8)
        return nullptr;
    return row.suffixes[choice];
}

// Copies the codes whose print flag is zero, keeping their order, and returns how many. The list
// needs room for N codes; the callers' 16 places cover the 10 cations and 11 anions.
template <std::size_t N> int BuildList(const int (&order)[N], int* list) {
    int n = 0;
    for (int code : order)
        if (DisplayConfig.ChemistryPrintFlags[FindRow(code)->printFlag] == 0)
            list[n++] = code;
    return n;
}

const char* SectionTitle(int water) {
    switch (water) {
    case ReportWaterKind::AtPhTarget:
        return "WATER CHEMISTRY INPUT AT TARGET pH";
    case ReportWaterKind::AtDicTarget:
        return "WATER CHEMISTRY INPUT AT TARGET D.I.C.";
    case ReportWaterKind::AtIndexTarget:
        switch (TargetSettings.IndexKind) {
        case 0:
            return "WATER CHEMISTRY INPUT AT TARGET L.S.I.";
        case 1:
            return "WATER CHEMISTRY INPUT AT TARGET R.S.I.";
        case 2:
            return "WATER CHEMISTRY INPUT AT TARGET CALCITE SATURATION";
        default:
            return "WATER CHEMISTRY INPUT AT TARGET";
        }
    case ReportWaterKind::WaterOne:
        return "WATER ONE CHEMISTRY INPUT";
    case ReportWaterKind::WaterTwo:
        return "WATER TWO CHEMISTRY INPUT";
    case ReportWaterKind::MixedWater:
        return "MIXED WATER CHEMISTRY";
    case ReportWaterKind::MixSource:
        return "SOURCE WATER CHEMISTRY FOR MIXING";
    default:
        return "WATER CHEMISTRY INPUT";
    }
}

// A value right-aligned so that it ends just before column 37.
void WriteValueBefore37(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    // The start column depends on the text length: a text of 7 characters starts at column 30, one
    // of 4 at column 33.
    WriteAtColumn(37 - static_cast<int>(std::strlen(text)), text);
}

void WriteParameterLine(const char* label, float value) {
    WriteAtColumn(2, label);
    WriteValueBefore37(value);
}

void WriteParameters(const ReportWaterView& view) {
    const WaterAnalysis& a = *view.analysis;
    const ResultVector& r = *view.results;
    ReportNewLine();
    WriteAtColumn(2, "PARAMETERS");
    WriteAtColumn(41, "COMMENTS");
    ReportNewLine();

    WriteParameterLine("  pH", a.values[IonSlot::Ph]);
    // Room for 22 characters and the terminator. The length is capped at 22, so a longer comment
    // line is cut, and the terminator is added by hand because memcpy copies none.
    char comments[23];
    const char* field = view.identity.texts->line[4];
    std::size_t n = strnlen(field, 22);
    std::memcpy(comments, field, n);
    comments[n] = '\0';
    if (comments[0] != '\0')
        WriteUserTextAtColumn(44, comments);
    ReportNewLine();

    std::string temperature = "  Temperature";
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        // The literal is split because a hex escape takes in every hex digit that follows: F, like
        // C below, would become part of the character code. The space before K ends the escape by
        // itself.
        temperature += " (\xB0"
                       "F)";
        break;
    case 1:
        temperature += " (\xB0"
                       "C)";
        break;
    case 2:
        temperature += " (\xB0 K)";
        break;
    default:
        break;
    }
    WriteParameterLine(temperature.c_str(), a.values[IonSlot::Temperature]);
    ReportNewLine();
    WriteParameterLine("  Calculated T.D.S.", r[ResultSlot::TotalDissolvedSolids]);
    ReportNewLine();
    WriteParameterLine("  Calculated Cond.", r[ResultSlot::Conductivity]);
    ReportNewLine();
}

// The acid and alkali lines; the closing frame's first line end ends the last of them.
void WritePhControl(int water) {
    // The range test relies on the target kinds having consecutive values, and water - 1 below
    // turns the kind into the index of its feed.
    const bool target =
        water >= ReportWaterKind::AtPhTarget && water <= ReportWaterKind::AtIndexTarget;
    // The mixed water was dosed to the pH-control target by the mix itself.
    const bool mixed = water == ReportWaterKind::MixedWater;
    // A water that is neither a target nor the mix gets a feed of zero; its line is still printed
    // when the mode asks for it.
    const float acidFeed = target ? TargetFeeds.acid[water - 1] : mixed ? MixResult.acidFeed : 0.0f;
    const float alkaliFeed = target  ? TargetFeeds.alkali[water - 1]
                             : mixed ? MixResult.alkaliFeed
                                     : 0.0f;
    // Mode 1 prints the acid line, 2 the alkali line and 3 both, acid first. Other modes print
    // neither.
    if (PhControlMode == 1 || PhControlMode == 3) {
        // The line end comes before the text, so the line stays open for whatever follows.
        ReportNewLine();
        WriteAtColumn(4, AcidFeedName(UnitSettings.acidChoice));
        WriteValueBefore37(acidFeed);
    }
    if (PhControlMode == 2 || PhControlMode == 3) {
        ReportNewLine();
        WriteAtColumn(4, AlkaliFeedName(UnitSettings.alkaliChoice));
        WriteValueBefore37(alkaliFeed);
    }
}

} // namespace

// Codes 0 and 20 write only a column heading, and a code without a table entry writes nothing. No
// line end is written, so that a cation and an anion can share a line.
void WriteAnalysisRow(int labelColumn, int valueColumn, int code, const ResultVector& results,
                      const WaterAnalysis& analysis) {
    (void)results;
    if (code == 0) {
        WriteAtColumn(labelColumn, "CATIONS");
        return;
    }
    if (code == 20) {
        WriteAtColumn(labelColumn, "ANIONS");
        return;
    }
    const AnalysisRow* row = FindRow(code);
    if (!row)
        return;
    std::string label = RowLabel(*row);
    if (const char* suffix = RowSuffix(*row))
        label += suffix;
    // The cyanide marker is -1 and must be caught before it is used as an index into the analysis
    // values.
    const float value = row->slot == kCyanideValue ? TotalCyanide : analysis.values[row->slot];
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    WriteAtColumn(labelColumn, label.c_str());
    WriteAtColumn(valueColumn, text);
}

// Filters both lists first, since the column layout depends on whether either is empty, then
// writes the heading, the table, the parameters and the pH control lines. SelectReportWater's one
// view supplies the title, the values and the feeds, so they all describe the same water.
void WriteChemistryInput() {
    int cations[16];
    int anions[16];
    const int cationCount = BuildList(kCationOrder, cations);
    const int anionCount = BuildList(kAnionOrder, anions);

    const ReportWaterView view = SelectReportWater();
    OpenReportSection(SectionTitle(view.water), view.identity);

    int cationLabel = 2, cationValue = 30, anionLabel = 40, anionValue = 71;
    // With one list empty, the other moves to a single column nearer the middle. With both empty,
    // no heading or row is written, but the parameters still follow.
    if (cationCount == 0 || anionCount == 0) {
        cationLabel = anionLabel = 21;
        cationValue = anionValue = 55;
    }
    if (cationCount > 0)
        WriteAnalysisRow(cationLabel, cationValue, 0, *view.results, *view.analysis);
    if (anionCount > 0)
        WriteAnalysisRow(anionLabel, anionValue, 20, *view.results, *view.analysis);
    ReportNewLine();

    // The longer list sets the line count: 10 cations and 11 anions give 11 lines, the last with
    // an anion alone.
    const int lines = cationCount > anionCount ? cationCount : anionCount;
    for (int i = 0; i < lines; ++i) {
        ReportBuffer.column = 0;
        if (i < cationCount)
            WriteAnalysisRow(cationLabel, cationValue, cations[i], *view.results, *view.analysis);
        if (i < anionCount)
            WriteAnalysisRow(anionLabel, anionValue, anions[i], *view.results, *view.analysis);
        ReportNewLine();
    }

    // These two calls keep this order because the pH control lines continue below the parameters,
    // and the section's close ends the last of them.
    WriteParameters(view);
    WritePhControl(view.water);
    CloseReportSection(true);
}
