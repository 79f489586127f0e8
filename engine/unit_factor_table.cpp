// The UnitFactorTable (factor of each unit choice, and the equivalent weight on the epm basis)
// and GetUnitFactor, the factor of an analysis slot's current unit.
#include "engine/units.h"
#include "engine/start_values.h"

#include "engine/analysis.h"

float UnitFactorTable[6][UnitField::Used];
const StartValues kStartValues(RecordGroup::Engine, UnitFactorTable);

namespace {

// One column per UnitField: the factors of choices 1..5, then the equivalent weight (row 6).
// A value in that unit times the factor is mg/L of the quantity's own species.
struct FactorColumn {
    float row[6];
};

// Row 6 holds equivalent weights: sulfate 96.0616 / 2, zinc 65.37 / 2 and manganese 27.5 (not
// a molar weight or 1), so that an epm value is converted by its charge like every other ion.
constexpr FactorColumn kFactorColumns[UnitField::Used] = {
    {{0.4005f, 4.005f, 7.168f, 1.0f, 1.0f, 20.04f}},            // 0 calcium
    {{0.2429f, 2.429f, 4.348f, 1.0f, 1.0f, 12.156f}},           // 1 magnesium
    {{0.4595f, 0.3932f, 4.595f, 8.225f, 1.0f, 22.9898f}},       // 2 sodium
    {{0.7815f, 7.815f, 13.989f, 1.0f, 1.0f, 39.102f}},          // 3 potassium
    {{0.372f, 0.6992f, 3.72f, 6.6588f, 1.0f, 18.6f}},           // 4 iron
    {{0.3404f, 1.2159f, 3.404f, 6.093f, 1.0f, 17.03061f}},      // 5 ammonia
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                     // 6 pH
    {{0.1797f, 0.5294f, 1.797f, 3.2166f, 1.0f, 8.9938f}},       // 7 aluminium
    {{0.07202f, 0.3105f, 0.7202f, 1.2892f, 1.0f, 5.4055f}},     // 8 boron
    {{0.7085f, 0.60661f, 7.085f, 12.682f, 1.0f, 35.453f}},      // 9 chloride
    {{0.9597f, 9.597f, 17.179f, 1.0f, 1.0f, 48.0308f}},         // 10 sulfate
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                     // 11 M alkalinity
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                     // 12 P alkalinity
    {{0.34051f, 1.0629f, 3.2051f, 5.7371f, 1.0f, 17.03997f}},   // 13 sulfide
    {{1.2006f, 2.139f, 12.006f, 21.4907f, 1.0f, 60.0848f}},     // 14 silica
    {{0.6325f, 0.47f, 3.0665f, 6.325f, 11.322f, 31.7f}},        // 15 orthophosphate
    {{0.3797f, 3.797f, 6.7966f, 1.0f, 1.0f, 18.9984f}},         // 16 fluoride
    {{1.2389f, 12.389f, 22.052f, 1.0f, 1.0f, 62.0049f}},        // 17 nitrate
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                     // 18 temperature
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                     // 19 corrosion rate
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                     // 20 date order
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                     // 21 flow rate
    {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},                     // 22 system volume
    {{0.8794292f, 44.0098f, 1.0f, 1.0f, 1.0f, 1.0f}},           // 23 oxalate
    {{0.803422f, 0.65333f, 6.5333f, 11.72987f, 1.0f, 32.685f}}, // 24 zinc
    {{0.6325f, 0.47f, 3.0665f, 6.325f, 11.322f, 31.7f}},        // 25 pyrophosphate
    {{0.7745164f, 0.55f, 5.5f, 9.845f, 1.0f, 27.5f}},           // 26 manganese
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
