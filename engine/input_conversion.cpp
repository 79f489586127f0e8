// The first stages of an engine run: the working analysis loaded into the EngineWorkspace,
// converted from the user's units into species totals (mg/L) and molalities, and the first
// activity coefficients with the early outputs. Also IsEquivalentUnit and SplitCyanide.
#include "engine/input_conversion.h"

#include "engine/engine.h"
#include "engine/molar_masses.h"
#include "engine/temperature_constants.h"
#include "engine/thermo_database.h"
#include "engine/water_bounds.h"

#include <cmath>
#include <initializer_list>

// The engine's own unit factors, rows by choice 1..6, columns by UnitField 0..18. The epm choice
// of each field has factor 1: epm values are converted by weight and charge instead.
const double EngineUnitFactor[6][EngineUnitFieldCount] = {
    {CalciumPerCaCO3, MagnesiumPerCaCO3, SodiumPerCaCO3, PotassiumPerCaCO3, IronPerCaCO3,
     AmmoniaPerCaCO3, 1, AluminiumPerCaCO3, BoronPerCaCO3, ChloridePerCaCO3, SulfatePerCaCO3, 1, 1,
     SulfidePerCaCO3, SilicaPerCaCO3, PhosphatePerCaCO3, FluoridePerCaCO3, NitratePerCaCO3, 1},
    {CalciumPerFrenchDegree, MagnesiumPerFrenchDegree, SodiumPerNaCl, PotassiumPerFrenchDegree,
     IronPerFe2O3, AmmoniaPerN, 1, AluminiumPerAl2O3, BoronPerOxide, ChloridePerNaCl,
     SulfatePerFrenchDegree, 1, 1, SulfidePerS, SilicaPerSi, PhosphatePerP2O5,
     FluoridePerFrenchDegree, NitratePerFrenchDegree, 1},
    {CalciumPerGermanDegree, MagnesiumPerGermanDegree, SodiumPerFrenchDegree,
     PotassiumPerGermanDegree, IronPerFrenchDegree, AmmoniaPerFrenchDegree, 1,
     AluminiumPerFrenchDegree, BoronPerFrenchDegree, ChloridePerFrenchDegree,
     SulfatePerGermanDegree, 1, 1, SulfidePerFrenchDegree, SilicaPerFrenchDegree, PhosphatePerP,
     FluoridePerGermanDegree, NitratePerGermanDegree, 1},
    {1, 1, SodiumPerGermanDegree, 1, IronPerGermanDegree, AmmoniaPerGermanDegree, 1,
     AluminiumPerGermanDegree, BoronPerGermanDegree, ChloridePerGermanDegree, 1, 1, 1,
     SulfidePerGermanDegree, SilicaPerGermanDegree, PhosphatePerFrenchDegree, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, PhosphatePerGermanDegree, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

namespace {

constexpr int kNone = -1;

// Analysis slots 2..20: the species each feeds and the UnitField of its unit choice.
struct SlotConversion {
    int slot;
    int species;
    int field;
};
constexpr SlotConversion kSlotConversions[] = {
    {IonSlot::Chloride, Species::Cl, UnitField::Chloride},
    {IonSlot::Sulfate, Species::SO4, UnitField::Sulfate},
    {IonSlot::Silica, Species::Silica, UnitField::Silica},
    {IonSlot::Orthophosphate, Species::PO4, UnitField::Orthophosphate},
    {IonSlot::Fluoride, Species::F, UnitField::Fluoride},
    {IonSlot::Calcium, Species::Ca, UnitField::Calcium},
    {IonSlot::Magnesium, Species::Mg, UnitField::Magnesium},
    {IonSlot::Sodium, Species::Na, UnitField::Sodium},
    {IonSlot::Ammonia, Species::NH4, UnitField::Ammonia},
    {IonSlot::Iron, Species::Fe, UnitField::Iron},
    {IonSlot::Aluminium, Species::Al, UnitField::Aluminium},
    {IonSlot::MAlkalinity, Species::HCO3, UnitField::MAlkalinity}, // carbonate stage
    {IonSlot::PAlkalinity, Species::CO3, UnitField::PAlkalinity},  // carbonate stage
    {IonSlot::Temperature, kNone, UnitField::Temperature},
    {IonSlot::Pyrophosphate, kNone, kNone}, // own conversion below
    {IonSlot::Potassium, Species::K, UnitField::Potassium},
    {IonSlot::Boron, Species::Boron, UnitField::Boron},
    {IonSlot::HydrogenSulfide, Species::SulfideContainer, kNone},
    {IonSlot::Nitrate, Species::NO3, UnitField::Nitrate},
};

// mg/L of a species from milliequivalents per litre (a neutral species by its weight alone).
double EquivalentsToMgL(int species, double epm) {
    const double charge = std::fabs(SpeciesCharge[species]);
    if (charge == 0.0)
        return SpeciesWeight[species] * epm;
    return SpeciesWeight[species] * epm / charge;
}

bool EpmBasis() {
    return RoundSmallInt(WorkingAnalysis.values[IonSlot::RunBasis]) == BasisEpm;
}

// Zinc (UnitField 24) to mg/L as Zn.
double ZincInputToMgL(double value) {
    switch (UnitSettings.choices[UnitField::Zinc]) {
    case 1:
        return value * ZincGPerMol / ZincOxideGPerMol; // as ZnO
    case 2:
        return value * ZincGPerMol / CalciumCarbonateEntryDivisor; // as CaCO3
    case 3:
        return value * ZincGPerMol / FrenchDegreeEntryDivisor; // as degrees French
    case 4:
        return value * ZincGPerMol / GermanDegreeEntryDivisor; // as degrees German
    case 5:
        return value * ZincGPerMol * 0.5; // epm
    default:
        return value;
    }
}

// Pyrophosphate (UnitField 25) to mg/L as PO4.
double PyrophosphateInputToMgL(double value) {
    switch (UnitSettings.choices[UnitField::Pyrophosphate]) {
    case 1:
        return value * PhosphateGPerMol / CalciumCarbonateEntryDivisor; // as CaCO3
    case 2:
        return value * PhosphateGPerMol / PyrophosphateAsP2O5Divisor; // as P2O5
    case 3:
        return value * PhosphateGPerMol / PyrophosphateAsPDivisor; // as P
    case 4:
        return value * PhosphateGPerMol / FrenchDegreeEntryDivisor; // as degrees French
    case 5:
        return value * PhosphateGPerMol / GermanDegreeEntryDivisor; // as degrees German
    case 6:
        return value * PhosphateGPerMol * 0.5; // epm
    default:
        return value;
    }
}

// Oxalate (UnitField 23) to mmol/L; a choice outside 0..2 reads the value as mg/L of C2O4.
double OxalateInputToMmolL(double value) {
    switch (UnitSettings.choices[UnitField::OxalateUnit]) {
    case 1:
        return value / CalciumCarbonateEntryDivisor; // as CaCO3
    case 2:
        return value * 0.5; // epm
    default:
        return value / OxalateGPerMol;
    }
}

double Pow10(double x) {
    return std::pow(10.0, x);
}

// Extended Debye-Hueckel: 10^(-A z^2 sqrt I / (1 + B a sqrt I)).
double DebyeHueckelGamma(const EngineWorkspace& ws, int species) {
    const double z = SpeciesCharge[species];
    const double a = SpeciesIonSize[species];
    const double sqrtI = ws.SqrtIonicStrength;
    return Pow10(-ws.DebyeA * z * z * sqrtI / (1.0 + ws.DebyeB * a * sqrtI));
}

// 10^x when 0 < |x| < 300, else 1.
double GuardedPow10(double x) {
    const double magnitude = std::fabs(x);
    return (magnitude > 0.0 && magnitude < 300.0) ? Pow10(x) : 1.0;
}

} // namespace

int IsEquivalentUnit(unsigned field) {
    int epmChoice;
    switch (field) {
    case 0:
    case 1:
    case 3:
    case 10:
    case 16:
    case 17:
        epmChoice = 4;
        break;
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 13:
    case 14:
        epmChoice = 5;
        break;
    case 15:
        epmChoice = 6;
        break;
    case 11:
    case 12:
        epmChoice = 7;
        break;
    case 6:
        epmChoice = 0;
        break;
    default:
        return 0;
    }
    return UnitSettings.choices[field] == epmChoice ? 1 : 0;
}

void SplitCyanide(double* out, double gammaOH) {
    if (TotalCyanide <= 0.0f)
        return;
    const double cyanide = TotalCyanide / CyanideMgPerMol; // mol
    const double h = Pow10(-static_cast<double>(WorkingAnalysis.values[IonSlot::Ph]));
    const double entered = WorkingAnalysis.values[IonSlot::Temperature];
    double t = 0.0; // C
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        t = (entered - 32.0) * 0.5555555555555556;
        break;
    case 1:
        t = entered;
        break;
    case 2:
        t = entered - ZeroCelsiusK;
        break;
    default:
        break;
    }
    const double ka = Pow10(-(2261.4075 / (t + ZeroCelsiusK) + 1.6421746));
    const double r = ka / gammaOH;
    *out = r * cyanide / h / (r / h + 1.0);
}

double FirstUnitFactor(int slot, bool epmBasis) {
    switch (slot) {
    case IonSlot::Zinc:
        return ZincInputToMgL(1.0);
    case IonSlot::Pyrophosphate:
        return PyrophosphateInputToMgL(1.0);
    case IonSlot::Oxalate: // mmol/L of the unit over those of mg/L: 1.0 exactly in the first unit
        return OxalateInputToMmolL(1.0) / (1.0 / OxalateGPerMol);
    default:
        break;
    }
    for (const SlotConversion& c : kSlotConversions) {
        if (c.slot != slot || c.species == kNone || c.field == UnitField::MAlkalinity ||
            c.field == UnitField::PAlkalinity)
            continue;
        double k = 1.0;
        if (c.field != kNone) {
            const int choice = UnitSettings.choices[c.field];
            if (choice >= 1 && choice <= 6)
                k = EngineUnitFactor[choice - 1][c.field];
        }
        if (!epmBasis && (c.field == kNone || !IsEquivalentUnit(static_cast<unsigned>(c.field))))
            return k;
        // The equivalent weights come from the database, which the first engine run fills: a
        // conversion asked before any run reads them too.
        EnsureThermoDatabaseFilled();
        k = EquivalentsToMgL(c.species, k);
        // In its first unit ammonia is mg/L of NH3, which the engine carries as NH4+.
        if (c.species == Species::NH4)
            k *= SpeciesWeight[Species::NH3] / SpeciesWeight[Species::NH4];
        return k;
    }
    return 1.0;
}

void LoadEngineInputs(EngineWorkspace& ws) {
    const float* v = WorkingAnalysis.values;
    for (int slot = 0; slot < InputValueCount; ++slot)
        ws.InputValue[slot] = v[slot];
    // The species records start at zero: the workspace is value-initialised by its creator.
    ws.WorkingPh = v[IonSlot::Ph];
    ws.ZincMgL = v[IonSlot::Zinc];
    ws.PyrophosphateMgL = v[IonSlot::Pyrophosphate];
    ws.StoredBicarbonateMgL = v[IonSlot::Bicarbonate];
    ws.StoredCarbonateMgL = v[IonSlot::Carbonate];
    ws.StoredAlkalinity = v[IonSlot::AlkalinitySum];
    ws.StoredIonicStrength = v[IonSlot::IonicStrength];
    ws.StoredTotalCarbonate = v[IonSlot::TotalCarbonate];
}

void ConvertInputUnits(EngineWorkspace& ws) {
    const bool epmBasis = EpmBasis();
    for (const SlotConversion& c : kSlotConversions) {
        if (c.species == kNone)
            continue;
        if (c.field == UnitField::MAlkalinity || c.field == UnitField::PAlkalinity)
            continue;
        double& value = ws.InputValue[c.slot];
        if (c.field != kNone) {
            const int choice = UnitSettings.choices[c.field];
            if (choice >= 1 && choice <= 6)
                value *= EngineUnitFactor[choice - 1][c.field];
        }
        double& total = ws.species[c.species].total;
        if (epmBasis)
            total = EquivalentsToMgL(c.species, value);
        else if (c.field != kNone && IsEquivalentUnit(static_cast<unsigned>(c.field)))
            total = EquivalentsToMgL(c.species, value);
        else
            total = value;
    }

    ws.ZincMgL = ZincInputToMgL(ws.ZincMgL);
    ws.PyrophosphateMgL = PyrophosphateInputToMgL(ws.PyrophosphateMgL);
    for (OxalateEntry& e : OxalateSpecies)
        e = OxalateEntry{};
    OxalateTotal = OxalateInputToMmolL(WorkingAnalysis.values[IonSlot::Oxalate]);
}

void CarryAmmoniaAsAmmonium(EngineWorkspace& ws) {
    // An epm value was already converted as NH4+ by its equivalent weight; a mass value is mg/L
    // of NH3 and becomes mg/L of NH4+.
    if (EpmBasis() || IsEquivalentUnit(UnitField::Ammonia))
        return;
    ws.species[Species::NH4].total =
        ws.InputValue[IonSlot::Ammonia] * SpeciesWeight[Species::NH4] / SpeciesWeight[Species::NH3];
}

void ComputeMolalities(EngineWorkspace& ws) {
    double sum = 0.0;
    for (const SlotConversion& c : kSlotConversions)
        if (c.species != kNone)
            sum += ws.species[c.species].total;
    sum += OxalateTotal * OxalateGPerMol + ws.PyrophosphateMgL + ws.ZincMgL;

    // The water of a litre: its mass less what is dissolved in it (no water at all when that is
    // not positive, HoldsWater). 1 / LitreMassMg is the double 1e-6 itself.
    ws.DissolvedMgL = sum;
    ws.MolalFactor = 1.0 / (1.0 - sum * (1.0 / LitreMassMg)) / 1000.0;
    ws.MgLFactor = 1.0 / ws.MolalFactor;

    ws.CationSum = 0.0;
    ws.AnionSum = 0.0;
    ws.MolalSum = 0.0;
    ws.IonicStrength = 0.0;
    for (const SlotConversion& c : kSlotConversions) {
        if (c.species == kNone)
            continue;
        SpeciesRecord& s = ws.species[c.species];
        s.molality = s.total * ws.MolalFactor / SpeciesWeight[c.species];
        const double m = s.molality;
        const double z = SpeciesCharge[c.species];
        ws.MolalSum += m;
        ws.IonicStrength += 0.5 * m * z * z;
        // Iron and aluminium stay out of the equivalent sums.
        if (c.species == Species::Fe || c.species == Species::Al)
            continue;
        if (z > 0)
            ws.CationSum += z * m;
        else if (z < 0)
            ws.AnionSum += -z * m;
    }

    ws.PyrophosphateMolality = ws.PyrophosphateMgL * ws.MolalFactor / PhosphateGPerMol;
    SpeciesRecord& zinc = ws.species[Species::Zn];
    zinc.total = ws.ZincMgL;
    zinc.molality = ws.ZincMgL * ws.MolalFactor / ZincGPerMol;
    ws.CationSum += 2.0 * zinc.molality;
    ws.AnionSum += 2.0 * ws.PyrophosphateMolality;
    ws.IonicStrength += 2.0 * zinc.molality + 2.0 * ws.PyrophosphateMolality;

    OxalateTotal *= ws.MolalFactor;
    ws.MolalSum += OxalateTotal;
    ws.IonicStrength += 2.0 * OxalateTotal;
    ws.AnionSum += 2.0 * OxalateTotal;

    ws.IonCationSum = ws.CationSum;
    const SpeciesRecord* s = ws.species;
    ws.OtherAnionSum = s[Species::Cl].molality + 2.0 * s[Species::SO4].molality +
                       s[Species::NO3].molality + s[Species::F].molality +
                       s[Species::PO4].molality + 2.0 * ws.PyrophosphateMolality;
}

void ComputeFirstActivities(EngineWorkspace& ws) {
    const double I = ws.IonicStrength;
    const double T = ws.TempK;
    ws.SqrtIonicStrength = I > 0.0 ? std::sqrt(I) : 1e-5;
    const double sqrtI = ws.SqrtIonicStrength;

    for (int s : {Species::OH, Species::H, Species::HCO3, Species::CO3})
        ws.species[s].gamma = DebyeHueckelGamma(ws, s);

    ws.WaterActivity = 1.0 - 0.017 * ws.MolalSum;

    // H2CO3: x = (170.01 / T - 0.8798 + 0.0013935 T) I + (28.81 / T - 0.2108 + 3.641e-4 T) I^2
    const double xH2co3 =
        (170.01 / T - 0.8798 + 0.0013935 * T) * I + (28.81 / T - 0.2108 + 3.641e-4 * T) * I * I;
    ws.species[Species::H2CO3].gamma = GuardedPow10(xH2co3);

    // Sr2+: x = -4 A sqrt I / (1 + 5.26 B sqrt I) + 0.121 I
    const double xSr = -4.0 * ws.DebyeA * sqrtI / (1.0 + 5.26 * ws.DebyeB * sqrtI) + 0.121 * I;
    ws.species[Species::Sr].gamma = GuardedPow10(xSr);

    // Species 95 (H2SO4): 10^(-0.5 I) when 0 < I < 600.
    ws.species[Species::H2SO4].gamma = (I > 0.0 && I < 600.0) ? Pow10(-0.5 * I) : 1.0;

    // H+ and OH- of the entered pH join the equivalent sums.
    const double hydrogen = Pow10(-ws.WorkingPh);
    ws.CationSum += hydrogen / ws.species[Species::H].gamma;
    ws.AnionSum += ws.KwT / hydrogen / ws.species[Species::OH].gamma;

    EngineResults[ResultSlot::EarlyAnionSum] = ClampToFloat(ws.AnionSum);
    EngineResults[ResultSlot::EarlyCationSum] = ClampToFloat(ws.CationSum);
    EngineResults[ResultSlot::EarlyTotalsRatio] =
        (ws.CationSum > 0.0 && ws.AnionSum > 0.0)
            ? ClampToFloat(std::fabs(ws.CationSum / ws.AnionSum))
            : 0.0f;
    EngineResults[ResultSlot::BalancingAmount] = 0.0f;
}
