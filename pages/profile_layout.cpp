// The drawing of the profile pages: rows as data, values from the profile table.
#include "pages/profile_layout.h"

#include "engine/dosage_model.h"
#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/minerals.h"
#include "engine/units.h"
#include "pages/result_page.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Draws the profile pages' text on a device context, turning each column and line number into
// pixels by the cell size. The chemistry drawing walks a table of fixed rows, then adds feed rows
// and product and metal blocks whose lines depend on which of them are in use; the indicator
// drawing walks the two tables at the end of the file. No chemistry is computed here: the values
// come from the table passed in. Units, pH control mode, product slots and alkalinity mode are
// read from shared state at drawing time, so the caller must bring the table up to date with them
// first.
constexpr int kPoints = 7;

// Points 0 to 6 start at columns 24, 32 and so on to 72. A value takes seven cells, which leaves
// one blank before the next. The column copy in the page's mouse handling tests clicks against the
// same start, spacing and count, so they must change together.
int ValueColumn(int k) {
    return 24 + 8 * k;
}

// The text must end in a null character, since its length is measured here. It goes through the
// markup drawing, which is why labels can be written as "CaCO_3".
void Text(const ProfileCells& out, int column, int line, const char* text) {
    DrawMarkupText(out.dc, column * out.w, line * out.h, text, static_cast<int>(std::strlen(text)));
}

// A fixed-point cell cut to its first seven characters ("    N/A" for a value not computed).
void Fixed(const ProfileCells& out, int column, int line, const char* format, float value) {
    Text(out, column, line, Fixed7(format, value).c_str());
}

// Serves the rows that have no printf format of their own: FormatValue7 chooses how the number is
// written.
void Value7(const ProfileCells& out, int column, int line, float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    Text(out, column, line, text);
}

// --- Head line --------------------------------------------------------------------------------

void FormatDate(std::int32_t d, char* text, std::size_t size) {
    // The date is one integer: the years since 1900, then two digits each for month and day. A
    // leading part of 101 therefore prints as the year 2001, and a date of 0 prints a zero month
    // and day with the year 1900.
    const long y = d / 10000;
    const long m = (d % 10000) / 100;
    const long day = d % 100;
    // A setting other than 0 or 1 gives year, month, day, so an unexpected value still fills the
    // buffer.
    switch (UnitSettings.choices[UnitField::DateOrder]) {
    case 0:
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", m, day, y + 1900);
        break;
    case 1:
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", day, m, y + 1900);
        break;
    default:
        std::snprintf(text, size, "%.4ld-%.2ld-%.2ld", y + 1900, m, day);
        break;
    }
}

// --- Chemistry rows ---------------------------------------------------------------------------

struct ChemistryRow {
    // Lines missing from the table belong to other code or stay blank: 16 and 30 are headings, 19
    // to 21 the alkalinity rows, 15 and 29 are empty.
    int line;
    const char* label;
    // Index into UnitSettings.choices; the number found there selects one of the qualifiers.
    int unitField; // -1: no qualifier
    // The position is the value of the unit choice, so the order must follow the numbering of that
    // setting: choice 2 for sodium gives "(as NaCl)". Entries not listed are null.
    const char* qualifiers[8];
    // Index into the water of each point, not into its results.
    int slot;
    // Should give seven characters, since Fixed cuts off the rest.
    const char* format;
};

// clang-format off
const ChemistryRow kChemistryRows[] = {
    {5, "Calcium", 0, {"(as Ca)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Calcium, "%7.2f"},
    {6, "Magnesium", 1, {"(as Mg)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Magnesium, "%7.2f"},
    {7, "Sodium", 2, {"(as Na)", "(as CaCO_3)", "(as NaCl)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Sodium, "%7.2f"},
    {8, "Potassium", 3, {"(as K)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Potassium, "%7.2f"},
    {9, "Iron", 4, {"(as Fe)", "(as CaCO_3)", "(as Fe_2O_3)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Iron, "%7.2f"},
    {10, "Manganese", 26, {"(as Mn)", "(as MnO)", "(as CaCO_3)", "(\xB0" "Fr)", "(\xB0" "Ger)", " (epm)"}, IonSlot::Manganese, "%7.2f"},
    {11, "Ammonia", 5, {"(as NH_3)", "(as CaCO_3)", "(as N)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Ammonia, "%7.2f"},
    {12, "Aluminum", UnitField::Aluminium, {"(as Al)", "(as CaCO_3)", "(as Al_2O_3)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Aluminium, "%7.2f"},
    {13, "Zinc", 24, {"(as Zn)", "(as ZnO)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Zinc, "%7.2f"},
    {14, "Boron", UnitField::Boron, {"(as B)", "(as CaCO_3)", "(as B_2O_5)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Boron, "%7.2f"},
    {17, "Chloride", 9, {"(as Cl)", "(as CaCO_3)", "(as NaCl)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Chloride, "%7.1f"},
    {18, "Sulfate", 10, {"(as SO_4)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Sulfate, "%7.1f"},
    {22, "Oxalic acid", 23, {"(as C_2O_4)", "(as CaCO_3)", "(as epm)"}, IonSlot::Oxalate, "%7.1f"},
    {23, "Silica", 14, {"(as SiO_2)", "(as CaCO_3)", "(as Si)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Silica, "%7.1f"},
    {24, "Phosphate", 15, {"(as PO_4)", "(as CaCO_3)", "(as P2O5)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Orthophosphate, "%7.1f"},
    {25, "Pyrophosphate", 25, {"(as PO_4)", "(as CaCO_3)", "(as P2O5)", "(as P)", "(Fr Deg)", "(Ger Deg)", "(as epm)"}, IonSlot::Pyrophosphate, "%7.1f"},
    {26, "H2S ", 13, {"(as H2S)", "(as CaCO_3)", "(as S)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::HydrogenSulfide, "%7.1f"},
    {27, "Fluoride", 16, {"(as F)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Fluoride, "%7.2f"},
    {28, "Nitrate", 17, {"(as NO_3)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}, IonSlot::Nitrate, "%7.2f"},
    {31, "pH", -1, {}, IonSlot::Ph, "%7.2f"},
    {32, "Temperature", 18, {"(^oF)", "(^oC)", "(^oK)"}, IonSlot::Temperature, "%7.2f"},
};
// clang-format on

// The label fits the 20 cells before the first value column: a longer one ran under the first
// value cell, which covered its end.
std::string RowLabel(const ChemistryRow& row) {
    std::string qualifier;
    if (row.unitField >= 0) {
        const int choice = UnitSettings.choices[row.unitField];
        // A choice outside the array or without a text leaves the label unqualified; a std::string
        // must not be assigned a null pointer.
        if (choice >= 0 && choice < 8 && row.qualifiers[choice] != nullptr)
            qualifier = row.qualifiers[choice];
    }
    return FitRowLabel(row.label, qualifier, 20);
}

// A dosage or corrosion-rate cell: plain when its model gave no remark, else the value in
// brackets in the remark's colour.
void ModelCell(const ProfileCells& out, int column, int line, float value, int status) {
    // Tested before the status, so that a value the model did not compute is never formatted, with
    // or without brackets.
    if (!ModelOutputComputed(value, status)) { // the model gave no number
        Text(out, column, line, "    N/A");
        return;
    }
    if (status == 0) {
        Fixed(out, column, line, "%7.2f", value);
        return;
    }
    // Five characters and the two brackets fill the same seven cells as a plain value.
    char five[kFormatBufferSize];
    FormatValue5(five, value);
    const std::string text = std::string("[") + five + "]";
    // Remarks 1 and 3 share one colour and 2 has its own; any other nonzero status keeps the
    // brackets but stays black.
    COLORREF colour = RGB(0, 0, 0);
    if (status == 1 || status == 3)
        colour = RGB(42, 0, 42);
    else if (status == 2)
        colour = RGB(42, 0, 0);
    SetTextColor(out.dc, colour);
    Text(out, column, line, text.c_str());
    // The device context keeps its text colour, so without this the cells drawn next would take
    // the remark's colour.
    SetTextColor(out.dc, RGB(0, 0, 0));
}

// Values and statuses are parallel arrays with an entry for each of the seven points. The name
// starts at column 4 and is cut to 20 characters, so it ends just before the first value at column
// 24.
void ModelRow(const ProfileCells& out, int line, const char* name, const float* values,
              const std::int16_t* statuses) {
    char label[21];
    std::snprintf(label, sizeof label, "%.20s", name);
    Text(out, 4, line, label);
    for (int k = 0; k < kPoints; ++k)
        ModelCell(out, ValueColumn(k), line, values[k], statuses[k]);
}

// The dosage and corrosion-rate blocks from `line` (the line after the feed rows).
void DrawModelBlocks(const ProfileCells& out, const ProfileTableRecord& t, int line) {
    // From here `line` is a running position that only the blocks in use move on. Starting at 34
    // with product one and metal one, the product heading is on 35 and its row on 36, the metal
    // heading on 39 and its row on 40.
    const bool p1 = SlotFlags.productOne != 0;
    const bool p2 = SlotFlags.productTwo != 0;
    const bool m1 = SlotFlags.metalOne != 0;
    const bool m2 = SlotFlags.metalTwo != 0;
    // The boundary of 2 is the one ProfileModelHeading uses, so the comparison below agrees with
    // the heading product one was given.
    const bool p1Rate = ModelClassOf(ProductOne.record) >= 2;
    const bool p2Rate = ModelClassOf(ProductTwo.record) >= 2;
    if (p1) {
        ++line;
        Text(out, 2, line++, ProfileModelHeading(ModelClassOf(ProductOne.record)));
        ModelRow(out, line++, ProductOne.record.name, t.productOneDose, t.productOneStatus);
    }
    if (p2) {
        const char* heading = nullptr;
        // With both products in use, product two needs a heading of its own only when its kind of
        // model differs from product one's; otherwise its row follows directly below. Starting at
        // 34 with a dosage and then a rate model, the rows are on 36 and 39, the second heading on
        // 38.
        if (p1 && !p1Rate && p2Rate)
            heading = "CORROSION RATE PREDICTION";
        else if (p1Rate && !p2Rate)
            heading = "DOSAGE";
        if (heading != nullptr) {
            ++line;
            Text(out, 2, line++, heading);
        } else if (!p1) {
            ++line;
        }
        ModelRow(out, line++, ProductTwo.record.name, t.productTwoDose, t.productTwoStatus);
    }
    // Added to the blank line each metal heading makes for itself, this sets the metals further
    // apart from the products.
    if (p1 || p2)
        ++line;
    if (m1) {
        ++line;
        Text(out, 2, line++, ProfileModelHeading(ModelClassOf(MetalOne.record)));
        ModelRow(out, line++, MetalOne.record.name, t.metalOneRate, t.metalOneStatus);
    }
    if (m2) {
        // When metal one is in use its heading serves both metals, and this row goes directly
        // under metal one's.
        if (!m1) {
            ++line;
            Text(out, 2, line++, ProfileModelHeading(ModelClassOf(MetalTwo.record)));
        }
        ModelRow(out, line, MetalTwo.record.name, t.metalTwoRate, t.metalTwoStatus);
    }
}

} // namespace

const char* ProfileModelHeading(int modelClass) {
    return modelClass < 2 ? "DOSAGE" : "CORROSION RATE PREDICTION";
}

void DrawProfileHeadLine(const ProfileCells& out, int labelColumn, int numberColumn) {
    // The head line describes the working analysis and not the waters of the profile table. The
    // one buffer is reused, so each text must be drawn before the next is formatted.
    const WaterAnalysis& a = WorkingAnalysis;
    char text[32];
    Text(out, labelColumn, 1, "Sample ID:");
    std::snprintf(text, sizeof text, "%5d", a.sampleNumber);
    Text(out, numberColumn, 1, text);
    Text(out, 21, 1, "Report Date:");
    FormatDate(a.reportDate, text, sizeof text);
    Text(out, 34, 1, text);
    Text(out, 47, 1, "Sampled:");
    FormatDate(a.sampleDate, text, sizeof text);
    Text(out, 56, 1, text);
    Text(out, 67, 1, "at");
    std::snprintf(text, sizeof text, "%04d", a.sampleTime);
    // Keeps the time to four characters whatever the number: 930 shows as 0930, and a longer value
    // is cut.
    text[4] = '\0';
    Text(out, 70, 1, text);
}

void DrawProfileColumnHeading(const ProfileCells& out, bool ph) {
    // Eight underscores fill the eight cells of a column, so the marks join into one rule. They go
    // straight to TextOutA, which draws them literally, and come before the heading, which is
    // written over the middle of the rule.
    for (int k = 0; k < kPoints; ++k)
        TextOutA(out.dc, ValueColumn(k) * out.w, 3 * out.h, "________", 8);
    if (ph) {
        Text(out, 51, 3, " pH ");
        return;
    }
    std::string heading = " TEMPERATURE ";
    static const char kLetters[] = {'F', 'C', 'K'};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    // A unit outside 0 to 2 would index past the letters, so the heading then stays without a
    // unit.
    if (unit >= 0 && unit <= 2)
        heading += std::string("(\xF8") + kLetters[unit] + ") ";
    Text(out, 44, 3, heading.c_str());
}

void DrawProfileAlkalinityRows(const ProfileCells& out, const ProfileTableRecord& t, int line) {
    // Mode 1 shows the carbonate species, any other mode acidity with the M and P alkalinities.
    // The pages call this function alone when the display mode changes, so it must not rely on
    // anything else being redrawn.
    const bool species = AlkalinityDisplayMode == 1;
    // The trailing blanks cover what the other mode's label would leave behind when the rows are
    // redrawn in place.
    Text(out, 4, line, species ? "Dissolved CO2  " : "Acidity        ");
    Text(out, 4, line + 1, species ? "Bicarbonate    " : "\"M\" Alkalinity");
    Text(out, 4, line + 2, species ? "Carbonate     " : "\"P\" Alkalinity");
    for (int k = 0; k < kPoints; ++k) {
        // The order matches the three labels from top to bottom.
        const float values[3] = {species ? t.carbonicAcid[k] : t.chargeSumAlkalinity[k],
                                 species ? t.bicarbonate[k] : t.results[k][ResultSlot::MAlkalinity],
                                 species ? t.carbonate[k] : t.results[k][ResultSlot::PAlkalinity]};
        for (int r = 0; r < 3; ++r) {
            Text(out, ValueColumn(k), line + r, "       ");
            Fixed(out, ValueColumn(k), line + r, "%7.1f", values[r]);
        }
    }
}

int DrawProfileChemistry(const ProfileCells& out, const ProfileTableRecord& t, bool ph) {
    Text(out, 2, 4, "CATIONS");
    // The heading line carries the quantity the profile runs over, so each column shows its own pH
    // or temperature.
    for (int k = 0; k < kPoints; ++k)
        Fixed(out, ValueColumn(k), 4, "%7.2f",
              t.waters[k][ph ? IonSlot::Ph : IonSlot::Temperature]);
    for (const ChemistryRow& row : kChemistryRows) {
        const std::string label = RowLabel(row);
        Text(out, 4, row.line, label.c_str());
        for (int k = 0; k < kPoints; ++k)
            Fixed(out, ValueColumn(k), row.line, row.format, t.waters[k][row.slot]);
    }
    Text(out, 2, 16, "ANIONS");
    DrawProfileAlkalinityRows(out, t, 19);
    Text(out, 2, 30, "PARAMETERS");
    Text(out, 4, 33, "Calculated T.D.S.");
    for (int k = 0; k < kPoints; ++k)
        Fixed(out, ValueColumn(k), 33, "%7.2f", t.results[k][ResultSlot::TotalDissolvedSolids]);

    // From here the lines depend on the pH control mode. Mode 3 draws acid on 34 and alkali on 35
    // and returns 36; mode 2 puts alkali on 34 and returns 35; with neither feed the result is 34.
    int line = 34;
    const int mode = PhControlMode;
    if (mode == 1 || mode == 3) {
        Text(out, 4, line, AcidFeedName(UnitSettings.acidChoice));
        for (int k = 0; k < kPoints; ++k)
            Fixed(out, ValueColumn(k), line, "%7.2f", t.acidFeed[k]);
        ++line;
    }
    if (mode == 2 || mode == 3) {
        Text(out, 4, line, AlkaliFeedName(UnitSettings.alkaliChoice));
        for (int k = 0; k < kPoints; ++k)
            Fixed(out, ValueColumn(k), line, "%7.2f", t.alkaliFeed[k]);
        ++line;
    }
    // The line is passed by value, so the result still points just after the feed rows. The page
    // takes it as the bottom of the column-copy band, which leaves the model blocks outside the
    // band.
    DrawModelBlocks(out, t, line);
    return line;
}

void DrawProfileIndicators(const ProfileCells& out, const ProfileTableRecord& t, bool ph) {
    Text(out, 2, 4, "SATURATION LEVEL");
    for (int k = 0; k < kPoints; ++k)
        Fixed(out, ValueColumn(k), 4, "%7.2f",
              t.waters[k][ph ? IonSlot::Ph : IonSlot::Temperature]);
    int line = 5;
    for (const PageMineralLine& m : IndicatorPageMinerals()) {
        const MineralRow& row = MineralRowOf(m.mineral);
        Text(out, 4, line, m.caption);
        Text(out, 4, line + 42, m.caption);
        for (int k = 0; k < kPoints; ++k) {
            Fixed(out, ValueColumn(k), line, "%7.2f", t.results[k][row.saturationSlot]);
            Fixed(out, ValueColumn(k), line + 42, "%7.2f", t.results[k][row.excessSlot]);
        }
        ++line;
    }
    Text(out, 2, 23, "SIMPLE INDICES");
    Text(out, 2, 30, "CRITICAL PARAMETERS");
    Text(out, 2, 38, "TOTAL VERSUS FREE IONS");
    const std::string excess = "FREE ION MOMENTARY EXCESS (ppm)" + std::string(42, ' ');
    Text(out, 2, 46, excess.c_str());
    for (const IndicatorPageRow& row : IndicatorPageRows()) {
        Text(out, 4, row.line, row.label);
        for (int k = 0; k < kPoints; ++k) {
            const ResultVector& r = t.results[k];
            // Decided for each point from its own results and water, so one row can mix numbers
            // with the text for a missing value.
            if (!SlotShown(ResultSite::ProfilePage, r, t.waters[k], row.slot))
                Text(out, ValueColumn(k), row.line, NoValueText(ResultSite::ProfilePage, row.slot));
            else if (row.format == nullptr)
                Value7(out, ValueColumn(k), row.line, ScaledCellValue(r[row.slot], row.scale));
            else
                Fixed(out, ValueColumn(k), row.line, row.format, r[row.slot]);
        }
    }
}

std::span<const IndicatorPageRow> IndicatorPageRows() {
    // Static storage keeps the returned span valid after the call. The lines leave room for the
    // headings that DrawProfileIndicators puts on 23, 30 and 38, so a moved row must stay clear of
    // them.
    static constexpr IndicatorPageRow kRows[] = {
        {24, "Langelier Saturation", 10, "%7.1f", 1.0f},
        {25, "Ryznar Stability", 11, "%7.1f", 1.0f},
        {26, "Puckorius(Practical)", 31, "%7.1f", 1.0f},
        {27, "Larson-Skold", 18, "%7.1f", 1.0f},
        {28, "CCPP", 47, "%7.1f", 1.0f},
        {31, "D.I.C. (mg C/L)", 48, nullptr, 1.0f},
        {32, "Cu Solubility(ppm)", 50, nullptr, 1.0f},
        {33, "Pb Solubility(ppb)", 49, nullptr, 1000.0f},
        {34, "Zn Solubility(ppm)", 51, "%7.1f", 1.0f},
        {35, "PPO4 Solubility(ppm)", 52, "%7.1f", 1.0f},
        {36, "PO4 Solubility(ppm)", 53, "%7.1f", 1.0f},
        {39, "Total Calcium", 6, "%7.1f", 1.0f},
        {40, "Free Calcium", 7, "%7.1f", 1.0f},
        {41, "Total Carbonate", 8, "%7.1f", 1.0f},
        {42, "Free Carbonate", 9, "%7.1f", 1.0f},
        {43, "Total Phosphate", 16, "%7.1f", 1.0f},
        {44, "Free Phosphate", 17, "%7.1f", 1.0f},
    };
    return kRows;
}

std::span<const PageMineralLine> IndicatorPageMinerals() {
    static constexpr PageMineralLine kLines[] = {
        {Mineral::Calcite, "Calcite (CaCO_3)"},
        {Mineral::Aragonite, "Aragonite (CaCO_3)"},
        {Mineral::CalciumOxalate, "Calcium oxalate"},
        {Mineral::Anhydrite, "Anhydrite (CaSO_4)"},
        {Mineral::Gypsum, "Gypsum (CaSO_4*2H_2O)"},
        {Mineral::TricalciumPhosphate, "Tricalcium phosphate"},
        {Mineral::Hydroxyapatite, "Hydroxylapatite"},
        {Mineral::CalciumPyrophosphate, "Ca polyphosphate"},
        {Mineral::ZincPhosphate, "Zinc phosphate"},
        {Mineral::ZincPyrophosphate, "Zinc pyrophosphate"},
        {Mineral::Fluorite, "Fluorite (CaF_2)"},
        {Mineral::Silica, "Silica (SiO_2)"},
        {Mineral::Brucite, "Brucite (Mg(OH)_2)"},
        {Mineral::MagnesiumSilicate, "Magnesium silicate"},
        {Mineral::FerricHydroxide, "Ferric hydroxide"},
        {Mineral::Siderite, "Siderite (FeCO_3)"},
        {Mineral::Strengite, "Strengite (FePO4)"},
    };
    return kLines;
}
