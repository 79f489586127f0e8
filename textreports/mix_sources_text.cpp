// The text sections of the multi-mix sources side by side.
//
// [SECTION] Cells and section frame
// [SECTION] Chemistry of the sources
// [SECTION] Deposition indicators of the sources
#include "textreports/mix_sources_text.h"

#include "engine/dosage_model.h"
#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/result_page.h"
#include "state/display_config.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/report_headers.h"
#include "state/selection_records.h"
#include "state/startup_defaults.h"
#include "textreports/report_buffer.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// [SECTION] Cells and section frame ------------------------------------------------------------

constexpr int kColumnsPerSection = 7;

// A run of neighbouring sources that share one section. Column i of the section belongs to store
// index first + i; cells are placed by i, but data must be read with the sum.
struct SourceGroup {
    int first;
    int count;
};

int SourceCount() {
    // The store holds the last index, not a count, so index 4 means five sources. Clamping keeps
    // later loops inside the store's arrays and gives at least one source even for a negative
    // index.
    return std::clamp<int>(MixSourceStore.lastSourceIndex, 0, MixSources - 1) + 1;
}

// Shortens by dropping characters, not by rounding: 12345.67 becomes 12345.6. Shorter texts are
// not padded.
std::string Cut7(std::string text) {
    if (text.size() > 7)
        text.resize(7);
    return text;
}

std::string Value7(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    return Cut7(text);
}

// The format must take exactly one double. With %7.2f, a value of 100 fills the seven characters
// with one leading blank.
std::string Fixed(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return Cut7(text);
}

// The cell of source column i ends just before column 27 + 8i.
void Cell(int i, const std::string& text) {
    // Right-aligns the text by its length. A seven-character value in column 0 covers 20 to 26,
    // and in column 6 it covers 68 to 74, so seven sources fit a line of 80.
    const int end = 27 + 8 * i;
    WriteAtColumn(end - static_cast<int>(text.size()), text.c_str());
}

void NewLines(int n) {
    for (int i = 0; i < n; ++i)
        ReportNewLine();
}

void Blanks(int n) {
    WriteAtColumn(ReportBuffer.column + n, "");
}

// Rule, the report title, the centred title, the numbered names of every source two to a line
// and today's date between rules, two line ends.
void OpenSection(const char* title) {
    // Sets the shared buffer to 80 columns before the first rule, since the centring and the rules
    // below are worked out for that width.
    ReportBuffer.textWidth = 80;
    ReportBuffer.columns = 80;
    WriteRule(80);
    NewLines(2);
    if (ReportHeaders.TitleFlag)
        WriteReportTitle();
    // Half of the unused width goes before the title. The 32 characters of the chemistry title get
    // 24 blanks plus the left margin.
    Blanks((80 - static_cast<int>(std::strlen(title))) / 2 + ReportBuffer.leftMargin);
    ReportPutText(title);
    ReportNewLine();
    WriteRule(80);
    NewLines(2);
    const int n = SourceCount();
    // Lists every source of the mix, not just this group's, so each page carries the full key to
    // the names.
    for (int i = 0; i < n; ++i) {
        const bool left = i % 2 == 0;
        const std::string number = std::to_string(i + 1) + ")";
        WriteAtColumn(ReportBuffer.leftMargin + (left ? 14 : 42), number.c_str());
        // Zero-filled with one byte more than the 22 that can be copied, so the name is always
        // terminated. At 18, such a name ends at column 39, before the right-hand number at 42.
        char name[23] = {};
        std::memcpy(name, MixSourceStore.texts[i].line[0],
                    strnlen(MixSourceStore.texts[i].line[0], 22));
        WriteUserTextAtColumn(ReportBuffer.leftMargin + (left ? 18 : 46), name);
        // Only a right-hand name ends the line; a left-hand one leaves it open for its neighbour.
        if (!left)
            ReportNewLine();
    }
    // With an odd number of sources the last line is still open and the first of these ends it.
    // Three names are thus followed by one blank line and four names by two.
    NewLines(2);
    char date[32];
    FormatReportDate(TodayDate, UnitSettings.choices[UnitField::SecondDateOrder], date,
                     sizeof date);
    WriteAtColumn(ReportBuffer.leftMargin + 14, "Report Date: ");
    // The caption is 13 characters long and starts at 14, so the date follows directly at 27.
    WriteAtColumn(ReportBuffer.leftMargin + 27, date);
    ReportNewLine();
    WriteRule(80);
    NewLines(2);
}

// Ends with a new page, so each group of sources starts on a page of its own.
void CloseSection() {
    ReportNewLine();
    WriteRule(80);
    if (ReportHeaders.HeaderLinesFlag)
        WriteHeaderLines();
    ReportNewPage();
}

// The run of underscores over the source columns with "% BY WEIGHT" written into it.
void WeightHeading(const SourceGroup& g) {
    // The line must hold both the underscores and the heading. For one source the underscores end
    // at 27 but the heading at 29, so the larger length is taken; otherwise the replacement below
    // would lengthen the line.
    std::string line(static_cast<std::size_t>(std::max(19 + 8 * g.count, 4 * g.count + 25)), ' ');
    for (int c = 19; c < 19 + 8 * g.count; ++c)
        line[static_cast<std::size_t>(c)] = '_';
    // Replaces 11 characters with 11, so the length does not change. With seven sources the
    // heading covers 42 to 52 within underscores from 19 to 74.
    line.replace(static_cast<std::size_t>(4 * g.count + 14), 11, "% BY WEIGHT");
    WriteAtColumn(0, line.c_str());
    ReportNewLine();
}

// Fills the current line without ending it, which lets ChemistryGroup put its cation heading on
// the same line.
void WeightCells(const SourceGroup& g) {
    for (int i = 0; i < g.count; ++i)
        Cell(i, Fixed("%7.2f", MixSourceStore.weightPercent[g.first + i]));
}

// Writes a complete page for each group of up to seven sources: ten sources give one page for
// indices 0 to 6 and another for 7 to 9. The section callback writes only the body between opening
// and closing.
template <class Section> void EachGroup(const char* title, Section section) {
    const int n = SourceCount();
    for (int first = 0; first < n; first += kColumnsPerSection) {
        const SourceGroup g{first, std::min(kColumnsPerSection, n - first)};
        OpenSection(title);
        section(g);
        CloseSection();
    }
}

// [SECTION] Chemistry of the sources -----------------------------------------------------------

const char* const kCaCO3 = "(as CaCO3)";
// Split after the degree sign because F is a hex digit and would otherwise join the escape.
const char* const kFr = "(\xB0"
                        "Fr)";
const char* const kGer = "(\xB0"
                         "Ger)";

// One ion line: its name, the unit caption, the print flag that hides it and the analysis slot it
// reads.
struct IonRow {
    const char* name;
    int unitField;
    // Indexed by the unit choice of unitField, so the order within each row matters. Entries not
    // given are null and add no caption.
    const char* captions[6];
    // Index into ChemistryPrintFlags, which is not in row order: iron uses 6 and ammonia 4.
    int printFlag;
    int slot;
};

// clang-format off
const IonRow kCations[] = {
    {"Calcium", UnitField::Calcium, {"(as Ca)", kCaCO3, kFr, kGer}, 0, IonSlot::Calcium},
    {"Magnesium", UnitField::Magnesium, {"(as Mg)", kCaCO3, kFr, kGer}, 1, IonSlot::Magnesium},
    {"Sodium", UnitField::Sodium, {"(as Na)", kCaCO3, "(as NaCl)", kFr, kGer}, 2, IonSlot::Sodium},
    {"Potassium", UnitField::Potassium, {"(as K)", kCaCO3, kFr, kGer}, 3, IonSlot::Potassium},
    {"Iron", UnitField::Iron, {"(as Fe)", kCaCO3, "(as Fe2O3)", kFr, kGer}, 6, IonSlot::Iron},
    {"Ammonia", UnitField::Ammonia, {"(as NH3)", kCaCO3, "(as N)", kFr, kGer}, 4, IonSlot::Ammonia},
    {"Aluminum", UnitField::Aluminium, {"(as Al)", kCaCO3, "(as Al2O3)", kFr, kGer}, 5, IonSlot::Aluminium},
    {"Boron", UnitField::Boron, {"(as B)", kCaCO3, "(as B2O5)", kFr, kGer}, 7, IonSlot::Boron},
    {"Manganese", UnitField::Manganese, {" (as Mn)", " (as MnO)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)", " (epm)"}, 31, IonSlot::Manganese},
    {"Zinc", UnitField::Zinc, {" (as Zn)", " (as ZnO)", " (as CaCO3)", " (\xB0" "Fr)", " (\xB0" "Ger)", " (epm)"}, 29, IonSlot::Zinc},
};
// The anions are in two lists because CarbonateRows prints its three lines between sulfate and
// silica.
const IonRow kAnionsFirst[] = {
    {"Chloride", UnitField::Chloride, {"(as Cl)", kCaCO3, "(as NaCl)", kFr, kGer}, 8, IonSlot::Chloride},
    {"Sulfate", UnitField::Sulfate, {"(as SO4)", kCaCO3, kFr, kGer}, 9, IonSlot::Sulfate},
};
const IonRow kAnionsLater[] = {
    {"Silica", UnitField::Silica, {"(as SiO2)", kCaCO3, "(as Si)", kFr, kGer}, 13, IonSlot::Silica},
    {"Phosphate", UnitField::Orthophosphate, {"(as PO4)", kCaCO3, "(as P2O5)", kFr, kGer}, 15, IonSlot::Orthophosphate},
    {"H2S", UnitField::Sulfide, {"(as H2S)", kCaCO3, "(as S)", kFr, kGer}, 14, IonSlot::HydrogenSulfide},
    {"Fluoride", UnitField::Fluoride, {"(as F)", kCaCO3, kFr, kGer}, 17, IonSlot::Fluoride},
    {"Nitrate", UnitField::Nitrate, {"(as NO3)", kCaCO3, kFr, kGer}, 16, IonSlot::Nitrate},
};
// clang-format on

bool Hidden(int printFlag) {
    // A value above zero hides the row; zero and negative values leave it visible.
    return DisplayConfig.ChemistryPrintFlags[printFlag] > 0;
}

// The rows not hidden; true when the list's last row was written.
template <std::size_t N> bool IonRows(const SourceGroup& g, const IonRow (&rows)[N]) {
    bool lastWritten = false;
    for (const IonRow& row : rows) {
        // Overwritten for each row, so the result reflects the last row alone. If zinc is hidden,
        // the cation list returns false even when calcium was written, and the caller adds no
        // blank line.
        lastWritten = !Hidden(row.printFlag);
        if (!lastWritten)
            continue;
        std::string label = row.name;
        const int choice = UnitSettings.choices[row.unitField];
        // Guards both the array bounds and the null entries. A calcium choice of 4 is in range but
        // has no caption, so the label is just the name.
        if (choice >= 0 && choice < 6 && row.captions[choice])
            label += row.captions[choice];
        WriteAtColumn(1, label.c_str());
        for (int i = 0; i < g.count; ++i)
            Cell(i, Value7(MixSourceStore.waters[g.first + i].values[row.slot]));
        ReportNewLine();
    }
    return lastWritten;
}

void Heading(const char* text) {
    WriteAtColumn(0, text);
    ReportNewLine();
}

void CarbonateRows(const SourceGroup& g) {
    // Decides labels and value sources together, so all three lines of a page follow the same
    // display mode.
    const bool species = AlkalinityDisplayMode == 1 || AlkalinityDisplayMode == 2;
    const char* labels[3] = {species ? "Dissolved CO2" : "Acidity",
                             species ? "Bicarbonate" : "\"M\" Alkalinity",
                             species ? "Carbonate" : "\"P\" Alkalinity"};
    for (int r = 0; r < 3; ++r) {
        // The three lines use print flags 10, 11 and 12 in order and can be hidden separately.
        if (Hidden(10 + r))
            continue;
        WriteAtColumn(1, labels[r]);
        for (int i = 0; i < g.count; ++i) {
            const int k = g.first + i;
            const float* a = MixSourceStore.waters[k].values;
            const ResultVector& res = MixSourceStore.results[k];
            const float v = r == 0   ? (species ? MixSourceDissolvedCo2(k) : MixSourceAcidity(k))
                            : r == 1 ? (species ? a[IonSlot::MAlkalinity] : res[28])
                                     : (species ? a[IonSlot::PAlkalinity] : res[30]);
            Cell(i, Fixed("%7.1f", v));
        }
        ReportNewLine();
    }
}

// The pH and temperature lines have no print flag and are always written. Calculated TDS depends
// on flag 18 and comes from the results, not from the entered analysis.
void ParameterRows(const SourceGroup& g) {
    WriteAtColumn(1, "pH");
    for (int i = 0; i < g.count; ++i)
        Cell(i, Value7(MixSourceStore.waters[g.first + i].values[IonSlot::Ph]));
    ReportNewLine();
    static const char* const units[] = {"(\xB0"
                                        "F)",
                                        "(\xB0"
                                        "C)",
                                        "(\xB0"
                                        "K)"};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    // An unknown unit choice leaves the label without a unit instead of reading past the table.
    const std::string temperature =
        std::string("Temperature") + (unit >= 0 && unit < 3 ? units[unit] : "");
    WriteAtColumn(1, temperature.c_str());
    for (int i = 0; i < g.count; ++i)
        Cell(i, Value7(MixSourceStore.waters[g.first + i].values[IonSlot::Temperature]));
    ReportNewLine();
    if (!Hidden(18)) {
        WriteAtColumn(1, "Calculated TDS");
        for (int i = 0; i < g.count; ++i)
            Cell(i, Value7(MixSourceStore.results[g.first + i][35]));
        ReportNewLine();
    }
}

// The pH-control chemicals without cells: the store keeps no feed per source. True when the
// alkali row, the block's last, was written.
bool FeedRows() {
    // Mode 1 names the acid, mode 2 the alkali and mode 3 both. In mode 1 the function returns
    // false although a line was written, so no blank line follows.
    if (PhControlMode == 1 || PhControlMode == 3) {
        static const char* const acids[] = {"Sulfuric Acid", "Hydrochloric Acid", "Carbon Dioxide"};
        const int c = UnitSettings.acidChoice;
        // A choice outside the table gets a text of its own, so the line is still written.
        WriteAtColumn(1, c >= 0 && c < 3 ? acids[c] : "No acid feed");
        ReportNewLine();
    }
    if (PhControlMode == 2 || PhControlMode == 3) {
        static const char* const alkalis[] = {"Lime", "Soda Ash", "Sodium Bicarbonate",
                                              "Caustic Soda", "Caustic Potash"};
        const int c = UnitSettings.alkaliChoice;
        WriteAtColumn(1, c >= 0 && c < 5 ? alkalis[c] : "None Selected");
        ReportNewLine();
        return true;
    }
    return false;
}

// The status decides the form: a failed model gives N/A, status 0 the plain number, and any other
// status the number in brackets.
std::string DoseCell(float value, int status) {
    if (status == ModelStatus::Failed) // the model gave no number
        return "    N/A";
    if (status == 0)
        return Value7(value);
    // Fewer decimals for larger values keep the number five characters wide: 0.05 gives 0.050, 0.5
    // gives 0.50, 5 gives 5.0 and 50 gives 50, padded on the left. With the brackets the cell has
    // seven characters.
    const char* format = value < 0.1f    ? "%5.3f"
                         : value < 1.0f  ? "%5.2f"
                         : value < 10.0f ? "%5.1f"
                                         : "%5.0f";
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    // Holds the number to five characters so that the closing bracket stays inside the cell. Each
    // format gives at least five, so the position lies within the written text.
    text[5] = '\0';
    return std::string("[") + text + "]";
}

void DosageRows(const SourceGroup& g) {
    const bool dosageModel = WorkingProduct.record.components[0].modelKind < 2;
    // The print flag counts only while DosageActive is set. Flag 19 is for the dosage model kinds,
    // 0 and 1, and flag 20 for the others.
    if (DosageActive && Hidden(dosageModel ? 19 : 20))
        return;
    // Without a first product the heading is left out too, so the chemistry section ends with the
    // parameters and feeds.
    if (SlotFlags.productOne == 0)
        return;
    const char* heading = ProductOne.record.components[0].modelKind < 2 ? "DOSAGE (mg/l)"
                          : UnitSettings.choices[UnitField::CorrosionRate] == 0
                              ? "CORROSION RATE (mpy)"
                              : "CORROSION RATE (mm/yr)";
    Heading(heading);
    // One byte longer than the stored name and zero-filled, so a name that uses the whole field is
    // still terminated.
    char name[sizeof ProductOne.record.name + 1] = {};
    std::memcpy(name, ProductOne.record.name,
                strnlen(ProductOne.record.name, sizeof ProductOne.record.name));
    WriteUserTextAtColumn(1, name);
    for (int i = 0; i < g.count; ++i) {
        const int k = g.first + i;
        Cell(i, DoseCell(MixSourceStore.productOneDose[k], MixSourceStore.productOneStatus[k]));
    }
    ReportNewLine();
}

// The order of the calls is the order on the page. Blank lines between blocks depend on what
// IonRows and FeedRows return, so both results are tested here.
void ChemistryGroup(const SourceGroup& g) {
    WeightHeading(g);
    // Shares its line with the weight percentages, which is why Heading is not used: that would
    // end the line.
    WriteAtColumn(0, "CATIONS");
    WeightCells(g);
    ReportNewLine();
    if (IonRows(g, kCations))
        ReportNewLine();
    Heading("ANIONS");
    // The result is not needed, because the carbonate lines continue the same block without a
    // blank line.
    IonRows(g, kAnionsFirst);
    CarbonateRows(g);
    if (IonRows(g, kAnionsLater))
        ReportNewLine();
    Heading("PARAMETERS");
    ParameterRows(g);
    if (FeedRows())
        ReportNewLine();
    DosageRows(g);
}

// [SECTION] Deposition indicators of the sources -----------------------------------------------

struct IndicatorRow {
    const char* label;
    // Index into the source's ResultVector.
    int slot;
    // Index into IndicatorPrintFlags, where 0 prints the row.
    int flag;
};

// clang-format off
const IndicatorRow kSaturation[] = {
    {"Calcite", 0, 0}, {"Aragonite", 1, 1}, {"Anhydrite", 4, 2}, {"Gypsum", 5, 3},
    {"Calcium phosphate", 3, 4}, {"Hydroxyapatite", 39, 5}, {"Fluorite", 20, 6}, {"Silica", 2, 7},
    {"Brucite", 12, 8}, {"Mag. silicate", 40, 9}, {"Ferric hydroxide", 36, 10},
    {"Siderite", 37, 11}, {"Strengite", 38, 12}};
// The same minerals in the same order as kSaturation, each with a print flag 13 higher: calcite
// has 0 there and 13 here, strengite 12 and 25.
const IndicatorRow kExcess[] = {
    {"Calcite", 21, 13}, {"Aragonite", 22, 14}, {"Anhydrite", 23, 15}, {"Gypsum", 24, 16},
    {"Calcium phosphate", 25, 17}, {"Hydroxyapatite", 44, 18}, {"Fluorite", 26, 19},
    {"Silica", 19, 20}, {"Brucite", 46, 21}, {"Mag. silicate", 45, 22},
    {"Ferric hydroxide", 41, 23}, {"Siderite", 42, 24}, {"Strengite", 43, 25}};
// The position in this table is also the row number passed to MixSourceIndexShown and tested in
// IndexCell, so the rows cannot be reordered on their own.
const IndicatorRow kIndices[] = {
    {"Langelier", 10, 26}, {"Ryznar", 11, 27}, {"Puckorius", 31, 28}, {"Larson-Skold", 18, 29}};
// The slot is that of the total; the free amount is read from the next one, so Ca uses 6 and 7.
const IndicatorRow kBoundIons[] = {{"Ca", 6, 30}, {"CO3", 8, 31}, {"PO4", 16, 32}};
// clang-format on

bool Shown(const IndicatorRow& r) {
    return DisplayConfig.IndicatorPrintFlags[r.flag] == 0;
}

// Lets a block leave out its heading and closing blank line when all of its rows are deselected.
template <std::size_t N> bool AnyShown(const IndicatorRow (&rows)[N]) {
    return std::any_of(rows, rows + N, Shown);
}

// Writes one line per selected row with a cell for each source of the group. The heading and the
// blank line after the block are left to the caller.
template <std::size_t N> void ValueRows(const SourceGroup& g, const IndicatorRow (&rows)[N]) {
    for (const IndicatorRow& r : rows) {
        if (!Shown(r))
            continue;
        WriteAtColumn(1, r.label);
        for (int i = 0; i < g.count; ++i)
            Cell(i, Value7(MixSourceStore.results[g.first + i][r.slot]));
        ReportNewLine();
    }
}

// An index shows by the multi-mix sources' rule, as on the page and the printed report; a
// Larson-Skold without a value stays blank.
std::string IndexCell(int row, int k) {
    const ResultVector& r = MixSourceStore.results[k];
    if (MixSourceIndexShown(r, MixSourceStore.waters[k].values, row))
        return Value7(r[kIndices[row].slot]);
    // Rows 0 to 2 get N/A; row 3, Larson-Skold, gets an empty text, which the caller must skip.
    return row < 3 ? std::string("    N/A") : std::string();
}

void IndicatorGroup(const SourceGroup& g) {
    WeightHeading(g);
    WeightCells(g);
    ReportNewLine();
    if (AnyShown(kSaturation)) {
        Heading("SATURATION LEVEL");
        ValueRows(g, kSaturation);
        ReportNewLine();
    }
    if (AnyShown(kIndices)) {
        Heading("SIMPLE INDICES");
        // The limit is the number of entries in kIndices. A counter is used because IndexCell
        // needs the row number as well as the row.
        for (int row = 0; row < 4; ++row) {
            if (!Shown(kIndices[row]))
                continue;
            WriteAtColumn(1, kIndices[row].label);
            for (int i = 0; i < g.count; ++i) {
                const std::string cell = IndexCell(row, g.first + i);
                // One source without a value leaves a gap in its own column; the cells after it
                // keep their places because each column is computed from i.
                if (!cell.empty())
                    Cell(i, cell);
            }
            ReportNewLine();
        }
        ReportNewLine();
    }
    if (AnyShown(kBoundIons)) {
        Heading("TOTAL VS FREE IONS");
        for (const IndicatorRow& r : kBoundIons) {
            if (!Shown(r))
                continue;
            // Each ion takes two lines, the total and then the free amount, with the ion's label
            // on the first line only.
            for (int line = 0; line < 2; ++line) {
                if (line == 0)
                    WriteAtColumn(1, r.label);
                WriteAtColumn(line == 0 ? 7 : 8, line == 0 ? "Total" : "Free");
                for (int i = 0; i < g.count; ++i)
                    Cell(i, Value7(MixSourceStore.results[g.first + i][r.slot + line]));
                ReportNewLine();
            }
        }
        ReportNewLine();
    }
    // The momentary excess comes last here, after the bound ions, and not beside the saturation
    // levels.
    if (AnyShown(kExcess)) {
        Heading("FREE ION MOMENTARY EXCESS (ppm)");
        ValueRows(g, kExcess);
        ReportNewLine();
    }
}

} // namespace

// Writes a page for each group of up to seven sources, so a larger mix takes more than one.
void WriteMixSourceChemistry() {
    EachGroup("CHEMISTRY OF WATER SOURCES MIXED", ChemistryGroup);
}

// Uses the same grouping as the chemistry pages, so a source has the same column in both reports.
void WriteMixSourceIndicators() {
    EachGroup("DEPOSITION INDICATORS OF SOURCE WATERS MIXED", IndicatorGroup);
}
