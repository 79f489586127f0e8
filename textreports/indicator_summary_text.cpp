// The indicator summary section of the text reports and its row writer.
#include "textreports/indicator_summary_text.h"

#include "engine/dosage_model.h"
#include "engine/minerals.h"
#include "engine/units.h"
#include "state/display_config.h"
#include "state/displayed_water.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "textreports/report_buffer.h"
#include "textreports/report_water_view.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

namespace {

using LabelledSlot = IndicatorLabelledSlot;

// clang-format off
const IndicatorMineralCaption kMineralCaptions[] = {
    {Mineral::Calcite, "Calcite (CaCO3)", "Calcite (CaCO3)"},
    {Mineral::Aragonite, "Aragonite (CaCO3)", "Aragonite (CaCO3)"},
    {Mineral::Anhydrite, "Anhydrite (CaSO4)", "Anhydrite (CaSO4)"},
    {Mineral::Gypsum, "Gypsum (CaSO4*2H2O)", "Gypsum (CaSO4*2H2O)"},
    {Mineral::TricalciumPhosphate, "Calcium phosphate", "Calcium phosphate"},
    {Mineral::Hydroxyapatite, "Hydroxyapatite", "Hydroxyapatite "},
    {Mineral::Fluorite, "Fluorite (CaF2)", "Fluorite (CaF2)"},
    {Mineral::Silica, "Silica (SiO2)", "Silica (SiO2)"},
    {Mineral::Brucite, "Brucite (Mg(OH)2)", "Brucite (Mg(OH)2)"},
    {Mineral::MagnesiumSilicate, "Magnesium silicate", "Magnesium silicate "},
    {Mineral::FerricHydroxide, "Iron hydroxide (Fe(OH)3)", "Iron hydroxide (Fe(OH)3)"},
    {Mineral::Siderite, "Siderite (FeCO3)", "Siderite (FeCO3)"},
    {Mineral::Strengite, "Strengite (FePO4*2H2O)", "Strengite (FePO4*2H2O)"},
    {Mineral::CalciumOxalate, "Calcium oxalate (CaC2O4)", "Calcium oxalate (CaC2O4)"},
    {Mineral::CalciumPyrophosphate, "Ca pyrophosphate (CaP2O7)", "Ca pyrophosphate (CaP2O7)"},
    {Mineral::ZincPhosphate, "Zinc phosphate (Zn3(PO4)2)", "Zinc phosphate (Zn3(PO4)2)"},
};
// Row code, label and result slot of each captioned mineral. FindRow searches by code, so the
// caption order has no effect on print order, which comes from kIndicatorSaturationRows. A mineral
// that is listed there but has no caption here would leave its half of the line blank.
const auto kSaturationRows = IndicatorMineralLabels(kMineralCaptions, false);
// Minerals before calcium oxalate have the same row code here as in kSaturationRows, so a code
// alone does not tell the two tables apart. RowCells picks the table by section.
const auto kExcessRows = IndicatorMineralLabels(kMineralCaptions, true);
// The codes must agree with kIndicatorIndexRows. With print flag 28 at 0, that list yields code 2,
// which finds Puckorius here and reads slot 31.
const LabelledSlot kIndexRows[] = {
    {0, "Langelier ", 10}, {1, "Ryznar ", 11}, {2, "Puckorius ", 31},
    {3, "Larson-Skold Index ", 18}, {4, "C.C.P.P. ", 47},
};
// Row 5, the orthophosphate solubility, is the row of the selection's "PO4 solubility" entry.
const LabelledSlot kPropertyRows[] = {
    {0, "D.I.C. (mg/L C)", 48}, {1, "Pb solubility(ug/L)", 49}, {2, "Cu solubility(mg/L)", 50},
    {3, "Zn solubility(mg/L) ", 51}, {4, "PPO4 solubility(mg/L) ", 52},
    {5, "PO4 solubility(mg/L) ", 53},
};
// clang-format on

struct BoundIonRow {
    // Written as it stands; this table adds no unit to it.
    const char* label;
    // ResultVector slot of the total amount, printed in the value column.
    int totalSlot;
    // ResultVector slot of the free amount, printed in the third column.
    int freeSlot;
};
// The row code is used directly as the index, so the order must follow kIndicatorBoundIonRows. A
// fourth ion also needs the range test in RowCells widened.
const BoundIonRow kBoundIonRows[] = {{"Calcium", 6, 7}, {"Carbonate", 8, 9}, {"Phosphate", 16, 17}};

// Linear search by code, not by position. An unknown code gives null, which RowCells turns into
// empty cells, so the row writer prints nothing for it.
const LabelledSlot* FindRow(std::span<const LabelledSlot> rows, int rowCode) {
    for (const LabelledSlot& row : rows)
        if (row.rowCode == rowCode)
            return &row;
    return nullptr;
}

// The cells of one row.
struct Cells {
    // An empty string in any of the three texts means that the cell is not written at all.
    std::string label;
    std::string value;
    // Filled for bound ions alone: the free amount, or its heading.
    std::string third;
    bool userLabel = false; // the label holds a product or metallurgy name
};

// Takes at most 20 characters and stops earlier at a terminator, so a name that fills its field
// without one is still read within bounds.
std::string NameField(const char* field) {
    return std::string(field, strnlen(field, 20));
}

// A dose or corrosion rate, or "    N/A" where its model gave none.
std::string Rate7(float value) {
    // Tested before formatting, so the marker value of a model without a result is not printed as
    // a number. The replacement text is seven characters wide, like the numbers.
    if (!ModelOutputComputed(value))
        return "    N/A";
    char text[64];
    std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(value));
    // Cuts wide numbers to the cell without rounding: 12345.678 formats as nine characters and
    // prints as 12345.6. The format gives at least seven characters, so this position is always
    // within the written text.
    text[7] = '\0';
    return text;
}

// Row 0 is the temperature and row 1 the time. RowCells handles the heading, code -1, before it
// calls this.
void OperatingConditionCells(int rowCode, const WaterAnalysis& analysis, Cells& c) {
    if (rowCode == 0) {
        c.label = "Temperature ";
        switch (UnitSettings.choices[UnitField::Temperature]) {
        case 0:
            // The literal is split after the degree sign because F and C are hex digits and would
            // otherwise be read as part of the escape.
            c.label += "(\xB0"
                       "F) ";
            break;
        case 1:
            c.label += "(\xB0"
                       "C) ";
            break;
        case 2:
            c.label += "(\xB0"
                       "K) ";
            break;
        // An unknown unit choice leaves the label without a unit, but the value is still written.
        default:
            break;
        }
        c.value = Value7(analysis.values[IonSlot::Temperature]);
        return;
    }
    if (rowCode == 1) {
        // The mixed water's time is the one its page shows, not the current one (which the last
        // water opened set).
        const float t = ReportWater == ReportWaterKind::MixedWater ? MixedWaterResidenceTime()
                                                                   : SystemSpec.ResidenceTime;
        // The time is held in seconds and the comparisons are strict. Exactly 60 stays as 60 secs,
        // 90 becomes 1.5 mins and 7200 becomes 2 hrs.
        float shown = t;
        // Each unit text carries the bracket that closes the one opened in the label below.
        const char* unit = "secs)";
        if (t > 7294400.0f) {
            unit = "days)";
            shown = t / 86400.0f;
        } else if (t > 3600.0f) {
            unit = "hrs.)";
            shown = t / 3600.0f;
        } else if (t > 60.0f) {
            unit = "mins)";
            shown = t / 60.0f;
        }
        c.label = std::string("Time(") + unit;
        c.value = Value7(shown);
        return;
    }
    // Other codes give a label of blanks and no value. WritePropertiesAndConditions relies on this
    // when its property list runs past the two condition rows.
    c.label = "    ";
}

// Codes -2 and -1 are the two headings, and other codes are looked up with ModelOutputRowOf.
// Whatever is not selected or not shown leaves the cells empty.
void CorrosionCells(int rowCode, Cells& c) {
    if (rowCode == -2) {
        if (AnyMetalSelected)
            c.label = "PREDICTED CORROSION RATE";
    } else if (rowCode == -1) {
        if (AnyProductSelected)
            c.label = "TREATMENT RECOMMENDATION";
    } else if (const ModelOutputRow m = ModelOutputRowOf(rowCode); m.shown) {
        // Rows 0 and 2 metallurgies, 1 and 3 products, each from its own slot.
        if (m.metal && AnyMetalSelected) {
            // The unit is added only to names of up to 16 characters, which keeps the label to 22
            // at most. Started at column 2, it then ends at column 23, clear of the value column
            // at 30. A longer name prints without its unit.
            c.label = NameField(m.name);
            if (c.label.size() <= 16)
                c.label += UnitSettings.choices[UnitField::CorrosionRate] == 0 ? " mpy" : " mm/yr";
        } else if (!m.metal && AnyProductSelected) {
            // Same length limit as for the metallurgies. A 16-character product name with its unit
            // takes 21 columns.
            c.label = NameField(m.name);
            if (c.label.size() <= 16)
                c.label += " mg/L";
        } else {
            // Leaves before the value is set, so no number appears without a name beside it when
            // that kind is not selected.
            return;
        }
        c.value = Rate7(m.value);
        // Makes WriteIndicatorRow send the label through the user text writer instead of the plain
        // one.
        c.userLabel = true;
    }
}

// Collects the texts of one row without writing anything. Row code -1 gives the block's heading,
// and a code unknown to the block mostly gives empty cells, the operating conditions' blank label
// being the exception.
Cells RowCells(int section, int rowCode, const ResultVector& r, const WaterAnalysis& analysis) {
    Cells c;
    const LabelledSlot* row = nullptr;
    switch (section) {
    case IndicatorSection::Saturation:
        if (rowCode == -1)
            c.label = "SATURATION LEVEL";
        else if ((row = FindRow(kSaturationRows, rowCode)))
            c.label = row->label, c.value = Value7(r[row->slot]);
        break;
    case IndicatorSection::MomentaryExcess:
        if (rowCode == -1)
            c.label = "FREE ION MOMENTARY EXCESS (ppm)";
        else if ((row = FindRow(kExcessRows, rowCode)))
            c.label = row->label, c.value = Value7(r[row->slot]).substr(0, 7);
        break;
    case IndicatorSection::SimpleIndices:
        if (rowCode == -1) {
            c.label = "SIMPLE INDICES       ";
        } else if ((row = FindRow(kIndexRows, rowCode))) {
            c.label = row->label;
            // An index that does not apply to this water gets a replacement text chosen by slot,
            // so the row keeps its label and its line.
            c.value = SlotShown(ResultSite::IndicatorSummary, r, nullptr, row->slot)
                          ? Value7(r[row->slot])
                          : NoValueText(ResultSite::IndicatorSummary, row->slot);
        }
        break;
    case IndicatorSection::BoundIons:
        if (rowCode == -1) {
            // This heading also fills the value and third cells, so the column heads TOTAL and
            // FREE are placed by the same columns as the amounts.
            c.label = "BOUND IONS", c.value = "TOTAL", c.third = "FREE";
        } else if (rowCode >= 0 && rowCode < 3) {
            // Safe as an index only because of the range test above, since the table has three
            // entries.
            const BoundIonRow& b = kBoundIonRows[rowCode];
            c.label = b.label;
            c.value = Value7(r[b.totalSlot]);
            c.third = Value7(r[b.freeSlot]);
        }
        break;
    case IndicatorSection::ChemicalProperties:
        if (rowCode == -1) {
            c.label = "CHEMICAL PROPERTIES";
        } else if ((row = FindRow(kPropertyRows, rowCode))) {
            c.label = row->label;
            // Slot 49 is the lead solubility, the one property labelled in ug/L. The factor of
            // 1000 brings it to that unit, while the other rows keep a factor of 1.
            const float scale = row->slot == 49 ? 1000.0f : 1.0f;
            c.value = Value7(ScaledCellValue(r[row->slot], scale));
        }
        break;
    case IndicatorSection::OperatingConditions:
        if (rowCode == -1)
            c.label = "OPERATING CONDITIONS";
        else
            OperatingConditionCells(rowCode, analysis, c);
        break;
    case IndicatorSection::CorrosionAndTreatment:
        CorrosionCells(rowCode, c);
        break;
    default:
        break;
    }
    return c;
}

// The selected row codes of one block. Two lists are walked side by side by line number, and Has
// tells whether a list still reaches that line.
struct RowList {
    explicit RowList(std::span<const IndicatorFlagRow> rows)
        : codes(SelectedIndicatorRows(rows)), count(static_cast<int>(codes.size())) {}
    // Must stay declared before count, because members are initialised in declaration order and
    // count is taken from the size of this vector.
    std::vector<int> codes;
    int count;
    bool Has(int i) const { return i < count; }
};

// Takes the water code from the selected view, not from ReportWater directly. Codes without a case
// of their own are titled as raw water.
const char* SectionTitle(int water) {
    switch (water) {
    case ReportWaterKind::AtPhTarget:
        return "DEPOSITION POTENTIAL INDICATORS AT TARGET pH";
    case ReportWaterKind::AtDicTarget:
        return "DEPOSITION POTENTIAL INDICATORS AT TARGET D.I.C.";
    case ReportWaterKind::AtIndexTarget:
        // The index target has a title per kind of index. An unknown kind falls back to the title
        // without a target.
        switch (TargetSettings.IndexKind) {
        case 0:
            return "DEPOSITION POTENTIAL INDICATORS AT TARGET L.S.I.";
        case 1:
            return "DEPOSITION POTENTIAL INDICATORS AT TARGET R.S.I.";
        case 2:
            return "DEPOSITION POTENTIAL INDICATORS AT TARGET CALCITE SATURATION";
        default:
            return "DEPOSITION POTENTIAL INDICATORS";
        }
    case ReportWaterKind::WaterOne:
        return "WATER ONE DEPOSITION POTENTIAL INDICATORS";
    case ReportWaterKind::WaterTwo:
        return "WATER TWO DEPOSITION POTENTIAL INDICATORS";
    case ReportWaterKind::MixedWater:
        return "MIXED WATER DEPOSITION POTENTIAL INDICATORS";
    case ReportWaterKind::MixSource:
        return "SOURCE WATER DEPOSITION POTENTIAL INDICATORS FOR MIXING";
    default:
        return "RAW WATER DEPOSITION POTENTIAL INDICATORS";
    }
}

// The row writer on the DisplayedWater.
void Row(int labelColumn, int valueColumn, int thirdColumn, int section, int rowCode) {
    // Dereferences both DisplayedWater pointers, so they must be set before any block is written.
    WriteIndicatorRow(labelColumn, valueColumn, thirdColumn, section, rowCode,
                      *DisplayedWater.results, *DisplayedWater.analysis);
}

void WriteSaturationAndExcess(const RowList& sat, const RowList& exc, int n) {
    // Columns for two blocks side by side. When one list is empty, the other block moves to the
    // middle of the page with its labels at 21 and values at 55.
    int satLabel = 2, satValue = 30, excLabel = 42, excValue = 71;
    if (sat.count > 0 && exc.count > 0) {
        WriteAtColumn(0, "SATURATION LEVEL");
        WriteAtColumn(40, "FREE ION MOMENTARY EXCESS (ppm)");
    } else if (sat.count > 0) {
        WriteAtColumn(19, "SATURATION LEVEL");
        satLabel = 21, satValue = 55;
    } else if (exc.count > 0) {
        WriteAtColumn(19, "FREE ION MOMENTARY EXCESS (ppm)");
        excLabel = 21, excValue = 55;
    }
    // Written even when both lists are empty; the section then has a blank line here and the loop
    // stops at once.
    ReportNewLine();
    for (int i = 0; i < n; ++i) {
        // n is the longest of all five lists, not of these two. With 3 saturation rows, 5 excess
        // rows and n at 16, this stops after five lines instead of adding eleven blank ones.
        if (!sat.Has(i) && !exc.Has(i))
            break;
        if (sat.Has(i))
            Row(satLabel, satValue, 0, IndicatorSection::Saturation, sat.codes[i]);
        if (exc.Has(i))
            Row(excLabel, excValue, 0, IndicatorSection::MomentaryExcess, exc.codes[i]);
        ReportNewLine();
    }
}

// Expects at least one list with rows, which WriteIndicatorSummary checks. The last branch takes
// an empty index list to mean that bound ions are present.
void WriteIndicesAndBoundIons(const RowList& idx, const RowList& bound, int n) {
    int idxLabel = 2, idxValue = 30, boundLabel = 42, boundTotal = 61, boundFree = 71;
    ReportNewLine();
    if (idx.count > 0 && bound.count > 0) {
        WriteAtColumn(0, "SIMPLE INDICES       ");
        WriteAtColumn(40, "BOUND IONS");
        // The heads line up with the right edge of seven-character amounts. TOTAL at 63 ends at
        // column 67, like an amount started at 61, and FREE at 74 ends at 77, like one started at
        // 71.
        WriteAtColumn(63, "TOTAL");
        WriteAtColumn(74, "FREE");
    } else if (idx.count > 0) {
        WriteAtColumn(19, "SIMPLE INDICES       ");
        idxLabel = 21, idxValue = 55;
    } else {
        // Bound ions alone: the free amounts get a column of their own, headed like the totals.
        WriteAtColumn(21, "BOUND IONS");
        // Same alignment for the block alone: TOTAL ends at column 58 with amounts started at 52,
        // and FREE at 68 with amounts started at 62.
        WriteAtColumn(54, "TOTAL");
        WriteAtColumn(65, "FREE");
        boundLabel = 23, boundTotal = 52, boundFree = 62;
    }
    ReportNewLine();
    for (int i = 0; i < n; ++i) {
        if (!idx.Has(i) && !bound.Has(i))
            break;
        if (idx.Has(i))
            Row(idxLabel, idxValue, 0, IndicatorSection::SimpleIndices, idx.codes[i]);
        if (bound.Has(i))
            Row(boundLabel, boundTotal, boundFree, IndicatorSection::BoundIons, bound.codes[i]);
        ReportNewLine();
    }
    ReportNewLine();
}

// The operating conditions are printed in either case. Without properties they move to the middle
// as two fixed rows.
void WritePropertiesAndConditions(const RowList& props, int n) {
    if (props.count > 0) {
        WriteAtColumn(0, "CHEMICAL PROPERTIES");
        WriteAtColumn(40, "OPERATING CONDITIONS");
        ReportNewLine();
        // The temperature and time rows are written however few properties there are.
        const int rows = n > 2 ? n : 2;
        for (int i = 0; i < rows; ++i) {
            if (!props.Has(i) && i >= 2)
                break;
            if (props.Has(i))
                Row(2, 30, 0, IndicatorSection::ChemicalProperties, props.codes[i]);
            // Called on every line; from the third line on it adds only a blank label.
            Row(42, 71, 0, IndicatorSection::OperatingConditions, i);
            ReportNewLine();
        }
        ReportNewLine();
        return;
    }
    WriteAtColumn(28, "OPERATING CONDITIONS");
    ReportNewLine();
    Row(21, 56, 0, IndicatorSection::OperatingConditions, 0);
    ReportNewLine();
    Row(21, 56, 0, IndicatorSection::OperatingConditions, 1);
    ReportNewLine();
}

// Rates and doses each need a selected slot and a print flag of 0. If neither qualifies, nothing
// is written, not even a heading.
void WriteCorrosionAndTreatment() {
    const bool rate = AnyMetalSelected && DisplayConfig.ChemistryPrintFlags[20] == 0;
    const bool dose = AnyProductSelected && DisplayConfig.ChemistryPrintFlags[19] == 0;
    const int section = IndicatorSection::CorrosionAndTreatment;
    if (rate && dose) {
        WriteAtColumn(0, "PREDICTED CORROSION RATE");
        WriteAtColumn(40, "TREATMENT RECOMMENDATION");
        ReportNewLine();
        // Even row codes are metallurgies and odd ones products, so 0 and 1 share the first line
        // and 2 and 3 the second.
        Row(2, 30, 0, section, 0);
        Row(42, 71, 0, section, 1);
        ReportNewLine();
        // The second metallurgy and the second product, when both slots of a kind are on.
        if (ModelOutputRowOf(2).shown || ModelOutputRowOf(3).shown) {
            // A slot that is not shown leaves its half empty, so one line serves whether the
            // second metallurgy, the second product or both exist.
            Row(2, 30, 0, section, 2);
            Row(42, 71, 0, section, 3);
            ReportNewLine();
        }
        ReportNewLine();
    } else if (rate) {
        WriteAtColumn(0, "PREDICTED CORROSION RATE");
        ReportNewLine();
        Row(2, 30, 0, section, 0);
        ReportNewLine();
        if (ModelOutputRowOf(2).shown) {
            Row(2, 30, 0, section, 2);
            ReportNewLine();
        }
    } else if (dose) {
        WriteAtColumn(0, "TREATMENT RECOMMENDATION");
        ReportNewLine();
        // Doses alone use the left half, unlike the other blocks, which move to the middle when
        // they stand alone.
        Row(2, 30, 0, section, 1);
        ReportNewLine();
        if (ModelOutputRowOf(3).shown) {
            Row(2, 30, 0, section, 3);
            ReportNewLine();
        }
    }
}

} // namespace

// Builds the cells first and then writes those that are not empty, from left to right. The line is
// left open so that a second block can continue on it.
void WriteIndicatorRow(int labelColumn, int valueColumn, int thirdColumn, int section, int rowCode,
                       const ResultVector& results, const WaterAnalysis& analysis) {
    const Cells c = RowCells(section, rowCode, results, analysis);
    // Headings stand two columns left of their rows: a label column of 42 puts the heading at 40,
    // and columns below 2 give 0. The bound ions heading stays at the label column.
    if ((rowCode == -1 || rowCode == -2) && section != IndicatorSection::BoundIons)
        labelColumn = labelColumn >= 2 ? labelColumn - 2 : 0;
    if (!c.label.empty()) {
        if (c.userLabel)
            WriteUserTextAtColumn(labelColumn, c.label.c_str());
        else
            WriteAtColumn(labelColumn, c.label.c_str());
    }
    if (!c.value.empty())
        WriteAtColumn(valueColumn, c.value.c_str());
    // Other blocks ignore thirdColumn, so their callers can pass 0.
    if (section == IndicatorSection::BoundIons && !c.third.empty())
        WriteAtColumn(thirdColumn, c.third.c_str());
}

// Keeps the given order, which becomes the print order. For the property rows, non-zero flags 49
// and 46 drop codes 0 and 2 and leave 1, 3, 4, 5.
std::vector<int> SelectedIndicatorRows(std::span<const IndicatorFlagRow> rows) {
    std::vector<int> codes;
    for (const IndicatorFlagRow& row : rows)
        if (DisplayConfig.IndicatorPrintFlags[row.flag] == 0)
            codes.push_back(row.rowCode);
    return codes;
}

void WriteIndicatorSummary() {
    const RowList sat(kIndicatorSaturationRows);
    const RowList exc(kIndicatorExcessRows);
    const RowList idx(kIndicatorIndexRows);
    const RowList bound(kIndicatorBoundIonRows);
    const RowList props(kIndicatorPropertyRows);
    // The longest list sets the upper limit for the line loops, so no list is cut short; each loop
    // breaks off earlier once its own lists are used up.
    int n = 0;
    for (const RowList* list : {&sat, &exc, &idx, &bound, &props})
        n = list->count > n ? list->count : n;

    // Comes before the title because the view supplies both the water code for SectionTitle and
    // the identity for the section's opening.
    const ReportWaterView view = SelectReportWater();
    OpenReportSection(SectionTitle(view.water), view.identity);

    WriteSaturationAndExcess(sat, exc, n);
    // Without a simple index and a bound ion the section ends here: no chemical property,
    // operating condition, corrosion rate or treatment follows, whatever their own selection.
    if (idx.count > 0 || bound.count > 0) {
        WriteIndicesAndBoundIons(idx, bound, n);
        WritePropertiesAndConditions(props, n);
        WriteCorrosionAndTreatment();
    }
    // Also reached by the short section, so the page is closed whichever blocks were written.
    CloseReportSection(false);
}
