/*
 * Holds the tables and arithmetic behind the one-page report and does no drawing itself. The
 * constant tables tie result slots to captions, mineral pairs, units and chemistry rows, and the
 * lookup functions search them from the front. The grid, placement and background functions work
 * from their arguments alone. The chemistry texts also read the unit settings, the print flags and
 * the stored source water. Column choices and row lists live in two shared records, which must be
 * filled before a drawing walks them.
 */
#include "printing/one_page_layout.h"

#include "engine/analysis.h"
#include "engine/minerals.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "state/display_config.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

// Slot 0 is a real series, so a zero here does not mean an empty place. Empty places need a
// negative number, such as the -99 that SetFixedOnePageColumns writes.
OnePageColumnsRecord OnePageColumns = {};
ChemistryRowLists CationAnionRows = {};

// A const at namespace scope has internal linkage, so the object of the same name in
// one_page_report.cpp does not clash with it.
const StartValues kStartValues(RecordGroup::Program, OnePageColumns, CationAnionRows);

// Replaces the whole record, pair 7 included. By the caption table, the columns after the first
// pair Langelier with Larsons, CCPP with Max Cu, Max Pb with Max PO_4, and Max Zn with Max P_2O_7.
void SetFixedOnePageColumns() {
    OnePageColumns = {
        {{0, 21}, {10, 18}, {47, 50}, {49, 53}, {51, 52}, {-99, -99}, {-99, -99}, {-99, -99}}};
}

namespace {

// Links one or two result slots to a heading. A mineral row answers for both its saturation slot
// and its excess slot, so either one finds the same name and formula.
struct SeriesCaption {
    int first;
    int second; // -1000 when the row names one series
    const char* caption;
    const char* formula;
};

constexpr const char* kBlank5 = "     ";

// Takes both slots from the mineral itself, so the caption rows follow the engine's slot numbering
// without repeating it.
constexpr SeriesCaption MineralCaption(Mineral m, const char* caption, const char* formula) {
    return {SaturationSlotOf(m), ExcessSlotOf(m), caption, formula};
}

// GetSeriesCaption copies these texts with strcpy into the caller's buffers of 21 and 17 bytes.
// "Tricalcium phosphate" has 20 characters and "Ca_5(PO_4)_3(OH)" has 16, so with the terminator
// each fills its buffer exactly. A longer text needs larger buffers at the callers too.
constexpr SeriesCaption kSeriesCaptions[] = {
    MineralCaption(Mineral::Calcite, "Calcite", "CaCO_3"),
    MineralCaption(Mineral::Aragonite, "Aragonite", "CaCO_3"),
    MineralCaption(Mineral::Silica, "Amorphous Silica", "SiO_2"),
    MineralCaption(Mineral::TricalciumPhosphate, "Tricalcium phosphate", "Ca_3(PO_4)_2"),
    MineralCaption(Mineral::Anhydrite, "Anhydrite", "CaSO_4"),
    MineralCaption(Mineral::Gypsum, "Gypsum", "CaSO_4*2H_2O"),
    {10, -1000, kBlank5, "Langelier"},
    {11, -1000, kBlank5, "Ryznar"},
    MineralCaption(Mineral::Brucite, "Brucite", "Mg(OH)_2"),
    {18, -1000, kBlank5, "Larsons"},
    MineralCaption(Mineral::Fluorite, "Fluorite", "CaF_2"),
    {31, -1000, kBlank5, "Practical"},
    MineralCaption(Mineral::FerricHydroxide, "Iron Hydroxide", "Fe(OH)_2"),
    MineralCaption(Mineral::Siderite, "Siderite", "FeCO_3"),
    MineralCaption(Mineral::Strengite, "Strengite", "Fe(PO_4)_2"),
    MineralCaption(Mineral::Hydroxyapatite, "Hydroxyapatite", "Ca_5(PO_4)_3(OH)"),
    MineralCaption(Mineral::MagnesiumSilicate, "Magnesium silicate", "MgSiO_3"),
    {47, -1000, kBlank5, "CCPP"},
    {48, -1000, kBlank5, "D.I.C."},
    {49, -1000, kBlank5, "Max Pb"},
    {50, -1000, kBlank5, "Max Cu"},
    {51, -1000, kBlank5, "Max Zn"},
    {52, -1000, kBlank5, "Max P_2O_7"},
    {53, -1000, kBlank5, "Max PO_4"},
    MineralCaption(Mineral::ZincPhosphate, "Zinc phosphate", "Zn_3(PO_4)_2"),
    MineralCaption(Mineral::ZincCarbonate, "Zinc carbonate", "ZnCO_3"),
    MineralCaption(Mineral::CalciumPyrophosphate, "Ca pyrophosphate", "Ca(P_2O_7)"),
    MineralCaption(Mineral::ZincHydroxide, "Zinc hydroxide", "Zn(OH)_2"),
    MineralCaption(Mineral::ZincPyrophosphate, "Zn pyrophosphate", "ZnP_2O_7"),
    {68, -1000, kBlank5, "CO_2"},
    {70, 74, "Witherite", "BaCO_3"},
    {71, 75, "Strontianite", "SrCO_3"},
    {72, 76, "Barite", "BaSO_4"},
    {73, 77, "Celestite", "SrSO_4"},
};

// The series pairs of a saturation level and its momentary excess: the minerals of the report's
// columns (all but calcium oxalate), then the barium and strontium minerals.
struct SeriesPair {
    int saturation;
    int excess;
};
constexpr Mineral kColumnMinerals[] = {
    Mineral::Calcite,
    Mineral::Aragonite,
    Mineral::Anhydrite,
    Mineral::Gypsum,
    Mineral::Siderite,
    Mineral::FerricHydroxide,
    Mineral::Strengite,
    Mineral::Hydroxyapatite,
    Mineral::TricalciumPhosphate,
    Mineral::Fluorite,
    Mineral::Brucite,
    Mineral::Silica,
    Mineral::MagnesiumSilicate,
    Mineral::ZincHydroxide,
    Mineral::ZincCarbonate,
    Mineral::ZincPhosphate,
    Mineral::CalciumPyrophosphate,
    Mineral::ZincPyrophosphate,
};
constexpr SeriesPair kOtherMineralPairs[] = {{70, 74}, {72, 76}, {73, 77}, {71, 75}};
constexpr std::size_t kPairCount = std::size(kColumnMinerals) + std::size(kOtherMineralPairs);

// Joins both lists into one array at compile time. The array is sized by kPairCount, so a mineral
// added to either list gets its place without another edit here.
constexpr std::array<SeriesPair, kPairCount> MineralPairs() {
    std::array<SeriesPair, kPairCount> pairs{};
    std::size_t n = 0;
    for (Mineral m : kColumnMinerals)
        pairs[n++] = {SaturationSlotOf(m), ExcessSlotOf(m)};
    for (const SeriesPair& p : kOtherMineralPairs)
        pairs[n++] = p;
    return pairs;
}
constexpr auto kMineralPairs = MineralPairs();
// 18 column minerals plus 4 barium and strontium pairs. Adding or dropping one stops the build
// here until the expected count is changed as well.
static_assert(kPairCount == 22);

// DrawTableColumns gives a column with one of these as its first series two separate half-column
// headings instead of one heading across the column. SeriesUnitText has a unit for each slot in
// this list.
constexpr int kNamedSlots[] = {10, 11, 18, 31, 47, 48, 49, 50, 51, 52, 53};

// One row of the chemistry block: the name, the unit field whose choice picks the qualifier
// (-1: none), the qualifiers by choice, the IonSlot of the value and the print flag.
struct ChemistryRow {
    // Unique within its own table only: code 0 is calcium among the cations and cyanide among the
    // anions, so a lookup must also know which table is meant.
    int code;
    const char* name;
    int unitField;
    // Places without a text are null. A choice that lands on one leaves the label without a
    // qualifier.
    const char* qualifiers[7];
    // -1 marks the cyanide row, whose value comes from TotalCyanide instead of the analysis.
    int slot;
    // Index into the 36 chemistry print flags, where 0 means that the row prints.
    int flag;
};

// The table order is the print order, because BuildChemistryRowLists walks it from front to back.
// The codes need not ascend: iron (9) stands before ammonia (7).
constexpr ChemistryRow kCationRows[] = {
    {0, "Calcium", UnitField::Calcium, {"(as Ca)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, 7, 0},
    {1, "Magnesium", UnitField::Magnesium, {"(as Mg)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, 8, 1},
    {4,
     "Sodium",
     UnitField::Sodium,
     {"(as Na)", "(as CaCO_3)", "(as NaCl)", "(^oFr)", "(^oGer)"},
     9,
     2},
    {5, "Potassium", UnitField::Potassium, {"(as K)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, 17, 3},
    {9,
     "Iron",
     UnitField::Iron,
     {"(as Fe)", "(as CaCO_3)", "(as Fe2O3)", "(^oFr)", "(^oGer)"},
     11,
     6},
    {7,
     "Ammonia",
     UnitField::Ammonia,
     {"(as NH_3)", "(as CaCO_3)", "(as N)", "(^oFr)", "(^oGer)"},
     10,
     4},
    {8,
     "Aluminum",
     UnitField::Aluminium,
     {"(as Al)", "(as CaCO_3)", "(as Al_2O_3)", "(^oFr)", "(^oGer)"},
     12,
     5},
    {11,
     "Manganese",
     UnitField::Manganese,
     {"(as Mn)", "(as MnO)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(epm)"},
     35,
     31},
    {12,
     "Zinc",
     UnitField::Zinc,
     {"(as Zn)", "(as ZnO)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(epm)"},
     34,
     29},
};

// Codes 17 to 19 (the alkalinity rows) and 0 (cyanide) take their names and qualifiers from
// the alkalinity form and the concentration basis; their unitField is -1 here.
constexpr ChemistryRow kAnionRows[] = {
    {14,
     "Chloride",
     UnitField::Chloride,
     {"(as Cl)", "(as CaCO_3)", "(as NaCl)", "(^oFr)", "(^oGer)"},
     2,
     8},
    {15, "Sulfate", UnitField::Sulfate, {"(as SO_4)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, 3, 9},
    {17, nullptr, -1, {}, 43, 10},
    {18, nullptr, -1, {}, 13, 11},
    {19, nullptr, -1, {}, 14, 12},
    {27, "Oxalic acid", UnitField::OxalateUnit, {"(as C_2O_4)", "(as CaCO_3)", "(epm)"}, 27, 27},
    {20,
     "Silica",
     UnitField::Silica,
     {"(as SiO_2)", "(as CaCO_3)", "(as Si)", "(^oFr)", "(^oGer)"},
     4,
     13},
    {22,
     "Phosphate",
     UnitField::Orthophosphate,
     {"(as PO_4)", "(as CaCO_3)", "(as P_2O_5)", "(as P)", "(^oFr)", "(^oGer)"},
     5,
     15},
    {16,
     "Pyrophosphate",
     UnitField::Pyrophosphate,
     {"(as PO_4)", "(as CaCO_3)", "(as P_2O_5)", "(as P)", "(Fr Deg)", "(Ger Deg)", "(epm)"},
     16,
     30},
    {21,
     "H_2S ",
     UnitField::Sulfide,
     {"(as H_2S)", "(as CaCO_3)", "(as S)", "(^oFr)", "(^oGer)"},
     19,
     14},
    {0, "Cyanide", -1, {}, -1, 28},
    {24, "Fluoride", UnitField::Fluoride, {"(as F)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, 6, 17},
    {23, "Nitrate", UnitField::Nitrate, {"(as NO_3)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, 20, 16},
    {10,
     "Boron",
     UnitField::Boron,
     {"(as B)", "(as CaCO_3)", "(as B_2O_5)", "(^oFr)", "(^oGer)"},
     18,
     7},
};

// Bounds the choice by the array size, not by the number of texts in the row. For calcium, choice
// 3 gives "(^oGer)", choice 4 reaches an empty place and choice 7 is refused; the last two both
// return null.
const char* Qualifier(const char* const (&qualifiers)[7], int choice) {
    if (choice < 0 || choice >= 7)
        return nullptr;
    return qualifiers[choice];
}

// Qualifiers of the three alkalinity rows by AlkalinityForm 1..7.
const char* AlkalinityQualifier(int code, int form) {
    static constexpr const char* kCarbonForms[3] = {"(as CO_2)", "(as HCO_3)", "(as CO_3)"};
    switch (form) {
    case 1:
        return "(as CaCO_3)";
    case 2:
    case 3:
        // The index needs a code from 17 to 19, which ChemistryRowText checks before the call.
        // Code 18, for example, picks entry 1, "(as HCO_3)".
        return kCarbonForms[code - 17];
    case 4:
        return "(ml N/30)";
    case 5:
        return "(epm)";
    case 6:
        return "(^oFr)";
    case 7:
        return "(^oGer)";
    default:
        return nullptr;
    }
}

// Forms 2 and 3 name the carbon species, and other forms name the titration result. Code 19 is
// handled by the default branch.
std::string AlkalinityName(int code, int form) {
    bool carbon = form == 2 || form == 3;
    switch (code) {
    case 17:
        return carbon ? "Dissolved CO_2" : "Acidity";
    case 18:
        return carbon ? "Bicarbonate" : "\"M\" Alkalinity";
    default:
        return carbon ? "Carbonate" : "\"P\" Alkalinity";
    }
}

template <std::size_t N> const ChemistryRow* FindRow(const ChemistryRow (&rows)[N], int code) {
    for (const ChemistryRow& row : rows)
        if (row.code == code)
            return &row;
    return nullptr;
}

} // namespace

void GetSeriesCaption(int series, char* caption, char* formula) {
    // Keeps the low 16 bits as a signed number, so a series that arrives as 65535 is treated as
    // -1, the corrosion rate.
    const int s = static_cast<std::int16_t>(series);
    if (s == -1) {
        std::strcpy(caption, "Carbon Steel");
        std::strcpy(formula, UnitSettings.choices[UnitField::CorrosionRate] == 0 ? "mpy" : "mm/yr");
        return;
    }
    for (const SeriesCaption& row : kSeriesCaptions) {
        if (row.first == s || row.second == s) {
            std::strcpy(caption, row.caption);
            std::strcpy(formula, row.formula);
            return;
        }
    }
    std::strcpy(caption, "UNKNOWN");
}

int IsValidReportColumn(int first, int second) {
    for (const auto& pair : kMineralPairs)
        if (pair.saturation == first && pair.excess == second)
            return 1;
    return 0;
}

bool IsMineralSlot(int series) {
    return std::any_of(std::begin(kMineralPairs), std::end(kMineralPairs),
                       [series](const SeriesPair& pair) { return pair.saturation == series; });
}

bool IsNamedSlot(int series) {
    return std::find(std::begin(kNamedSlots), std::end(kNamedSlots), series) !=
           std::end(kNamedSlots);
}

const char* SeriesUnitText(int series) {
    if (IsMineralSlot(series))
        return "   xSAT";
    // Momentary excess slots get their unit here, before the switch, which lists only slots that
    // belong to no mineral pair.
    for (const auto& pair : kMineralPairs)
        if (pair.excess == series)
            return "  mg/L";
    switch (series) {
    case 10:
        return " L.S.I.";
    case 11:
        return " R.S.I.";
    case 31:
        return " P.S.I.";
    case 18:
        return "  Ratio";
    // The one concentration shown in ug/L. DrawTableRows scales this slot by 1000 to match, so the
    // two places must change together.
    case 49:
        return "   ug/L";
    case 47:
    case 48:
    case 50:
    case 51:
    case 52:
    case 53:
        return "   mg/L";
    default:
        return nullptr;
    }
}

// Measures the table in half columns: one for the row labels, one for each used series and one for
// each output that is on. Pair 7 is not counted. The heading and row functions both draw from this
// result, which keeps their texts aligned.
OnePageGrid ComputeOnePageGrid(int tableLeft, int nominalRight, const OnePageColumnsRecord& columns,
                               const bool outputOn[4]) {
    OnePageGrid g{};
    int n = 0;
    int lastChosen = 0;
    for (int k = 0; k < 7; ++k) {
        for (int s : columns.series[k])
            if (s >= 0)
                ++n;
        // Only the first series decides whether a column counts as chosen. Gaps before the last
        // chosen column keep their place in the grid.
        if (columns.series[k][0] >= 0)
            lastChosen = k + 1;
    }
    for (int i = 0; i < 4; ++i)
        if (outputOn[i])
            ++n;
    g.subColumnCount = n;
    g.tableLeft = tableLeft;
    // The label column and n sub-columns share the span, so a half column is span / (n + 1). From
    // 0 to 1200 with n = 11, w is 2 * 1200 / 12 = 200 and h is 100. Integer division can leave the
    // table a few pixels short of nominalRight.
    g.columnWidth = 2 * (nominalRight - tableLeft) / (n + 1);
    g.halfWidth = g.columnWidth / 2;
    const int w = g.columnWidth;
    const int h = g.halfWidth;
    g.edges[0] = tableLeft + h;
    for (int k = 1; k <= 9; ++k) {
        if (n > 2 * k) {
            g.edges[k] = g.edges[0] + k * w;
            if (n == 2 * k + 1) {
                // An odd n ends in a half column. With n = 11 and w = 200, edge 5 is 100 + 5 * 200
                // = 1100 and the remaining edges become 1200, so edges[9] is the right end however
                // many columns there are.
                std::fill(g.edges + k + 1, g.edges + 10, g.edges[k] + h);
                break;
            }
        } else {
            // An even n ends in a full column. With n = 10 and w = 200, edge 4 is 900 and edges 5
            // to 9 all become 1100.
            std::fill(g.edges + k, g.edges + 10, g.edges[k - 1] + w);
            break;
        }
    }
    g.tableRight = g.edges[9];
    // The outputs start right after the last chosen column, or after the label column when none is
    // chosen. With five columns and w = 200 that is 900 + 200 = 1100.
    g.anchor = lastChosen > 0 ? g.edges[lastChosen - 1] + w : g.edges[0];

    // Products, then metals: both on fill a full column, one a half column.
    int left = g.anchor;
    for (int group = 0; group < 2; ++group) {
        const bool first = outputOn[2 * group];
        const bool second = outputOn[2 * group + 1];
        if (first) {
            g.outputLeft[2 * group] = left;
            g.outputRight[2 * group] = left + h;
        }
        if (second) {
            g.outputLeft[2 * group + 1] = first ? left + h : left;
            g.outputRight[2 * group + 1] = first ? left + w : left + h;
        }
        // Moves the metals past the space the products took: a full column for two, a half for
        // one, nothing for none.
        left += first && second ? w : first || second ? h : 0;
    }
    g.bandCount = n / 2;
    return g;
}

// Clearing both lists to -1 first gives each its end mark. The tables hold 9 cations and 14
// anions, so 39 places always leave room for it.
void BuildChemistryRowLists(const std::int32_t flags[36], ChemistryRowLists& lists) {
    std::fill(std::begin(lists.cation), std::end(lists.cation), -1);
    std::fill(std::begin(lists.anion), std::end(lists.anion), -1);
    lists.cationCount = 0;
    lists.anionCount = 0;
    for (const ChemistryRow& row : kCationRows)
        if (flags[row.flag] == 0)
            lists.cation[lists.cationCount++] = row.code;
    for (const ChemistryRow& row : kAnionRows)
        if (flags[row.flag] == 0)
            lists.anion[lists.anionCount++] = row.code;
}

const StoredWater& OnePageWater() {
    return StoredWaters[WaterSlot::Source];
}

bool ChemistryRowText(bool cation, int code, std::string& label, float& value) {
    const ChemistryRow* row = cation ? FindRow(kCationRows, code) : FindRow(kAnionRows, code);
    if (!row || DisplayConfig.ChemistryPrintFlags[row->flag] != 0)
        return false;
    const char* qualifier = nullptr;
    // The alkalinity and cyanide rows must branch off before the general case. Their unitField of
    // -1 is no index into the unit choices, and the alkalinity rows have a null name that must not
    // be assigned to a string.
    if (!cation && code >= 17 && code <= 19) {
        label = AlkalinityName(code, UnitSettings.alkalinityForm);
        qualifier = AlkalinityQualifier(code, UnitSettings.alkalinityForm);
    } else if (!cation && code == 0) {
        label = row->name;
        qualifier = ConcentrationBasis == 3 ? "(epm)" : "(as CN)";
    } else {
        label = row->name;
        qualifier = Qualifier(row->qualifiers, UnitSettings.choices[row->unitField]);
    }
    if (qualifier)
        label += qualifier;
    value = row->slot < 0 ? TotalCyanide : OnePageWater().analysis.values[row->slot];
    return true;
}

std::string TemperatureRowLabel() {
    static constexpr const char* kUnits[3] = {"(^oF)", "(^oC)", "(^oK)"};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    std::string label = "Temperature";
    if (unit >= 0 && unit < 3)
        label += kUnits[unit];
    return label;
}

// Finds room for a title and two lines. The row returned is the loop index in DrawWaterChemistry
// at which the group starts.
ParametersPlacement PlaceParameters(int c, int a) {
    // The cation column is at least three rows shorter, so the group ends level with the last
    // anion. With 9 cations and 14 anions it starts at row 11 and takes rows 11 to 13.
    if (c < a - 2)
        return {a - 3, ParametersPlace::CationColumn, 1};
    if (a < c - 2)
        return {c - 3, ParametersPlace::AnionColumn, 1};
    // Two free rows are one too few, so the group starts right below the anions and its last line
    // uses the extra row.
    if (a == c - 2)
        return {c - 2, ParametersPlace::AnionColumn, 1};
    if (c < a)
        return {c, ParametersPlace::CationColumn, 1};
    // The columns are equally long, or the cations are one longer. The group then goes below both,
    // with its two values side by side.
    return {c, ParametersPlace::Across, 2};
}

int WindowBackgroundFor(int width, int height) {
    return width > height ? kOnePageWideBackground : kOnePageTallBackground;
}

int PrinterBackgroundFor(int width, int height) {
    const float longer = static_cast<float>(std::max(width, height));
    // The lower bound of 1 prevents a division by zero when a device reports no size.
    const float shorter = static_cast<float>(std::max(1, std::min(width, height)));
    // Separates letter paper, 11 / 8.5 = 1.29, from longer pages such as A4, 297 / 210 = 1.41.
    const bool panorama = longer / shorter > 1.31f;
    if (width > height)
        return panorama ? kOnePageWidePanorama : kOnePageWideBackground;
    return panorama ? kOnePageTallPanorama : kOnePageTallPrintBackground;
}

MetafileFrame OnePageMetafileFrame(int windowWidth, int windowHeight, int horzRes, int vertRes,
                                   int horzSizeMm, int vertSizeMm, bool landscape) {
    // Hundredths of a millimetre per pixel. A device 1920 pixels and 480 mm wide gives 25, so a
    // window 1000 pixels wide makes a frame of 25000. A resolution of 0 gives a frame side of 0
    // instead of a division by zero.
    const float x =
        horzRes ? 100.0f * static_cast<float>(horzSizeMm) / static_cast<float>(horzRes) : 0.0f;
    const float y =
        vertRes ? 100.0f * static_cast<float>(vertSizeMm) / static_cast<float>(vertRes) : 0.0f;
    const float width = static_cast<float>(std::abs(windowWidth));
    const float height = static_cast<float>(std::abs(windowHeight));
    if (!landscape)
        return {static_cast<int>(height * y), static_cast<int>(width * x)};
    return {static_cast<int>(width * x), static_cast<int>(height * y)};
}

// The smaller client side sets the page size. A client of 1100 x 600 under a desktop height of 650
// is too wide for the shape, so the height stays 600, the width becomes 776 and the extra 50
// raises the window to 650.
OnePageWindowSize FitOnePageWindow(int clientWidth, int clientHeight, int desktopHeight) {
    const float r = 8.5f / 11.0f;
    const float q = 11.0f / 8.5f;
    const int extra = std::abs(desktopHeight) - std::abs(clientHeight);
    const float h = static_cast<float>(std::abs(clientHeight));
    const float w = static_cast<float>(std::abs(clientWidth));
    if (h > r * w) {
        const int width = static_cast<int>(w);
        return {width, static_cast<int>(static_cast<float>(width) * r) + extra};
    }
    const int height = static_cast<int>(h);
    return {static_cast<int>(static_cast<float>(height) * q), height + extra};
}
