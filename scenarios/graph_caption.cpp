// GetGraphCaption: base texts and suffixes by GraphKind.
#include "scenarios/graph_caption.h"

#include "engine/units.h"
#include "state/graph_settings.h"
#include "state/product_slots.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct BaseText {
    std::int16_t kinds[2]; // -2 where a text serves one kind only
    const char* text;
};

// The formula part starts with a blank; solubilities carry their unit after a blank too, so that
// name and unit do not run together.
constexpr BaseText kBaseTexts[] = {
    {{0, 21}, "Calcite CaCO3"},
    {{1, 22}, "Aragonite CaCO3"},
    {{2, 19}, "Amorphous Silica SiO2"},
    {{3, 25}, "Tricalcium phosphate Ca3(PO4)2"},
    {{4, 23}, "Anhydrite CaSO4"},
    {{5, 24}, "Gypsum CaSO4*2H2O"},
    {{10, -2}, "Langelier Saturation Index"},
    {{11, -2}, "Ryznar Stability Index"},
    {{12, 46}, "Brucite Mg(OH)2"},
    {{18, -2}, "Larson-Skold Corrosivity Index"},
    {{20, 26}, "Fluorite CaF2"},
    {{31, -2}, "Puckorius Equilibrium Index"},
    {{32, 119}, "Halite NaCl"},
    {{36, 41}, "Ferric hydroxide Fe(OH)3"},
    {{37, 42}, "Siderite FeCO3"},
    {{38, 43}, "Strengite FePO4"},
    {{39, 44}, "Hydroxyapatite Ca5(PO4)3(OH)"},
    {{40, 45}, "Magnesium silicate MgSiO3"},
    {{47, -2}, "C.C.P.P."},
    {{48, -2}, "D.I.C."},
    {{49, -2}, "Maximum Lead Solubility ug/L Pb"},
    {{50, -2}, "Maximum Copper Solubility mg/L Cu"},
    {{51, -2}, "Maximum Zinc Solubility mg/L Zn"},
    {{52, -2}, "Maximum Poly PO4 Solubility mg/L PO4"},
    {{53, -2}, "Maximum PO4 Solubility mg/L PO4"},
    {{54, 55}, "Zinc phosphate Zn3(PO4)2"},
    {{56, 57}, "Zinc carbonate ZnCO3"},
    {{58, 59}, "Ca pyrophosphate CaP2O5"},
    {{60, 61}, "Zinc hydroxide Zn(OH)2"},
    {{62, 63}, "Calcium oxalate CaC2O4"},
    {{64, 65}, "Zinc pyrophosphate ZnP2O5"},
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

constexpr std::int16_t kSaturationKinds[] = {0,  1,  2,  3,  4,  5,  12, 20, 36, 37,
                                             38, 39, 40, 54, 56, 58, 60, 62, 64};
constexpr std::int16_t kExcessKinds[] = {19, 21, 22, 23, 24, 25, 26, 41, 42, 43,
                                         44, 45, 46, 55, 57, 59, 61, 63, 65};

template <std::size_t N> bool Contains(const std::int16_t (&kinds)[N], std::int16_t kind) {
    for (std::int16_t k : kinds)
        if (k == kind)
            return true;
    return false;
}

// A name field of a product record, which need not end in a zero.
std::string RecordName(const ProductRecord& record) {
    return std::string(record.name, strnlen(record.name, sizeof record.name));
}

bool RateInMillimetres() {
    return UnitSettings.choices[UnitField::CorrosionRate] != 0;
}

// " Dosage Profile (mg/L)" or " Corrosion Profile" with its unit, by the model class of the
// product's first component; nothing for the other classes.
std::string ModelText(const ProductRecord& record) {
    const std::int16_t modelClass = record.components[0].options[3];
    if (modelClass < 2)
        return " Dosage Profile (mg/L)";
    if (modelClass == 2)
        return std::string(" Corrosion Profile") + (RateInMillimetres() ? " (mm/yr)" : " (mpy)");
    return {};
}

std::string BaseTextOf(std::int16_t kind) {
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
        return acid >= 0 && acid < 4 ? std::string(kAcids[acid]) + " mg/l" : "mg/l";
    }
    case 91: {
        static const char* const kAlkalies[] = {
            "Lime",         "Soda Ash",       "Sodium Bicarbonate",
            "Caustic Soda", "Caustic Potash", "Limestone"};
        const int alkali = UnitSettings.alkaliChoice;
        return alkali >= 0 && alkali < 6 ? std::string(kAlkalies[alkali]) + " mg/l" : "mg/l";
    }
    case 93:
        return RecordName(MetalTwo.record) + " Corrosion Profile";
    case 94:
        std::snprintf(CorrosionRateUnitText, sizeof CorrosionRateUnitText, "%s",
                      RateInMillimetres() ? "mm/yr" : "mpy");
        return RecordName(WorkingMetal.record) + " Corrosion Profile";
    default:
        return {};
    }
}

} // namespace

void GetGraphCaption(std::int16_t kind, char* caption) {
    std::string text = BaseTextOf(kind);
    if (Contains(kSaturationKinds, kind))
        text += " (x SAT)";
    else if (Contains(kExcessKinds, kind))
        text += " (mg/L)";
    std::snprintf(caption, kGraphCaptionSize, "%s", text.c_str());
}
