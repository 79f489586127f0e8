// The printed reports of the multi-mix sources side by side: their chemistry and their
// deposition indicators, seven sources to a page.
//
// [SECTION] Columns
// [SECTION] Chemistry of the sources
// [SECTION] Deposition indicators of the sources
#include "printing/mix_reports.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/minerals.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

// [SECTION] Columns ----------------------------------------------------------------------------

constexpr int kColumnsPerPage = 7;

// The table of one page: its first source, its column count and its origin, four characters
// further right per missing column but never left of the margin.
struct SourceGroup {
    // Index of the first source in MixSourceStore; column i of the page shows source first + i.
    int first;
    int count;
    // Stays 0 in the list SourceGroups returns; the print loops set it once the page has been
    // started.
    int origin;
};

// lastSourceIndex is inclusive, hence the + 1. The clamp gives at least one source and at most
// MixSources, so there is a group to print even when the index is negative.
int SourceCount() {
    return std::clamp<int>(MixSourceStore.lastSourceIndex, 0, MixSources - 1) + 1;
}

// Ten sources give the groups {0, 7} and {7, 3}; the last group takes the remainder.
std::vector<SourceGroup> SourceGroups() {
    std::vector<SourceGroup> groups;
    const int n = SourceCount();
    for (int first = 0; first < n; first += kColumnsPerPage) {
        const int count = std::min(kColumnsPerPage, n - first);
        groups.push_back({first, count, 0});
    }
    return groups;
}

// A column is eight characters wide, so moving the table four per missing column keeps it centred.
// Three columns at a character width of 10 start at 4 * 4 * 10 = 160, or at the left margin if
// that is larger; a full page gives 0 and starts at the margin.
int Origin(int count) {
    return std::max(PageLayoutState.leftMargin,
                    4 * (kColumnsPerPage - count) * PageLayoutState.characterWidth);
}

int X(const SourceGroup& g, int column) {
    return g.origin + column * PageLayoutState.characterWidth;
}

int LineY() {
    return PageLayoutState.lineCount * PageLayoutState.lineHeight;
}

// The column where a cell's text ends, not where it starts. The cells end at 27, 35 and so on to
// 75 for the seventh, which leaves room for a seven-character number and a gap.
int CellColumn(int i) {
    return 27 + 8 * i;
}

void Label(HDC dc, const SourceGroup& g, int column, const std::string& text) {
    DrawMarkupText(dc, X(g, column), LineY(), text.c_str(), static_cast<int>(text.size()));
}

// Measures the text to end it at the column, so the font has to be selected before the call. An
// empty text leaves the cell blank.
void RightAt(HDC dc, const SourceGroup& g, int column, const std::string& text) {
    if (text.empty())
        return;
    const int width = static_cast<unsigned short>(
        MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size())));
    DrawMarkupText(dc, X(g, column) - width, LineY(), text.c_str(), static_cast<int>(text.size()));
}

// The title of a page in the body font: beside the logo, or centred in the whole text width.
void Title(HDC dc, const char* title, bool besideLogo) {
    // The width is measured in the font PageHead has selected. With a margin of 100, a text width
    // of 1000 and a title of 300, the centred form starts at 100 + 700 / 2 = 450; a logo of 200
    // moves that to 550.
    const PageLayoutStateRecord& p = PageLayoutState;
    const int length = static_cast<int>(std::strlen(title));
    const int width = MeasureMarkupText(dc, title, length);
    const int x = besideLogo ? p.leftMargin + p.logoWidth + (p.textWidth - p.logoWidth - width) / 2
                             : p.leftMargin + (p.textWidth - width) / 2;
    DrawMarkupText(dc, x, LineY(), title, length);
}

// Starts a page of the report: the job's first page opens the job when needed. Null when nothing
// is to be printed (the job then was cancelled or aborted).
HDC StartReportPage(bool& started) {
    // The flag is set before BeginReport runs, so the report's start is tried once; later pages
    // start on the device context the job already holds. The caller must stop on null and still
    // call EndReport.
    if (!started) {
        started = true;
        return BeginReport();
    }
    HDC dc = PrintJobState.dialog.hDC;
    return BeginReportPage(dc) ? dc : nullptr;
}

// The title, the sources' head and the weight heading of a page (steps shared by both reports);
// ends on the line under the weight heading, in the body font.
void PageHead(HDC dc, const SourceGroup& g, const char* title, bool besideLogo) {
    SelectObject(dc, ReportFontSet.body);
    Title(dc, title, besideLogo);
    AdvancePrintLine();
    SelectObject(dc, ReportFontSet.normalOem);
    PrintReportHeader(dc, 0);
    SelectObject(dc, ReportFontSet.body);
    AdvancePrintLine();
    AdvancePrintLine();
    // The underscores are plain text: in markup an underscore marks a subscript.
    const std::string rule(static_cast<std::size_t>(8 * g.count), '_');
    // Counted in characters, the rule runs from column 19 to 19 + 8 * count, which is where the
    // last cell ends: for seven columns 75, the same as CellColumn(6). The heading starts at 4 *
    // count + 14 so that its eleven characters sit about the middle of the rule.
    TextOutA(dc, X(g, 19), LineY(), rule.c_str(), static_cast<int>(rule.size()));
    Label(dc, g, 4 * g.count + 14, "% BY WEIGHT");
    AdvancePrintLine();
}

// Does not advance: the caller sets a block heading at the left of the same line.
void WeightCells(HDC dc, const SourceGroup& g) {
    for (int i = 0; i < g.count; ++i)
        RightAt(dc, g, CellColumn(i), Fixed7("%7.2f", MixSourceStore.weightPercent[g.first + i]));
}

// [SECTION] Chemistry of the sources ---------------------------------------------------------

const char* const kCaCO3 = "(as CaCO_3)";
const char* const kFr = "(\xB0"
                        "Fr)";
const char* const kGer = "(\xB0"
                         "Ger)";

// One ion row: the name with the caption its unit choice picks, hidden by its print-selection
// entry, the cell the source's analysis value.
struct IonRow {
    const char* name;
    // The unit field whose choice number picks one of the captions, which therefore have to stand
    // in the order of the choices.
    int unitField;
    std::vector<const char*> captions;
    // An index into ChemistryPrintFlags, independent of the row's place: iron prints before
    // ammonia but has entry 6 against 4.
    int printFlag;
    int slot;
};

// Manganese and zinc take their captions from the unit fields the units dialog keys them by, so
// that the caption names the unit their values are in.
const std::vector<IonRow>& CationRows() {
    // The order is the print order, and the last row matters beyond that: ChemistryPage leaves a
    // blank line after the block only if that row printed. Manganese and zinc have the oxide as
    // choice 1 and calcium carbonate as choice 2, where the other lists have the carbonate at 1.
    static const std::vector<IonRow> rows = {
        {"Calcium", UnitField::Calcium, {"(as Ca)", kCaCO3, kFr, kGer}, 0, IonSlot::Calcium},
        {"Magnesium", UnitField::Magnesium, {"(as Mg)", kCaCO3, kFr, kGer}, 1, IonSlot::Magnesium},
        {"Sodium",
         UnitField::Sodium,
         {"(as Na)", kCaCO3, "(as NaCl)", kFr, kGer},
         2,
         IonSlot::Sodium},
        {"Potassium", UnitField::Potassium, {"(as K)", kCaCO3, kFr, kGer}, 3, IonSlot::Potassium},
        {"Iron", UnitField::Iron, {"(as Fe)", kCaCO3, "(as Fe_2O_3)", kFr, kGer}, 6, IonSlot::Iron},
        {"Ammonia",
         UnitField::Ammonia,
         {"(as NH_3)", kCaCO3, "(as N)", kFr, kGer},
         4,
         IonSlot::Ammonia},
        {"Aluminum",
         UnitField::Aluminium,
         {"(as Al)", kCaCO3, "(as Al_2O_3)", kFr, kGer},
         5,
         IonSlot::Aluminium},
        {"Boron",
         UnitField::Boron,
         {"(as B)", kCaCO3, "(as B_2O_5)", kFr, kGer},
         7,
         IonSlot::Boron},
        {"Manganese",
         UnitField::Manganese,
         {" (as Mn)", " (as MnO)", " (as CaCO_3)",
          " (\xB0"
          "Fr)",
          " (\xB0"
          "Ger)",
          " (epm)"},
         31,
         IonSlot::Manganese},
        {"Zinc",
         UnitField::Zinc,
         {" (as Zn)", " (as ZnO)", " (as CaCO_3)",
          " (\xB0"
          "Fr)",
          " (\xB0"
          "Ger)",
          " (epm)"},
         29,
         IonSlot::Zinc},
    };
    return rows;
}

const std::vector<IonRow>& AnionRows() {
    // Kept apart from the later anions because the carbonate rows, which need their own value
    // rules, print between the two lists.
    static const std::vector<IonRow> rows = {
        {"Chloride",
         UnitField::Chloride,
         {"(as Cl)", kCaCO3, "(as NaCl)", kFr, kGer},
         8,
         IonSlot::Chloride},
        {"Sulfate", UnitField::Sulfate, {"(as SO_4)", kCaCO3, kFr, kGer}, 9, IonSlot::Sulfate},
    };
    return rows;
}

const std::vector<IonRow>& LaterAnionRows() {
    static const std::vector<IonRow> rows = {
        {"Silica",
         UnitField::Silica,
         {"(as SiO_2)", kCaCO3, "(as Si)", kFr, kGer},
         13,
         IonSlot::Silica},
        {"Phosphate",
         UnitField::Orthophosphate,
         {"(as PO_4)", kCaCO3, "(as P2O5)", kFr, kGer},
         15,
         IonSlot::Orthophosphate},
        {"H2S",
         UnitField::Sulfide,
         {"(as H2S)", kCaCO3, "(as S)", kFr, kGer},
         14,
         IonSlot::HydrogenSulfide},
        {"Fluoride", UnitField::Fluoride, {"(as F)", kCaCO3, kFr, kGer}, 17, IonSlot::Fluoride},
        {"Nitrate", UnitField::Nitrate, {"(as NO_3)", kCaCO3, kFr, kGer}, 16, IonSlot::Nitrate},
    };
    return rows;
}

// Only a positive entry hides a row; the indicator flags further down hide on any value but 0.
bool Hidden(int printFlag) {
    return DisplayConfig.ChemistryPrintFlags[printFlag] > 0;
}

std::string Caption(const IonRow& row) {
    const int choice = UnitSettings.choices[row.unitField];
    return choice >= 0 && choice < static_cast<int>(row.captions.size()) ? row.captions[choice]
                                                                         : "";
}

// Prints the rows that are not hidden; true when the last one of the list printed.
bool IonRows(HDC dc, const SourceGroup& g, const std::vector<IonRow>& rows) {
    // False also for an empty list or when the last row is hidden after others printed; the caller
    // uses it to decide on a blank line.
    bool lastPrinted = false;
    for (const IonRow& row : rows) {
        lastPrinted = !Hidden(row.printFlag);
        if (!lastPrinted)
            continue;
        Label(dc, g, 1, row.name + Caption(row));
        for (int i = 0; i < g.count; ++i)
            RightAt(dc, g, CellColumn(i),
                    Value7(MixSourceStore.waters[g.first + i].values[row.slot]));
        AdvancePrintLine();
    }
    return lastPrinted;
}

void Heading(HDC dc, const SourceGroup& g, const char* text) {
    SelectObject(dc, ReportFontSet.body);
    Label(dc, g, 0, text);
    AdvancePrintLine();
    SelectObject(dc, ReportFontSet.normalOem);
}

// The three carbonate rows by AlkalinityDisplayMode: dissolved CO2, bicarbonate and carbonate as
// entered, or the acidity and the M and P alkalinity of the source's results.
void CarbonateRows(HDC dc, const SourceGroup& g) {
    // This choice goes by AlkalinityDisplayMode, while the mixed water's own page goes by
    // UnitSettings.alkalinityForm, with 2 and 3 for the species instead of 1 and 2.
    const bool species = AlkalinityDisplayMode == 1 || AlkalinityDisplayMode == 2;
    const char* labels[3] = {species ? "Dissolved CO2" : "Acidity",
                             species ? "Bicarbonate" : "\"M\" Alkalinity",
                             species ? "Carbonate" : "\"P\" Alkalinity"};
    for (int r = 0; r < 3; ++r) {
        if (Hidden(10 + r))
            continue;
        Label(dc, g, 1, labels[r]);
        for (int i = 0; i < g.count; ++i) {
            const int k = g.first + i;
            const float* a = MixSourceStore.waters[k].values;
            const ResultVector& res = MixSourceStore.results[k];
            float v = 0.0f;
            // Only the first row goes through the MixSource functions, which take the source
            // index; the other two read the analysis when species are shown and result slots 28
            // and 30 otherwise.
            if (r == 0)
                v = species ? MixSourceDissolvedCo2(k) : MixSourceAcidity(k);
            else if (r == 1)
                v = species ? a[IonSlot::MAlkalinity] : res[28];
            else
                v = species ? a[IonSlot::PAlkalinity] : res[30];
            RightAt(dc, g, CellColumn(i), Fixed7("%7.1f", v));
        }
        AdvancePrintLine();
    }
}

// pH, temperature and T.D.S. The temperature's degree sign is the OEM byte of the font, as on
// the other printed reports.
void ParameterRows(HDC dc, const SourceGroup& g) {
    Label(dc, g, 1, "pH");
    for (int i = 0; i < g.count; ++i)
        RightAt(dc, g, CellColumn(i),
                Value7(MixSourceStore.waters[g.first + i].values[IonSlot::Ph]));
    AdvancePrintLine();
    static const char* const units[] = {"(\xF8"
                                        "F)",
                                        "(\xF8"
                                        "C)",
                                        "(\xF8"
                                        "K)"};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    Label(dc, g, 1, std::string("Temperature") + (unit >= 0 && unit < 3 ? units[unit] : ""));
    for (int i = 0; i < g.count; ++i)
        RightAt(dc, g, CellColumn(i),
                Value7(MixSourceStore.waters[g.first + i].values[IonSlot::Temperature]));
    AdvancePrintLine();
    // Of the three parameters only this one can be deselected, so the block never prints empty.
    if (!Hidden(18)) {
        Label(dc, g, 1, "Calculated TDS");
        for (int i = 0; i < g.count; ++i)
            RightAt(dc, g, CellColumn(i), Value7(MixSourceStore.results[g.first + i][35]));
        AdvancePrintLine();
    }
}

// The pH-control chemicals; the store keeps no feed per source, so their cells stay empty.
// True when the last row of the block (the alkali row) printed.
bool FeedRows(HDC dc, const SourceGroup& g) {
    // Mode 3 prints both rows, 1 only the acid and 2 only the alkali. A choice outside the name
    // list prints a text of its own, so the line is never blank.
    if (PhControlMode == 1 || PhControlMode == 3) {
        static const char* const acids[] = {"Sulfuric Acid", "Hydrochloric Acid", "Carbon Dioxide"};
        const int c = UnitSettings.acidChoice;
        Label(dc, g, 1, c >= 0 && c < 3 ? acids[c] : "No acid feed");
        AdvancePrintLine();
    }
    if (PhControlMode == 2 || PhControlMode == 3) {
        static const char* const alkalis[] = {"Lime", "Soda Ash", "Sodium Bicarbonate",
                                              "Caustic Soda", "Caustic Potash"};
        const int c = UnitSettings.alkaliChoice;
        Label(dc, g, 1, c >= 0 && c < 5 ? alkalis[c] : "None Selected");
        AdvancePrintLine();
        return true;
    }
    // With the acid row alone the result is false and ChemistryPage adds no blank line.
    return false;
}

bool DosageModel(const ProductSlot& slot) {
    return ModelClassOf(slot.record) < 2;
}

// The dosage heading and product one's row, each source's dose from its stored outputs.
void DosageRows(HDC dc, const SourceGroup& g) {
    // The selection entry is picked by the working product's model class, 19 for a dosage model
    // and 20 otherwise, while the heading below goes by product one's class. With no product
    // selected the entry is not looked at.
    if (AnyProductSelected && Hidden(DosageModel(WorkingProduct) ? 19 : 20))
        return;
    if (SlotFlags.productOne == 0) {
        Label(dc, g, 1, "  ");
        AdvancePrintLine();
        return;
    }
    // The unit choice matters only for a product that is not a dosage model: 0 gives mpy, other
    // values mm/yr.
    const char* heading = DosageModel(ProductOne) ? "DOSAGE (mg/l)"
                          : UnitSettings.choices[UnitField::CorrosionRate] == 0
                              ? "CORROSION RATE (mpy)"
                              : "CORROSION RATE (mm/yr)";
    Heading(dc, g, heading);
    const char* name = ProductOne.record.name;
    Label(dc, g, 1, std::string(name, strnlen(name, sizeof ProductOne.record.name)));
    for (int i = 0; i < g.count; ++i) {
        const int k = g.first + i;
        RightAt(
            dc, g, CellColumn(i),
            ModelStatusCell(MixSourceStore.productOneDose[k], MixSourceStore.productOneStatus[k]));
    }
    AdvancePrintLine();
}

void ChemistryPage(HDC dc, const SourceGroup& g) {
    PageHead(dc, g, "CHEMISTRY OF WATER SOURCES MIXED", true);
    // PageHead leaves the body font selected, so the heading and the weights on its line are drawn
    // in it before the switch to the OEM font.
    Label(dc, g, 0, "CATIONS");
    WeightCells(dc, g);
    AdvancePrintLine();
    SelectObject(dc, ReportFontSet.normalOem);
    if (IonRows(dc, g, CationRows()))
        AdvancePrintLine();
    Heading(dc, g, "ANIONS");
    IonRows(dc, g, AnionRows());
    CarbonateRows(dc, g);
    if (IonRows(dc, g, LaterAnionRows()))
        AdvancePrintLine();
    Heading(dc, g, "PARAMETERS");
    ParameterRows(dc, g);
    if (FeedRows(dc, g))
        AdvancePrintLine();
    DosageRows(dc, g);
}

// [SECTION] Deposition indicators of the sources ---------------------------------------------

struct IndicatorRowSpec {
    const char* label;
    // Index into a source's ResultVector; flag indexes IndicatorPrintFlags, where 0 lets the row
    // print.
    int slot;
    int flag;
};

// The saturation levels and the momentary excess of the first thirteen minerals, each row with the
// entry of the indicator print selection that hides it.
struct SourceMineral {
    Mineral mineral;
    const char* saturation;
    const char* excess;
};
const SourceMineral kMinerals[] = {
    {Mineral::Calcite, "Calcite ", "Calcite"},
    {Mineral::Aragonite, "Aragonite ", "Aragonite"},
    {Mineral::Anhydrite, "Anhydrite ", "Anhydrite"},
    {Mineral::Gypsum, "Gypsum ", "Gypsum"},
    {Mineral::TricalciumPhosphate, "Calcium phosphate ", "Calcium phosphate"},
    {Mineral::Hydroxyapatite, "Hydroxyapatite ", "Hydroxyapatite"},
    {Mineral::Fluorite, "Fluorite ", "Fluorite"},
    {Mineral::Silica, "Silica ", "Silica"},
    {Mineral::Brucite, "Brucite ", "Brucite"},
    {Mineral::MagnesiumSilicate, "Mag. silicate ", "Mag. silicate"},
    {Mineral::FerricHydroxide, "Ferric hydroxide ", "Ferric hydroxide"},
    {Mineral::Siderite, "Siderite ", "Siderite"},
    {Mineral::Strengite, "Strengite ", "Strengite"},
};
constexpr std::size_t kMineralLines = std::size(kMinerals);

std::array<IndicatorRowSpec, kMineralLines> MineralLines(bool excess) {
    std::array<IndicatorRowSpec, kMineralLines> rows{};
    for (std::size_t i = 0; i < kMineralLines; ++i) {
        // Slots and flags come from the mineral's own row, so the table above holds just the
        // labels and the order.
        const MineralRow& m = MineralRowOf(kMinerals[i].mineral);
        rows[i] =
            excess ? IndicatorRowSpec{kMinerals[i].excess, m.excessSlot, m.excessFlag}
                   : IndicatorRowSpec{kMinerals[i].saturation, m.saturationSlot, m.saturationFlag};
    }
    return rows;
}
// Both tables are filled at program start, before main runs, so MineralRowOf must not depend on
// anything set up later. They hold flag indexes, not flag values, so a change of the print
// selection still takes effect at the next print.
const auto kSaturation = MineralLines(false);
const auto kExcess = MineralLines(true);

// IndexRows and IndexCell use the position in this table; IndexRows counts to 4, which has to be
// changed along with the number of entries.
const IndicatorRowSpec kIndices[] = {
    {"Langelier  ", 10, 26},
    {"Ryznar  ", 11, 27},
    {"Puckorius  ", 31, 28},
    {"Larson-Skold  ", 18, 29},
};
// Total in the slot, free amount in the next one.
const IndicatorRowSpec kBoundIons[] = {{"Ca", 6, 30}, {"CO3", 8, 31}, {"PO4", 16, 32}};

// PrintMixDeposition uses this to leave out a section or a whole page; one zero flag is enough,
// and an empty table gives false.
bool AnySelected(std::span<const IndicatorRowSpec> rows) {
    for (const IndicatorRowSpec& r : rows)
        if (DisplayConfig.IndicatorPrintFlags[r.flag] == 0)
            return true;
    return false;
}

void ValueRows(HDC dc, const SourceGroup& g, std::span<const IndicatorRowSpec> rows) {
    for (const IndicatorRowSpec& r : rows) {
        if (DisplayConfig.IndicatorPrintFlags[r.flag] != 0)
            continue;
        Label(dc, g, 1, r.label);
        for (int i = 0; i < g.count; ++i)
            RightAt(dc, g, CellColumn(i), Value7(MixSourceStore.results[g.first + i][r.slot]));
        AdvancePrintLine();
    }
}

// Index row `row` of a source: its value, or what the sources' printout shows without one.
std::string IndexCell(int row, int source) {
    const ResultVector& r = MixSourceStore.results[source];
    const int slot = kIndices[row].slot;
    // Asked per source, so in one row a source can show its number and the next a text.
    if (SlotShown(ResultSite::MixSourcePrintout, r, MixSourceStore.waters[source].values, slot))
        return Value7(r[slot]);
    return NoValueText(ResultSite::MixSourcePrintout, slot);
}

void IndexRows(HDC dc, const SourceGroup& g) {
    for (int row = 0; row < 4; ++row) {
        if (DisplayConfig.IndicatorPrintFlags[kIndices[row].flag] != 0)
            continue;
        Label(dc, g, 1, kIndices[row].label);
        for (int i = 0; i < g.count; ++i)
            RightAt(dc, g, CellColumn(i), IndexCell(row, g.first + i));
        AdvancePrintLine();
    }
}

void BoundIonRows(HDC dc, const SourceGroup& g) {
    for (const IndicatorRowSpec& r : kBoundIons) {
        if (DisplayConfig.IndicatorPrintFlags[r.flag] != 0)
            continue;
        // Two lines per ion, with line added to the slot: for Ca the Total line reads slot 6 and
        // the Free line slot 7. The name stands only on the first.
        for (int line = 0; line < 2; ++line) {
            if (line == 0)
                Label(dc, g, 1, r.label);
            RightAt(dc, g, 12, line == 0 ? "Total" : "Free");
            for (int i = 0; i < g.count; ++i)
                RightAt(dc, g, CellColumn(i),
                        Value7(MixSourceStore.results[g.first + i][r.slot + line]));
            AdvancePrintLine();
        }
    }
}

void SaturationPage(HDC dc, const SourceGroup& g, bool saturation, bool indices) {
    PageHead(dc, g, "DEPOSITION INDICATORS OF SOURCE WATERS MIXED", true);
    // The weights share their line with the first heading that prints, SATURATION LEVEL or, with
    // that deselected, SIMPLE INDICES, because nothing advances in between.
    WeightCells(dc, g);
    if (saturation) {
        Label(dc, g, 0, "SATURATION LEVEL");
        AdvancePrintLine();
        SelectObject(dc, ReportFontSet.normalOem);
        ValueRows(dc, g, kSaturation);
        AdvancePrintLine();
    }
    if (indices) {
        SelectObject(dc, ReportFontSet.body);
        Label(dc, g, 0, "SIMPLE INDICES");
        SelectObject(dc, ReportFontSet.normalOem);
        AdvancePrintLine();
        IndexRows(dc, g);
        AdvancePrintLine();
    }
}

void FreeIonPage(HDC dc, const SourceGroup& g, bool bound, bool excess) {
    PageHead(dc, g, "DEPOSITION INDICATORS OF WATERS MIXED", false);
    WeightCells(dc, g);
    SelectObject(dc, ReportFontSet.normalOem);
    if (bound) {
        SelectObject(dc, ReportFontSet.body);
        Label(dc, g, 0, "TOTAL VS FREE IONS");
        SelectObject(dc, ReportFontSet.normalOem);
        AdvancePrintLine();
        BoundIonRows(dc, g);
    }
    if (excess) {
        // Separates the block from the ion rows; with those deselected it moves the heading to the
        // line under the weights.
        AdvancePrintLine();
        SelectObject(dc, ReportFontSet.body);
        Label(dc, g, 0, "FREE ION MOMENTARY EXCESS (ppm)");
        SelectObject(dc, ReportFontSet.normalOem);
        AdvancePrintLine();
        ValueRows(dc, g, kExcess);
    }
}

} // namespace

void PrintMixChemistry() {
    bool started = false;
    for (SourceGroup g : SourceGroups()) {
        HDC dc = StartReportPage(started);
        if (!dc)
            break;
        g.origin = Origin(g.count);
        ChemistryPage(dc, g);
        if (!EndReportPage(dc))
            break;
    }
    // Reached after a null page, a failed page end or the last group alike, so the job's closing
    // steps run once in each case.
    EndReport();
}

void PrintMixDeposition() {
    const bool saturation = AnySelected(kSaturation);
    const bool indices = AnySelected(kIndices);
    const bool bound = AnySelected(kBoundIons);
    const bool excess = AnySelected(kExcess);
    bool started = false;
    bool stopped = false;
    for (SourceGroup g : SourceGroups()) {
        for (int page = 0; page < 2 && !stopped; ++page) {
            // With ten sources and all sections selected this gives four pages, two for each
            // group; with only the bound ions selected it gives two. If nothing is selected no
            // page starts and EndReport below still runs.
            if (page == 0 ? !(saturation || indices) : !(bound || excess))
                continue;
            HDC dc = StartReportPage(started);
            if (!dc) {
                stopped = true;
                break;
            }
            g.origin = Origin(g.count);
            if (page == 0)
                SaturationPage(dc, g, saturation, indices);
            else
                FreeIonPage(dc, g, bound, excess);
            stopped = !EndReportPage(dc);
        }
        // A break inside the page loop leaves only that loop, so stopped carries the failure out
        // to this one.
        if (stopped)
            break;
    }
    EndReport();
}
