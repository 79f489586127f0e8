// GetGraphCaption: base texts and suffixes by GraphKind.
#include "scenarios/graph_caption.h"

#include "engine/minerals.h"
#include "engine/units.h"
#include "state/graph_settings.h"
#include "state/product_slots.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One row of the caption table: a text and the one or two kinds it serves. A mineral's row pairs
// its saturation kind with its excess kind, so both share one base text and GetGraphCaption tells
// them apart by the suffix it adds.
struct BaseText {
    std::int16_t kinds[2]; // -2 where a text serves one kind only
    const char* text;
};

// Takes both kinds from the mineral's own slot functions instead of typed numbers, so the row
// follows the slots if they move. It is evaluated at compile time, because kBaseTexts is
// constexpr, so both slot functions must stay usable there.
constexpr BaseText MineralText(Mineral m, const char* text) {
    return {{static_cast<std::int16_t>(SaturationSlotOf(m)),
             static_cast<std::int16_t>(ExcessSlotOf(m))},
            text};
}

// The formula part starts with a blank; solubilities carry their unit after a blank too, so that
// name and unit do not run together.
constexpr BaseText kBaseTexts[] = {
    MineralText(Mineral::Calcite, "Calcite CaCO3"),
    MineralText(Mineral::Aragonite, "Aragonite CaCO3"),
    MineralText(Mineral::Silica, "Amorphous Silica SiO2"),
    MineralText(Mineral::TricalciumPhosphate, "Tricalcium phosphate Ca3(PO4)2"),
    MineralText(Mineral::Anhydrite, "Anhydrite CaSO4"),
    MineralText(Mineral::Gypsum, "Gypsum CaSO4*2H2O"),
    {{10, -2}, "Langelier Saturation Index"},
    {{11, -2}, "Ryznar Stability Index"},
    MineralText(Mineral::Brucite, "Brucite Mg(OH)2"),
    {{18, -2}, "Larson-Skold Corrosivity Index"},
    MineralText(Mineral::Fluorite, "Fluorite CaF2"),
    {{31, -2}, "Puckorius Equilibrium Index"},
    {{32, 119}, "Halite NaCl"},
    MineralText(Mineral::FerricHydroxide, "Ferric hydroxide Fe(OH)3"),
    MineralText(Mineral::Siderite, "Siderite FeCO3"),
    MineralText(Mineral::Strengite, "Strengite FePO4"),
    MineralText(Mineral::Hydroxyapatite, "Hydroxyapatite Ca5(PO4)3(OH)"),
    MineralText(Mineral::MagnesiumSilicate, "Magnesium silicate MgSiO3"),
    {{47, -2}, "C.C.P.P."},
    {{48, -2}, "D.I.C."},
    {{49, -2}, "Maximum Lead Solubility ug/L Pb"},
    {{50, -2}, "Maximum Copper Solubility mg/L Cu"},
    {{51, -2}, "Maximum Zinc Solubility mg/L Zn"},
    {{52, -2}, "Maximum Poly PO4 Solubility mg/L PO4"},
    {{53, -2}, "Maximum PO4 Solubility mg/L PO4"},
    MineralText(Mineral::ZincPhosphate, "Zinc phosphate Zn3(PO4)2"),
    MineralText(Mineral::ZincCarbonate, "Zinc carbonate ZnCO3"),
    MineralText(Mineral::CalciumPyrophosphate, "Ca pyrophosphate CaP2O5"),
    MineralText(Mineral::ZincHydroxide, "Zinc hydroxide Zn(OH)2"),
    MineralText(Mineral::CalciumOxalate, "Calcium oxalate CaC2O4"),
    MineralText(Mineral::ZincPyrophosphate, "Zinc pyrophosphate ZnP2O5"),
    {{70, 74}, "Witherite BaCO3"},
    {{71, 75}, "Strontianite SrCO3"},
    {{72, 76}, "Barite BaSO4"},
    {{73, 77}, "Celestite SrSO4"},
    // Quantities the graph chooser's code table carries without a mineral of their own.
    {{6, -2}, "Total Calcium"},
    {{27, -2}, "Bicarbonate"},
    {{29, -2}, "Carbonate"},
    {{34, -2}, "Buffer Capacity"},
    {{35, -2}, "T.D.S."},
};

// A name field of a product record, which need not end in a zero.
std::string RecordName(const ProductRecord& record) {
    // strnlen stops at the end of the field, so a name that fills it without a zero is read whole
    // and no byte after it is touched.
    return std::string(record.name, strnlen(record.name, sizeof record.name));
}

// Choice 0 is mpy; any other value counts as mm/yr.
bool RateInMillimetres() {
    return UnitSettings.choices[UnitField::CorrosionRate] != 0;
}

// " Dosage Profile (mg/L)" or " Corrosion Profile" with its unit, by the model class of the
// product's first component; nothing for the other classes.
std::string ModelText(const ProductRecord& record) {
    const int modelClass = ModelClassOf(record);
    // Every class below 2 is captioned as a dosage, class 2 alone as a corrosion rate, and a class
    // above 2 leaves the bare product name.
    if (modelClass < 2)
        return " Dosage Profile (mg/L)";
    if (modelClass == 2)
        return std::string(" Corrosion Profile") + (RateInMillimetres() ? " (mm/yr)" : " (mpy)");
    return {};
}

// Looks in the fixed table first, then builds the texts that depend on the current products,
// metals and chemical choices, so those must be set before the call. A kind found in neither gives
// an empty text.
std::string BaseTextOf(std::int16_t kind) {
    // The first matching row wins, and a kind listed here never reaches the switch below.
    for (const BaseText& row : kBaseTexts)
        if (row.kinds[0] == kind || row.kinds[1] == kind)
            return row.text;
    switch (kind) {
    case 88:
        return RecordName(ProductTwo.record) + ModelText(ProductTwo.record);
    case 89:
        return RecordName(WorkingProduct.record) + ModelText(WorkingProduct.record);
    case 90: {
        static const char* const kAcids[] = {"Sulfuric Acid", "Hydrochloric Acid", "Carbon Dioxide",
                                             "53% Nitric Acid"};
        const int acid = UnitSettings.acidChoice;
        // The range test guards the array: choice 2 gives "Carbon Dioxide mg/l", while -1 or 4
        // gives the unit alone.
        return acid >= 0 && acid < 4 ? std::string(kAcids[acid]) + " mg/l" : "mg/l";
    }
    case 91: {
        static const char* const kAlkalies[] = {
            "Lime",         "Soda Ash",       "Sodium Bicarbonate",
            "Caustic Soda", "Caustic Potash", "Limestone"};
        const int alkali = UnitSettings.alkaliChoice;
        // Guarded like the acids, with six names: choice 5 gives "Limestone mg/l", 6 only "mg/l".
        return alkali >= 0 && alkali < 6 ? std::string(kAlkalies[alkali]) + " mg/l" : "mg/l";
    }
    case 93:
        return RecordName(MetalTwo.record) + " Corrosion Profile";
    case 94:
        // A side effect besides the returned text: the rate's unit goes into the shared
        // CorrosionRateUnitText, as this caption does not carry it. Of the kinds handled here only
        // 94 writes it.
        std::snprintf(CorrosionRateUnitText, sizeof CorrosionRateUnitText, "%s",
                      RateInMillimetres() ? "mm/yr" : "mpy");
        return RecordName(WorkingMetal.record) + " Corrosion Profile";
    default:
        return {};
    }
}

} // namespace

// `caption` must have room for kGraphCaptionSize characters. An unknown kind that is no mineral
// slot leaves it an empty string.
void GetGraphCaption(std::int16_t kind, char* caption) {
    std::string text = BaseTextOf(kind);
    // The suffix depends on the kind alone, not on the row found: the calcite row becomes "Calcite
    // CaCO3 (x SAT)" for its saturation and "Calcite CaCO3 (mg/L)" for its excess.
    if (IsMineralSaturationSlot(kind))
        text += " (x SAT)";
    else if (IsMineralExcessSlot(kind))
        text += " (mg/L)";
    // The text goes in as an argument, not as the format, because it may hold a percent sign ("53%
    // Nitric Acid mg/l"). A longer text is cut to fit and still ends in a zero.
    std::snprintf(caption, kGraphCaptionSize, "%s", text.c_str());
}
