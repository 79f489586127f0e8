// The per-quantity converters: one float in the user's unit to mg/L of the quantity's own
// species, in single precision, reading the ConcentrationBasis and the field's choice at the
// moment of the call.
#include "engine/units.h"

#include "engine/molar_masses.h"

namespace {

// How one converter works: on the epm basis it multiplies by its own epm factor; otherwise
// choice 0 is unchanged, the field's epm choice is multiplied by the equivalent weight, and the
// other choices either by the UnitFactorTable (table-driven) or by the fixed factors listed.
struct ConverterRule {
    int field;
    float epmFactor;
    bool tableDriven;
    // Fixed factors: choice and factor (choice 0 = unused). A table-driven converter uses them
    // as overrides of its table.
    int fixedChoice[2];
    float fixedFactor[2];
};

float Convert(const ConverterRule& rule, float value) {
    if (ConcentrationBasis == BasisEpm)
        return value * rule.epmFactor;
    const int choice = UnitSettings.choices[rule.field];
    if (choice == 0)
        return value;
    for (int i = 0; i < 2; ++i)
        if (rule.fixedChoice[i] != 0 && choice == rule.fixedChoice[i])
            return value * rule.fixedFactor[i];
    const int epmChoice = rule.field < UnitField::Used ? UnitFieldTable[rule.field].epmChoice : -1;
    if (!rule.tableDriven)
        return choice == epmChoice ? value * rule.epmFactor : value;
    if (choice == epmChoice)
        return value * UnitFactorTable[5][rule.field];
    if (choice < 1 || choice > 6)
        return value;
    return value * UnitFactorTable[choice - 1][rule.field];
}

// Epm factors are each converter's own (calcium 20.03 where the table holds 20.04, sulfate and
// zinc by equivalent weight).
constexpr ConverterRule kCalcium = {
    UnitField::Calcium, CalciumGPerEqConverterF, true, {1, 0}, {CalciumPerCaCO3ConverterF, 0.0f}};
constexpr ConverterRule kMagnesium = {UnitField::Magnesium, MagnesiumGPerEqF, true, {}, {}};
constexpr ConverterRule kIron = {UnitField::Iron, IronGPerEqF, true, {}, {}};
constexpr ConverterRule kChloride = {UnitField::Chloride, ChlorideGPerMolF, true, {}, {}};
constexpr ConverterRule kSulfate = {UnitField::Sulfate, SulfateGPerMolF / 2.0f, true, {}, {}};
constexpr ConverterRule kSulfide = {UnitField::Sulfide,
                                    SulfideGPerEqConverterF,
                                    false,
                                    {1, 2},
                                    {SulfidePerCaCO3ConverterF, SulfidePerSConverterF}};
constexpr ConverterRule kSilica = {UnitField::Silica, SilicaGPerMolF, true, {}, {}};
constexpr ConverterRule kPhosphate = {UnitField::Orthophosphate, PhosphateGPerEqF, true, {}, {}};
constexpr ConverterRule kZinc = {UnitField::Zinc, ZincGPerMolF / 2.0f, true, {}, {}};
constexpr ConverterRule kPyrophosphate = {
    UnitField::Pyrophosphate, PhosphateGPerMolF, true, {}, {}};
constexpr ConverterRule kManganese = {UnitField::Manganese, ManganeseGPerEqF, true, {}, {}};

} // namespace

float CalciumToMgL(float value) {
    return Convert(kCalcium, value);
}
float MagnesiumToMgL(float value) {
    return Convert(kMagnesium, value);
}
float IronToMgL(float value) {
    return Convert(kIron, value);
}
float ChlorideToMgL(float value) {
    return Convert(kChloride, value);
}
float SulfateToMgL(float value) {
    return Convert(kSulfate, value);
}
float ConvertAnalysisSlot19(float value) {
    return Convert(kSulfide, value);
}
float SilicaToMgL(float value) {
    return Convert(kSilica, value);
}
float PhosphateToMgL(float value) {
    return Convert(kPhosphate, value);
}
float ZincToMgL(float value) {
    return Convert(kZinc, value);
}
float PyrophosphateToMgL(float value) {
    return Convert(kPyrophosphate, value);
}
float ManganeseToMgL(float value) {
    return Convert(kManganese, value);
}

// Slot 35 is manganese: it goes through the manganese field, never the corrosion-rate field.
float ConvertAnalysisSlot35(float value) {
    return ManganeseToMgL(value);
}

// Slot 36 has no unit field of its own: only the epm basis converts it (never by date order).
float ConvertAnalysisSlot36(float value) {
    if (ConcentrationBasis == BasisEpm)
        return value * Slot36GPerEqF;
    return value;
}

// Carbonic acid in the unit of the AlkalinityForm to mg/L; multiplication before division.
// The degree German factor is 107.4895 / 5.005 = 21.48 (the other forms' pattern).
float AcidityToMgL(float value) {
    switch (UnitSettings.alkalinityForm) {
    case AlkForm::AsCaCO3:
        return value * AcidityCarbonicAcidF / CalciumCarbonateGPerEqRoundedF;
    case AlkForm::FrenchDegrees:
        return value * AcidityCarbonicAcidF / FrenchDegreeMeqF;
    case AlkForm::GermanDegrees:
        return value * AcidityGermanDegreeF / FrenchDegreeMeqF;
    default:
        return value;
    }
}
