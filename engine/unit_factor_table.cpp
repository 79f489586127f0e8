// The UnitFactorTable (factor of each unit choice, and the equivalent weight on the epm basis)
// and GetUnitFactor, the factor of an analysis slot's current unit.
#include "engine/units.h"
#include "engine/start_values.h"

#include "engine/analysis.h"
#include "engine/molar_masses.h"

float UnitFactorTable[6][UnitField::Used];
const StartValues kStartValues(RecordGroup::Engine, UnitFactorTable);

namespace {

// One column per UnitField: the factors of choices 1..5, then the equivalent weight (row 6).
// A value in that unit times the factor is mg/L of the quantity's own species.
struct FactorColumn {
    float row[6];
};

// The float form of a named factor (each rounds to the float the table has always held).
constexpr float F(double x) {
    return static_cast<float>(x);
}

// Row 6 holds equivalent weights: sulfate 96.0616 / 2, zinc 65.37 / 2 and manganese 27.5 (not
// a molar weight or 1), so that an epm value is converted by its charge like every other ion.
constexpr FactorColumn kFactorColumns[UnitField::Used] = {
    {{F(CalciumPerCaCO3), F(CalciumPerFrenchDegree), F(CalciumPerGermanDegree), 1.0f, 1.0f,
      F(CalciumGPerEq)}}, // 0 calcium
    {{F(MagnesiumPerCaCO3), F(MagnesiumPerFrenchDegree), F(MagnesiumPerGermanDegree), 1.0f, 1.0f,
      F(MagnesiumGPerEq)}}, // 1 magnesium
    {{F(SodiumPerCaCO3), F(SodiumPerNaCl), F(SodiumPerFrenchDegree), F(SodiumPerGermanDegree), 1.0f,
      F(SodiumGPerMol)}}, // 2 sodium
    {{F(PotassiumPerCaCO3), F(PotassiumPerFrenchDegree), F(PotassiumPerGermanDegree), 1.0f, 1.0f,
      F(PotassiumGPerMol)}}, // 3 potassium
    {{F(IronPerCaCO3), F(IronPerFe2O3), F(IronPerFrenchDegree), F(IronPerGermanDegree), 1.0f,
      F(IronGPerEq)}}, // 4 iron
    {{F(AmmoniaPerCaCO3), F(AmmoniaPerN), F(AmmoniaPerFrenchDegree), F(AmmoniaPerGermanDegree),
      1.0f, F(AmmoniaGPerMol)}},            // 5 ammonia
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}}, // 6 pH
    {{F(AluminiumPerCaCO3), F(AluminiumPerAl2O3), F(AluminiumPerFrenchDegree),
      F(AluminiumPerGermanDegree), 1.0f, F(AluminiumGPerEq)}}, // 7 aluminium
    {{F(BoronPerCaCO3), F(BoronPerOxide), F(BoronPerFrenchDegree), F(BoronPerGermanDegree), 1.0f,
      F(BoronGPerEq)}}, // 8 boron
    {{F(ChloridePerCaCO3), F(ChloridePerNaCl), F(ChloridePerFrenchDegree),
      F(ChloridePerGermanDegree), 1.0f, F(ChlorideGPerMol)}}, // 9 chloride
    {{F(SulfatePerCaCO3), F(SulfatePerFrenchDegree), F(SulfatePerGermanDegree), 1.0f, 1.0f,
      F(SulfateGPerEq)}},                   // 10 sulfate
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}}, // 11 M alkalinity
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}}, // 12 P alkalinity
    {{F(SulfidePerCaCO3), F(SulfidePerS), F(SulfidePerFrenchDegree), F(SulfidePerGermanDegree),
      1.0f, F(SulfideGPerEq)}}, // 13 sulfide
    {{F(SilicaPerCaCO3), F(SilicaPerSi), F(SilicaPerFrenchDegree), F(SilicaPerGermanDegree), 1.0f,
      F(SilicaGPerMol)}}, // 14 silica
    {{F(PhosphatePerCaCO3), F(PhosphatePerP2O5), F(PhosphatePerP), F(PhosphatePerFrenchDegree),
      F(PhosphatePerGermanDegree), F(PhosphateGPerEq)}}, // 15 orthophosphate
    {{F(FluoridePerCaCO3), F(FluoridePerFrenchDegree), F(FluoridePerGermanDegree), 1.0f, 1.0f,
      F(FluorideGPerMol)}}, // 16 fluoride
    {{F(NitratePerCaCO3), F(NitratePerFrenchDegree), F(NitratePerGermanDegree), 1.0f, 1.0f,
      F(NitrateGPerMol)}},                                            // 17 nitrate
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                           // 18 temperature
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                           // 19 corrosion rate
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                           // 20 date order
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                           // 21 flow rate
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                           // 22 system volume
    {{F(OxalatePerCaCO3), F(OxalateGPerEq), 1.0f, 1.0f, 1.0f, 1.0f}}, // 23 oxalate
    {{F(ZincPerZnO), F(ZincPerCaCO3), F(ZincPerFrenchDegree), F(ZincPerGermanDegree), 1.0f,
      F(ZincGPerEq)}}, // 24 zinc
    {{F(PhosphatePerCaCO3), F(PhosphatePerP2O5), F(PhosphatePerP), F(PhosphatePerFrenchDegree),
      F(PhosphatePerGermanDegree), F(PhosphateGPerEq)}}, // 25 pyrophosphate
    {{F(ManganesePerMnO), F(ManganesePerCaCO3), F(ManganesePerFrenchDegree),
      F(ManganesePerGermanDegree), 1.0f, F(ManganeseGPerEq)}}, // 26 manganese
};

// The unit field of an analysis slot, or -1 for slots without one.
int FieldOfSlot(unsigned ionSlot) {
    switch (ionSlot) {
    case IonSlot::Chloride:
        return UnitField::Chloride;
    case IonSlot::Sulfate:
        return UnitField::Sulfate;
    case IonSlot::Silica:
        return UnitField::Silica;
    case IonSlot::Orthophosphate:
        return UnitField::Orthophosphate;
    case IonSlot::Fluoride:
        return UnitField::Fluoride;
    case IonSlot::Calcium:
        return UnitField::Calcium;
    case IonSlot::Magnesium:
        return UnitField::Magnesium;
    case IonSlot::Sodium:
        return UnitField::Sodium;
    case IonSlot::Ammonia:
        return UnitField::Ammonia;
    case IonSlot::Iron:
        return UnitField::Iron;
    case IonSlot::Aluminium:
        return UnitField::Aluminium;
    case IonSlot::MAlkalinity:
        return UnitField::MAlkalinity;
    case IonSlot::PAlkalinity:
        return UnitField::PAlkalinity;
    case IonSlot::Potassium:
        return UnitField::Potassium;
    case IonSlot::Boron:
        return UnitField::Boron;
    case IonSlot::HydrogenSulfide:
        return UnitField::Sulfide;
    case IonSlot::Nitrate:
        return UnitField::Nitrate;
    default:
        return -1;
    }
}

} // namespace

void FillUnitFactorTable() {
    for (int field = 0; field < UnitField::Used; ++field)
        for (int row = 0; row < 6; ++row)
            UnitFactorTable[row][field] = kFactorColumns[field].row[row];
}

float GetUnitFactor(unsigned ionSlot) {
    const int field = FieldOfSlot(ionSlot);
    if (field < 0)
        return 1.0f;
    const int choice = UnitSettings.choices[field];
    if (choice == 0)
        return 1.0f;
    // The alkalinity fields carry the AlkalinityForm, which has no factor.
    if (field == UnitField::MAlkalinity || field == UnitField::PAlkalinity)
        return 1.0f;
    // On the epm basis, and for the field's own epm choice, the equivalent weight.
    if (ConcentrationBasis == BasisEpm || choice == UnitFieldTable[field].epmChoice)
        return UnitFactorTable[5][field];
    if (choice < 1 || choice > 6)
        return 1.0f;
    return UnitFactorTable[choice - 1][field];
}
