// The cells, row tables and row drawing shared by the blend and mix source pages, and the column
// copy they share with the profile pages.
#include "pages/column_pages.h"

#include "engine/dosage_model.h"
#include "engine/analysis.h"
#include "engine/minerals.h"
#include "engine/units.h"
#include "pages/profile_layout.h"
#include "pages/result_page.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"

#include <cstdio>
#include <cstring>

// Draws tables of text cells, one column per blend point or source water, on a device context. A
// caller takes the line step from the font metrics, puts it with the character width in a
// ColumnCells, and the table drawers then go through the cell helpers down to DrawMarkupText.
// Values come as arguments or from callbacks by column, while unit choices, the alkalinity mode
// and the selected products and metals are read from shared globals at the call, so a repaint
// follows the current settings. The font must already be selected when its metrics are taken, or
// cells and glyphs disagree.
int ColumnPageLineStep(const TEXTMETRICA& tm, bool chemistry) {
    // The twelfth is an integer division: a character height of 16 adds one pixel, a height below
    // 12 adds none.
    if (chemistry)
        return tm.tmHeight + tm.tmHeight / 12 + tm.tmInternalLeading + tm.tmExternalLeading;
    return tm.tmHeight + tm.tmExternalLeading;
}

// The step of 8 leaves one blank cell after a seven-character value: column 0 fills cells 24 to 30
// and column 1 starts at 32. HitColumn repeats the same step, so the two must change together.
int ValueColumn(int k) {
    return 24 + 8 * k;
}

// Works in pixels on the band kept from the last paint. With first 24 and a cell width of 8,
// column 0 answers x from 192 to 255 and column 1 from 256 to 319.
int HitColumn(const ColumnHitBand& band, int x, int y, int count, int first, bool bottomIncluded) {
    if (band.cellWidth == 0 || band.lineHeight == 0)
        return -1;
    // The top edge always belongs to the band; the bottom edge is left to the caller, since one
    // page may end its band on a drawn line and another just before the next.
    if (y < band.top || y > band.bottom || (y == band.bottom && !bottomIncluded))
        return -1;
    // The left edge is included and the right one excluded, so a click on the border of two
    // columns falls in the right-hand one alone.
    for (int k = 0; k < count; ++k)
        if (x >= (first + 8 * k) * band.cellWidth && x < (first + 8 * (k + 1)) * band.cellWidth)
            return k;
    return -1;
}

// Takes positions in cells and lines and scales them to pixels here. The length passed on counts
// the markup characters too, and the text must be a terminated string, never null.
void CellText(const ColumnCells& out, int column, int line, const char* text) {
    DrawMarkupText(out.dc, column * out.w, line * out.step, text,
                   static_cast<int>(std::strlen(text)));
}

void CellFixed(const ColumnCells& out, int column, int line, const char* format, float value) {
    CellText(out, column, line, Fixed7(format, value).c_str());
}

// The terminator at index 7 cuts a longer text so that it cannot run into the next column; a
// shorter text still ends at its own terminator.
void CellValue7(const ColumnCells& out, int column, int line, float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    text[7] = '\0';
    CellText(out, column, line, text);
}

// The code packs years since 1900, month and day as decimal digits: 1240315 gives y 124, m 3 and d
// 15, shown as 03-15-2024 in the month-day-year order. The second date order is tested first, so
// its choice 0 wins over whatever the other field holds.
void FormatColumnPageDate(std::int32_t code, char* text, std::size_t size) {
    const long y = code / 10000;
    const long m = (code - 10000 * y) / 100;
    const long d = code - 10000 * y - 100 * m;
    if (UnitSettings.choices[UnitField::SecondDateOrder] == 0)
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", m, d, y + 1900);
    else if (UnitSettings.choices[UnitField::DateOrder] == 1)
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", d, m, y + 1900);
    else
        std::snprintf(text, size, "%.4ld-%.2ld-%.2ld", y + 1900, m, d);
}

// The caller's buffer needs room for five characters. 930 becomes "0930", and 12345 is cut to
// "1234".
void FormatSampleTime(int time, char* text) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", time);
    // The %04d format yields at least four characters, so the copy never reads past what was
    // written.
    std::memcpy(text, digits, 4);
    text[4] = '\0';
}

namespace {

// Rows whose texts or formats differ between the two pages appear once for each page. Each basis
// list stands at its field's unit choices, up to the epm choice that the epm basis sets for every
// ion ("(as epm)", as the water form's captions read it); aluminium and boron follow their own
// fields, as on the water chemistry page.
// clang-format off
const ChemistryRow kChemistryRows[] = {
    {6, 5, "Calcium", 0, {"(as Ca)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Calcium, "%7.2f"},
    {7, 6, "Magnesium", 1, {"(as Mg)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Magnesium, "%7.2f"},
    {8, 7, "Sodium", 2, {"(as Na)", "(as CaCO_3)", "(as NaCl)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Sodium, "%7.2f"},
    {9, 8, "Potassium", 3, {"(as K)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Potassium, "%7.2f"},
    {10, 9, "Iron", 4, {"(as Fe)", "(as CaCO_3)", "(as Fe_2O_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Iron, "%7.2f"},
    {11, 0, "Manganese", UnitField::Manganese, {"(as Mn)", "(as MnO)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Manganese, "%7.1f"},
    {0, 13, "Manganese", UnitField::Manganese, {"(as Mn)", "(as MnO)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Manganese, "%7.2f"},
    {12, 10, "Ammonia", 5, {"(as NH_3)", "(as CaCO_3)", "(as N)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Ammonia, "%7.2f"},
    {13, 11, "Aluminum", UnitField::Aluminium, {"(as Al)", "(as CaCO_3)", "(as Al_2O_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Aluminium, "%7.2f"},
    {14, 0, "Zinc", UnitField::Zinc, {"(as Zn)", "(as ZnO)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Zinc, "%7.1f"},
    {0, 14, "Zinc", UnitField::Zinc, {"(as Zn)", "(as ZnO)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Zinc, "%7.2f"},
    {15, 12, "Boron", UnitField::Boron, {"(as B)", "(as CaCO_3)", "(as B_2O_5)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Boron, "%7.2f"},
    {18, 17, "Chloride", 9, {"(as Cl)", "(as CaCO_3)", "(as NaCl)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Chloride, "%7.1f"},
    {19, 18, "Sulfate", 10, {"(as SO_4)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Sulfate, "%7.1f"},
    {23, 0, "Oxalic acid", 23, {"(as C_2O_4)", "(as CaCO_3)", "(as epm)", "(moles/L)"}, IonSlot::Oxalate, "%7.1f"},
    {0, 22, "Oxalic acid", 23, {"(as C_2O_4)", "(as CaCO_3)", "(as epm)"}, IonSlot::Oxalate, nullptr},
    {24, 23, "Silica", 14, {"(as SiO_2)", "(as CaCO_3)", "(as Si)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Silica, "%7.1f"},
    {25, 0, "Phosphate", 15, {"(as PO_4)", "(as CaCO_3)", "(as P_2O_5)", "(^oFr)", "(^oGer)", nullptr, "(as epm)"}, IonSlot::Orthophosphate, "%7.1f"},
    {0, 24, "Phosphate", 15, {"(as PO_4)", "(as CaCO_3)", "(as P2O5)", "(^oFr)", "(^oGer)", nullptr, "(as epm)"}, IonSlot::Orthophosphate, "%7.1f"},
    {26, 0, "Pyrophosphate", 25, {"(as PO_4)", "(as CaCO_3)", "(as P2O5)", "(as P)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Pyrophosphate, "%7.1f"},
    {0, 25, "Pyrophosphate", 25, {"(as PO_4)", "(as CaCO_3)", "(as P2O5)", "(as P)", "(Fr Deg)", "(Ger Deg)", "(as epm)"}, IonSlot::Pyrophosphate, "%7.1f"},
    {27, 0, "H_2S ", 13, {"(as H_2S)", "(as CaCO_3)", "(as S)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::HydrogenSulfide, "%7.1f"},
    {0, 26, "H2S ", 13, {"(as H2S)", "(as CaCO_3)", "(as S)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::HydrogenSulfide, "%7.1f"},
    {28, 27, "Fluoride", 16, {"(as F)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Fluoride, "%7.2f"},
    {29, 28, "Nitrate", 17, {"(as NO_3)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Nitrate, "%7.2f"},
    {32, 31, "pH", -1, {}, IonSlot::Ph, "%7.2f"},
    {33, 0, "Temperature", 18, {"(^oF)", "(^oC)", "(^oK)"}, IonSlot::Temperature, "%7.2f"},
    // The degree sign of the screen font's OEM code page.
    {0, 32, "Temperature", 18, {"(\xF8" "F)", "(\xF8" "C)", "(\xF8" "K)"}, IonSlot::Temperature, "%7.2f"},
    // No analysis of a mix source holds these.
    {0, 33, "pCO2(atm)", -1, {}, -1, "%7.2f"},
    {0, 34, "Pressure(atm)", -1, {}, -1, "%7.2f"},
    {0, 35, "Density(mg/L)", -1, {}, -1, "%7.2f"},
};
// clang-format on

} // namespace

// The span views the static table, so it and the row pointers taken from it stay valid for the
// whole run.
std::span<const ChemistryRow> ChemistryRows() {
    return kChemistryRows;
}

// A row without a unit field, a choice outside 0 to 7 and a choice whose list entry is null all
// leave the basis empty, and the label then carries the name alone. Phosphate has such a null
// entry at choice 5, which keeps its epm text at choice 6.
std::string ChemistryRowLabel(const ChemistryRow& row, int cells) {
    std::string basis;
    if (row.unitField >= 0) {
        const int choice = UnitSettings.choices[row.unitField];
        if (choice >= 0 && choice < 8 && row.basis[choice] != nullptr)
            basis = row.basis[choice];
    }
    // A label longer than its cells ran under the first value cell, which covered its end
    // ("Pyrophosphate(as PO4" without its ")").
    return FitRowLabel(row.label, basis, cells);
}

const ChemistryRow* MixChemistryRowOf(int slot) {
    for (const ChemistryRow& row : kChemistryRows)
        if (row.mixLine != 0 && row.slot == slot)
            return &row;
    return nullptr;
}

void DrawAlkalinityRows(const ColumnCells& out, int line, int count,
                        const std::function<float(int k, int row)>& value) {
    // Modes 1 and 2 change the captions alone. The callback has to follow the same mode itself, or
    // the numbers would stand under the wrong names.
    const bool species = AlkalinityDisplayMode == 1 || AlkalinityDisplayMode == 2;
    CellText(out, 4, line, species ? "Dissolved CO_2  " : "Acidity        ");
    CellText(out, 4, line + 1, species ? "Bicarbonate    " : "\"M\" Alkalinity");
    CellText(out, 4, line + 2, species ? "Carbonate     " : "\"P\" Alkalinity");
    for (int k = 0; k < count; ++k)
        for (int r = 0; r < 3; ++r) {
            CellText(out, ValueColumn(k), line + r, "       ");
            CellFixed(out, ValueColumn(k), line + r, "%7.1f", value(k, r));
        }
}

// The feed rows name the acids and alkalis of their own list; nitric acid (3), limestone (5) and no
// choice read "None Selected".
const char* ColumnAcidName(int choice) {
    static const char* const kNames[] = {"Sulfuric Acid", "Hydrochloric Acid", "Carbon Dioxide"};
    return choice >= 0 && choice < 3 ? kNames[choice] : "None Selected";
}

// Choices 0 to 4 index the list, so 3 reads "Caustic Soda"; any other value, including a negative
// one, reads "None Selected".
const char* ColumnAlkaliName(int choice) {
    static const char* const kNames[] = {"Lime", "Soda Ash", "Sodium Bicarbonate", "Caustic Soda",
                                         "Caustic Potash"};
    return choice >= 0 && choice < 5 ? kNames[choice] : "None Selected";
}

namespace {

// Draws one model result in seven cells: "N/A" when there is no number, the plain value for status
// 0, and a bracketed value for any other status.
void ModelCell(const ColumnCells& out, int column, int line, float value, int status) {
    if (!ModelOutputComputed(value, status)) { // the model gave no number
        CellText(out, column, line, "    N/A");
        return;
    }
    if (status == 0) {
        CellFixed(out, column, line, "%7.2f", value);
        return;
    }
    // The brackets take two of the seven characters, which is why the value goes through the
    // five-character formatter here.
    char five[kFormatBufferSize];
    FormatValue5(five, value);
    const std::string text = std::string("[") + five + "]";
    // The tint goes with the status: 1 and 3 share one, 2 has its own, and any other nonzero
    // status stays black.
    if (status == 1 || status == 3)
        SetTextColor(out.dc, RGB(42, 0, 42));
    else if (status == 2)
        SetTextColor(out.dc, RGB(42, 0, 0));
    else
        SetTextColor(out.dc, RGB(0, 0, 0));
    CellText(out, column, line, text.c_str());
    // The device context keeps its text colour, so without this the cells drawn next would take on
    // the tint.
    SetTextColor(out.dc, RGB(0, 0, 0));
}

// The series number selects the row of both arrays: 0 and 1 are the products, 2 and 3 the metals.
// The loop stops at 12 columns, the size of those arrays, even if count is larger.
void ModelRow(const ColumnCells& out, int line, const char* name, const TreatmentColumns& t,
              int series) {
    char label[21];
    // The name is cut to 20 characters, which fill cells 4 to 23 and end right before the first
    // value column at 24.
    std::snprintf(label, sizeof label, "%.20s", name);
    CellText(out, 4, line, label);
    for (int k = 0; k < t.count && k < 12; ++k)
        ModelCell(out, ValueColumn(k), line, t.value[series][k], t.status[series][k]);
}

} // namespace

// Rows move up when a slot is empty. With all four slots set and products under one heading,
// starting at line L, the heading is at L, the products at L+1 and L+2, the metal heading at L+4,
// the metals at L+5 and L+6, and L+7 is returned.
int DrawTreatmentRows(const ColumnCells& out, int line, const TreatmentColumns& t) {
    const bool p1 = SlotFlags.productOne != 0;
    const bool p2 = SlotFlags.productTwo != 0;
    const bool m1 = SlotFlags.metalOne != 0;
    const bool m2 = SlotFlags.metalTwo != 0;
    const int k1 = ModelClassOf(ProductOne.record);
    const int k2 = ModelClassOf(ProductTwo.record);
    if (p1) {
        CellText(out, 2, line++, ProfileModelHeading(k1));
        ModelRow(out, line, ProductOne.record.name, t, 0);
    }
    if (p2) {
        if (p1) {
            ++line;
            // The second product gets its own heading when exactly one of the two is of class 2;
            // otherwise it follows directly under the first one's heading.
            if ((k2 == 2 && k1 != 2) || (k1 == 2 && k2 != 2))
                CellText(out, 2, line++, ProfileModelHeading(k2));
        }
        ModelRow(out, line, ProductTwo.record.name, t, 1);
    }
    if (p1 || p2)
        ++line;
    if (m1) {
        ++line;
        CellText(out, 2, line++, ProfileModelHeading(ModelClassOf(MetalOne.record)));
        ModelRow(out, line, MetalOne.record.name, t, 2);
    }
    if (m2) {
        ++line;
        // Metal two stands under metal one's heading and draws a heading itself just when metal
        // one is not selected.
        if (!m1)
            CellText(out, 2, line++, ProfileModelHeading(ModelClassOf(MetalTwo.record)));
        ModelRow(out, line, MetalTwo.record.name, t, 3);
    }
    return line + 1;
}

// Both callbacks are called again for each block and must return references or pointers to stored
// data; a lambda that returned a ResultVector by value would leave a dangling reference.
int DrawIndicatorTable(const ColumnCells& out, int shift, int count, ResultSite site,
                       const std::function<const ResultVector&(int k)>& results,
                       const std::function<const float*(int k)>& water) {
    CellText(out, 2, 5 - shift, "SATURATION LEVEL");
    int line = 6 - shift;
    for (const PageMineralLine& m : IndicatorPageMinerals()) {
        const MineralRow& row = MineralRowOf(m.mineral);
        CellText(out, 4, line, m.caption);
        CellText(out, 4, line + 42, m.caption);
        for (int k = 0; k < count; ++k) {
            const ResultVector& r = results(k);
            CellFixed(out, ValueColumn(k), line, "%7.2f", r[row.saturationSlot]);
            CellFixed(out, ValueColumn(k), line + 42, "%7.2f", r[row.excessSlot]);
        }
        ++line;
    }
    CellText(out, 2, 24 - shift, "SIMPLE INDICES");
    CellText(out, 2, 31 - shift, "CRITICAL PARAMETERS");
    CellText(out, 2, 39 - shift, "TOTAL VERSUS FREE IONS");
    // The trailing blanks lengthen the heading so that it reaches across the value columns.
    const std::string excess = "FREE ION MOMENTARY EXCESS (ppm)" + std::string(42, ' ');
    CellText(out, 2, 47 - shift, excess.c_str());
    for (const IndicatorPageRow& row : IndicatorPageRows()) {
        // The shared rows count their lines one less than this table does, hence the added 1.
        const int at = row.line + 1 - shift;
        CellText(out, 4, at, row.label);
        for (int k = 0; k < count; ++k) {
            const ResultVector& r = results(k);
            // The site's rule is asked before any formatting, so a result that does not apply to
            // this water shows the site's replacement text and not a meaningless number.
            if (!SlotShown(site, r, water(k), row.slot))
                CellText(out, ValueColumn(k), at, NoValueText(site, row.slot));
            else if (row.format == nullptr)
                CellValue7(out, ValueColumn(k), at, ScaledCellValue(r[row.slot], row.scale));
            else
                CellFixed(out, ValueColumn(k), at, row.format, r[row.slot]);
        }
    }
    // This is a fixed end, not a count of what was drawn: it is the last excess row for a list of
    // 17 minerals (48 to 64) and needs changing along with the list.
    return 64 - shift;
}
