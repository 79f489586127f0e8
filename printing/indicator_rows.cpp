/*
 * Draws one heading or one labelled row of an indicator section on the current print line.
 * PrintIndicatorRow picks the section, finds the row code in a small table and draws the label
 * from its left edge and the value up to its right edge. Most values come from the result vector
 * by slot number, while corrosion rates and dosages come from the model output rows and the
 * residence time from SystemSpec. The device context and line position are shared print state, so
 * a page must be open before a call. Headings leave the normalOem font selected, which ordinary
 * rows rely on.
 */
#include "printing/indicator_rows.h"

#include "engine/dosage_model.h"
#include "engine/minerals.h"
#include "engine/units.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "state/displayed_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"
#include "textreports/report_water_view.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

namespace {

using LabelledSlot = IndicatorLabelledSlot;

// clang-format off
const IndicatorMineralCaption kMineralCaptions[] = {
    {Mineral::Calcite, "Calcite (CaCO_3)", "Calcite (CaCO_3)"},
    {Mineral::Aragonite, "Aragonite (CaCO_3)", "Aragonite (CaCO_3)"},
    {Mineral::Anhydrite, "Anhydrite (CaSO_4)", "Anhydrite (CaSO_4)"},
    {Mineral::Gypsum, "Gypsum (CaSO_4*2H_2O)", "Gypsum (CaSO_4*2H_2O)"},
    {Mineral::TricalciumPhosphate, "Calcium phosphate", "Calcium phosphate"},
    {Mineral::Hydroxyapatite, "Hydroxyapatite", "Hydroxyapatite "},
    {Mineral::Fluorite, "Fluorite (CaF_2)", "Fluorite (CaF_2)"},
    {Mineral::Silica, "Silica (SiO_2)", "Silica (SiO_2)"},
    {Mineral::Brucite, "Brucite (Mg(OH)_2)", "Brucite (Mg(OH)_2)"},
    {Mineral::MagnesiumSilicate, "Magnesium silicate", "Magnesium silicate "},
    {Mineral::FerricHydroxide, "Iron hydroxide (Fe(OH)_3)", "Iron hydroxide (Fe(OH)_3)"},
    {Mineral::Siderite, "Siderite (FeCO_3)", "Siderite (FeCO_3)"},
    {Mineral::Strengite, "Strengite (FePO_4*2H_2O)", "Strengite (FePO_4*2H_2O)"},
    {Mineral::CalciumOxalate, "Calcium oxalate (CaC_2O_4)", "Calcium oxalate (CaC_2O_4)"},
    {Mineral::CalciumPyrophosphate, "Ca pyrophosphate (CaP_2O_7)", "Ca pyrophosphate (CaP_2O_7)"},
    {Mineral::ZincHydroxide, "Zinc hydroxide (Zn(OH)_2)", "Zinc hydroxide (Zn(OH)_2)"},
    {Mineral::ZincCarbonate, "Zinc carbonate (ZnCO_3)", "Zinc carbonate (ZnCO_3)"},
    {Mineral::ZincPhosphate, "Zinc phosphate (Zn_3(PO_4)_2)", "Zinc phosphate (Zn_3(PO_4)_2)"},
    {Mineral::ZincPyrophosphate, "Zinc pyrophosphate (ZnP_2O_7)", "Zinc pyrophosphate (ZnP_2O_7)"},
};
// Both tables come from the one caption list, so a mineral added there reaches the saturation and
// the excess section together.
const auto kSaturation = IndicatorMineralLabels(kMineralCaptions, false);
const auto kExcess = IndicatorMineralLabels(kMineralCaptions, true);
// Each entry is row code, label and result slot. The slots follow no order, so a row code can't be
// turned into a slot by adding an offset: row 2 reads slot 31 and row 3 reads slot 18.
const LabelledSlot kIndices[] = {
    {0, "Langelier ", 10}, {1, "Ryznar ", 11}, {2, "Puckorius ", 31},
    {3, "Larson-Skold Index ", 18}, {4, "C.C.P.P. ", 47},
};
const LabelledSlot kProperties[] = {
    {0, "D.I.C. (mg/L C)", 48}, {1, "Pb solubility(ug/L)", 49}, {2, "Cu solubility(mg/L)", 50},
    {3, "Zn solubility(mg/L) ", 51}, {4, "PPO_4 solubility(mg/L) ", 52},
    {5, "PO_4 solubility(mg/L) ", 53},
};
// The slot given is that of the total; the free amount is read from the slot after it, so calcium
// uses 6 and 7.
const LabelledSlot kBoundTotals[] = {{0, "Calcium", 6}, {1, "Carbonate", 8}, {2, "Phosphate", 16}};
// clang-format on

const LabelledSlot* Find(std::span<const LabelledSlot> rows, int row) {
    // Matches the stored row code, not the position in the table, so entries can be reordered
    // freely. With a repeated code the first entry wins.
    for (const LabelledSlot& r : rows)
        if (r.rowCode == row)
            return &r;
    // Null means the section has no such row; the callers then draw nothing.
    return nullptr;
}

// A dose or corrosion rate, or "    N/A" where its model gave none.
std::string Rate7(float value) {
    // The replacement text is seven characters wide, the same as a formatted number.
    if (!ModelOutputComputed(value))
        return "    N/A";
    char text[64];
    std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(value));
    // The format sets a minimum width only, so longer numbers are cut, not rounded, to seven
    // characters: 12345.678 becomes "12345.6", while 1.5 gives "  1.500" and loses nothing.
    text[7] = '\0';
    return text;
}

// Labels and values drawn before the next line advance share this height, which is how two
// sections can stand side by side.
int LineY() {
    return PageLayoutState.lineCount * PageLayoutState.lineHeight;
}

void DrawLabel(HDC dc, int column, const std::string& text) {
    DrawMarkupText(dc, ColumnX(column), LineY(), text.c_str(), static_cast<int>(text.size()));
}

// Right-aligns by measuring first and starting that far left of the column. The measurement
// depends on the font in the device context, so the font must be selected before the call.
void DrawValue(HDC dc, int column, const std::string& text) {
    int width = static_cast<unsigned short>(
        MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size())));
    DrawMarkupText(dc, ColumnX(column) - width, LineY(), text.c_str(),
                   static_cast<int>(text.size()));
}

// Goes back to normalOem whatever font was selected before, so a caller that uses another font has
// to select it again.
void DrawHeading(HDC dc, int column, const char* text) {
    SelectObject(dc, ReportFontSet.body);
    DrawLabel(dc, column, text);
    SelectObject(dc, ReportFontSet.normalOem);
}

std::string NamedLabel(const char* field, const char* suffix) {
    // The length is bounded by the size of the product name field, so a name that fills its field
    // without a terminating zero is still read correctly. The field passed in must be at least
    // that large.
    std::string name(field, strnlen(field, sizeof WorkingProduct.record.name));
    // The unit is added to names of up to 16 characters (16 + 3 = 19); a name of 17 or more is
    // drawn without it.
    if (name.size() + 3 < 20)
        name += suffix;
    return name;
}

// Rows 0 and 2 are metallurgies, 1 and 3 products, each named from its own slot with its own
// value. A product row shows its name also while dosages are off, without a value.
void CorrosionRow(HDC dc, int labelColumn, int valueColumn, int row) {
    const ModelOutputRow m = ModelOutputRowOf(row);
    if (!m.shown)
        return;
    // The unit choice changes only the suffix here; the value is printed as the model row holds
    // it.
    if (m.metal) {
        const char* suffix =
            UnitSettings.choices[UnitField::CorrosionRate] == 0 ? " mpy" : " mm/yr";
        DrawLabel(dc, labelColumn, NamedLabel(m.name, suffix));
        DrawValue(dc, valueColumn, Rate7(m.value));
    } else {
        DrawLabel(dc, labelColumn, NamedLabel(m.name, " mg/L"));
        if (AnyProductSelected)
            DrawValue(dc, valueColumn, Rate7(m.value));
    }
}

// Row 0 is the temperature and row 1 the residence time. Other rows draw nothing, which
// PropertiesAndConditions relies on when its property list is longer than two.
void OperatingRow(HDC dc, int labelColumn, int valueColumn, int row, const WaterAnalysis* a) {
    if (row == 0) {
        // The literals are split after \xF8 because a hexadecimal escape takes in all hex digits
        // that follow, and the F or C would become part of it.
        static const char* const units[] = {"(\xF8"
                                            "F) ",
                                            "(\xF8"
                                            "C) ",
                                            "(\xF8"
                                            "K) "};
        const int unit = UnitSettings.choices[UnitField::Temperature];
        std::string label = "Temperature ";
        // A unit choice outside 0 to 2 leaves the label without a unit instead of indexing past
        // the array.
        if (unit >= 0 && unit < 3)
            label += units[unit];
        DrawLabel(dc, labelColumn, label);
        DrawValue(dc, valueColumn, Value7(a ? a->values[IonSlot::Temperature] : 0.0f));
    } else if (row == 1) {
        // The time is held in seconds and shown in the unit that suits its size, each upper limit
        // included: 60 stays 60 secs, 90 becomes 1.5 mins and 7200 becomes 2 hrs. Hours run on to
        // 7.2944e6 seconds, about 2026 hours, so two days print as 48 hrs; above that the days set
        // at the start remain.
        const float t = SystemSpec.ResidenceTime;
        const char* caption = "days)";
        float shown = t / 86400.0f;
        if (t <= 60.0f) {
            caption = "secs)";
            shown = t;
        } else if (t <= 3600.0f) {
            caption = "mins)";
            shown = t / 60.0f;
        } else if (t <= 7.2944e6f) {
            caption = "hrs.)";
            shown = t / 3600.0f;
        }
        DrawLabel(dc, labelColumn, std::string("Time(") + caption);
        DrawValue(dc, valueColumn, Value7(shown));
    }
}

} // namespace

void PrintIndicatorRow(int, int labelColumn, int valueColumn, int secondColumn, int section,
                       int row, const ResultVector* results, const WaterAnalysis* analysis,
                       const SampleTexts*) {
    HDC dc = PrintJobState.dialog.hDC;
    // Headings start two columns left of their rows, but not left of column 0: a label column of
    // 41 gives 39.
    const int headingColumn = labelColumn >= 2 ? labelColumn - 2 : 0;
    // Without results the rows still print, with zeros read from this empty vector.
    static const ResultVector kNoResults{};
    const ResultVector& r = results ? *results : kNoResults;
    const LabelledSlot* found = nullptr;
    switch (section) {
    case IndicatorSection::Saturation:
    case IndicatorSection::MomentaryExcess:
        if (row == -1) {
            DrawHeading(dc, headingColumn,
                        section == IndicatorSection::Saturation
                            ? "SATURATION LEVEL"
                            : "FREE ION MOMENTARY EXCESS (ppm)                                  "
                              "        ");
        } else if ((found = section == IndicatorSection::Saturation ? Find(kSaturation, row)
                                                                    : Find(kExcess, row))) {
            DrawLabel(dc, labelColumn, found->label);
            DrawValue(dc, valueColumn, Value7(r[found->slot]));
        }
        break;
    case IndicatorSection::SimpleIndices:
        if (row == -1) {
            DrawHeading(dc, headingColumn, "SIMPLE INDICES       ");
        } else if ((found = Find(kIndices, row))) {
            DrawLabel(dc, labelColumn, found->label);
            // An index that SlotShown turns down keeps its label and gets a substitute text in
            // place of the number.
            DrawValue(dc, valueColumn,
                      SlotShown(ResultSite::IndicatorSummary, r, nullptr, found->slot)
                          ? Value7(r[found->slot])
                          : NoValueText(ResultSite::IndicatorSummary, found->slot));
        }
        break;
    case IndicatorSection::CorrosionAndTreatment:
        // PrintIndicatorSummary asks for these two headings only when the matching flag, metal or
        // product, is set. Every other row code of the section goes on to CorrosionRow.
        if (row == -2 && AnyMetalSelected)
            DrawHeading(dc, headingColumn, "PREDICTED CORROSION RATE");
        else if (row == -1 && AnyProductSelected)
            DrawHeading(dc, headingColumn, "TREATMENT RECOMMENDATION");
        else
            CorrosionRow(dc, labelColumn, valueColumn, row);
        break;
    case IndicatorSection::BoundIons:
        if (row == -1) {
            // The body font is held across all three texts, because TOTAL and FREE are headings
            // too and must be measured in the font they are drawn in. DrawHeading would switch
            // back after the first.
            SelectObject(dc, ReportFontSet.body);
            DrawLabel(dc, labelColumn - 2, "BOUND IONS");
            DrawValue(dc, valueColumn, "TOTAL");
            DrawValue(dc, secondColumn, "FREE");
            SelectObject(dc, ReportFontSet.normalOem);
        } else if ((found = Find(kBoundTotals, row))) {
            DrawLabel(dc, labelColumn, found->label);
            DrawValue(dc, valueColumn, Value7(r[found->slot]));
            DrawValue(dc, secondColumn, Value7(r[found->slot + 1]));
        }
        break;
    case IndicatorSection::OperatingConditions:
        if (row == -1)
            DrawHeading(dc, headingColumn, "OPERATING CONDITIONS");
        else
            OperatingRow(dc, labelColumn, valueColumn, row, analysis);
        break;
    case IndicatorSection::ChemicalProperties:
        if (row == -1) {
            // Unlike the other headings this one is not shifted left: the summary page passes
            // column 0 for it and column 2 for its rows.
            DrawHeading(dc, labelColumn, "CHEMICAL PROPERTIES");
        } else if ((found = Find(kProperties, row))) {
            DrawLabel(dc, labelColumn, found->label);
            // Slot 49 is the lead solubility, kept in mg/L but labelled ug/L, so it is multiplied
            // by 1000: 0.015 becomes 15. The other properties print unscaled.
            const float scale = found->slot == 49 ? 1000.0f : 1.0f;
            DrawValue(dc, valueColumn, Value7(ScaledCellValue(r[found->slot], scale)));
        }
        break;
    default:
        break;
    }
}
