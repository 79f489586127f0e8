// The speciation loop (stage 10): each iteration recomputes the ionic strength, the water
// activity and the activity coefficients, speciates the acids and bases at the fixed pH, solves
// each metal's mass balance for its free ion, and corrects the free amounts of the iterated
// ligands (sulfate, fluoride, hydrogen phosphate, chloride, pyrophosphate) and the carbonate
// driver toward their analytical totals with damping 0.5.
#include "engine/speciation.h"
#include "engine/start_values.h"

#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/input_conversion.h"
#include "engine/molar_masses.h"
#include "engine/speciation_extras.h"
#include "engine/water_bounds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

SpeciationLoopReport LastSpeciationLoop;
const StartValues kStartValues(RecordGroup::Engine, LastSpeciationLoop);

namespace {

double Pow10(double x) {
    return std::pow(10.0, x);
}

// Species that are containers or placeholders and stay out of the ionic strength.
constexpr bool OutsideIonicStrength(int s) {
    switch (s) {
    case 16:
    case 34:
    case 63:
    case 64:
    case 65:
    case 69:
    case 70:
    case 71:
    case 83:
    case 86:
        return true;
    default:
        return false;
    }
}

struct IonicStrengthTable {
    bool inside[SpeciesCount];
};
constexpr IonicStrengthTable MakeIonicStrengthTable() {
    IonicStrengthTable t{};
    for (int s = 0; s < SpeciesCount; ++s)
        t.inside[s] = !OutsideIonicStrength(s);
    return t;
}
constexpr IonicStrengthTable kIonicStrength = MakeIonicStrengthTable();

// 10^logGamma with |logGamma| held at 300 and the result at least 0.01.
double ClampedGamma(double logGamma) {
    logGamma = std::clamp(logGamma, -300.0, 300.0);
    return std::max(Pow10(logGamma), 0.01);
}

// Extended Debye-Hueckel log gamma: -A z^2 sqrt I / (1 + a B sqrt I) + b I.
double DebyeHueckelLog(const EngineWorkspace& ws, double z, double a, double b) {
    const double sqrtI = ws.SqrtIonicStrength;
    return -ws.DebyeA * z * z * sqrtI / (1.0 + a * ws.DebyeB * sqrtI) + b * ws.IonicStrength;
}

// The six major ions carry a linear term b I: charge used, ion size, b.
struct MajorIon {
    int species;
    double charge;
    double ionSize;
    double b;
};
constexpr MajorIon kMajorIons[] = {
    {Species::Ca, 2, 5.0, 0.165}, {Species::Mg, 2, 5.5, 0.2},    {Species::Na, 1, 4.0, 0.075},
    {Species::K, 1, 3.5, 0.015},  {Species::SO4, 2, 5.0, -0.04},
};

// The charged species 6..407 grouped by the magnitude of their charge and their ion size: one
// Debye-Hueckel evaluation per group and iteration gives every member its coefficient (the
// formula's value is the same double for z and -z, as z enters it twice as a factor).
constexpr int MaxGammaGroups = 64;
constexpr std::int16_t OwnGroup = -1; // beyond the group table: evaluated on its own
struct GammaGroups {
    int count;
    double charge[MaxGammaGroups]; // |z|
    double ionSize[MaxGammaGroups];
    // The charged species with their group (or OwnGroup), and the neutral species.
    int chargedCount;
    int neutralCount;
    std::int16_t charged[SpeciesCount];
    std::int16_t chargedGroup[SpeciesCount];
    std::int16_t neutral[SpeciesCount];
    // The members of group g are members[memberBegin[g] .. memberBegin[g + 1]); the species of
    // their own are ownMembers.
    int memberBegin[MaxGammaGroups + 1];
    std::int16_t members[SpeciesCount];
    int ownCount;
    std::int16_t ownMembers[SpeciesCount];
};

void FormGammaGroups(GammaGroups& groups) {
    groups.count = 0;
    groups.chargedCount = 0;
    groups.neutralCount = 0;
    for (int n = Species::HCO3; n < SpeciesCount; ++n) {
        const double z = std::fabs(SpeciesCharge[n]);
        const double a = SpeciesIonSize[n];
        if (z == 0) {
            groups.neutral[groups.neutralCount++] = static_cast<std::int16_t>(n);
            continue;
        }
        int g = 0;
        while (g < groups.count && (groups.charge[g] != z || groups.ionSize[g] != a))
            ++g;
        if (g == groups.count) {
            if (groups.count == MaxGammaGroups) {
                g = OwnGroup;
            } else {
                groups.charge[g] = z;
                groups.ionSize[g] = a;
                ++groups.count;
            }
        }
        groups.charged[groups.chargedCount] = static_cast<std::int16_t>(n);
        groups.chargedGroup[groups.chargedCount] = static_cast<std::int16_t>(g);
        ++groups.chargedCount;
    }
    int k = 0;
    for (int g = 0; g < groups.count; ++g) {
        groups.memberBegin[g] = k;
        for (int i = 0; i < groups.chargedCount; ++i)
            if (groups.chargedGroup[i] == g)
                groups.members[k++] = groups.charged[i];
    }
    groups.memberBegin[groups.count] = k;
    groups.ownCount = 0;
    for (int i = 0; i < groups.chargedCount; ++i)
        if (groups.chargedGroup[i] == OwnGroup)
            groups.ownMembers[groups.ownCount++] = groups.charged[i];
}

// The groups of the database as it stands: formed again only when a charge or ion size changed
// since they were last formed.
const GammaGroups& CurrentGammaGroups() {
    static GammaGroups groups;
    static double charge[SpeciesCount];
    static double ionSize[SpeciesCount];
    static bool formed = false;
    if (!formed || std::memcmp(charge, SpeciesCharge, sizeof charge) != 0 ||
        std::memcmp(ionSize, SpeciesIonSize, sizeof ionSize) != 0) {
        std::memcpy(charge, SpeciesCharge, sizeof charge);
        std::memcpy(ionSize, SpeciesIonSize, sizeof ionSize);
        FormGammaGroups(groups);
        formed = true;
    }
    return groups;
}

// Step 1 for one species: a negative molality cleared, and the molality added to S and I.
inline void AddToSolutionSums(SpeciesRecord& r, int s, double& sum, double& ionic) {
    double& m = r.molality;
    if (m < 0)
        m = 0.0;
    // A species without molality adds exactly +0 to both sums (which start at +0).
    if (m == 0.0 || !kIonicStrength.inside[s])
        return;
    const double z = SpeciesCharge[s];
    sum += m;
    ionic += 0.5 * m * z * z;
}

// The species that have held a molality other than +0 and -0 in some iteration so far ("active"),
// and the others, each in ascending order. The others normally stay at +0 or -0, add nothing to
// the sums and need no clearing: when a glance at their bits (all but the sign) finds nothing
// else, the sums run over the active species alone, in the same order as over all; otherwise
// over every species, and the species found are active from then on. The lists decide the speed
// only, never a result.
struct SolutionSpecies {
    bool active[SpeciesCount] = {};
    int activeCount = 0;
    std::int16_t activeList[SpeciesCount] = {};
    // The others as runs of consecutive species [first, end).
    int restRuns = 0;
    std::int16_t restFirst[SpeciesCount] = {};
    std::int16_t restEnd[SpeciesCount] = {};

    SolutionSpecies() { Form(); }
    void Form() {
        activeCount = 0;
        restRuns = 0;
        for (int n = 0; n < SpeciesCount; ++n) {
            if (active[n]) {
                activeList[activeCount++] = static_cast<std::int16_t>(n);
            } else if (restRuns > 0 && restEnd[restRuns - 1] == n) {
                ++restEnd[restRuns - 1];
            } else {
                restFirst[restRuns] = static_cast<std::int16_t>(n);
                restEnd[restRuns] = static_cast<std::int16_t>(n + 1);
                ++restRuns;
            }
        }
    }
};
// Not reset: the lists of species that have held a molality; they decide the speed of the sums
// only, never a result (ForgetSpeciesWithMolality starts them afresh).
SolutionSpecies solutionSpecies;

// Step 1 and 2: negative molalities cleared; S, I, aw, log aw and sqrt I.
void SolutionTerms(EngineWorkspace& ws) {
    double sum = 0.0;
    double ionic = 0.0;
    SolutionSpecies& species = solutionSpecies;
    // The bits of all of them together, four at a time.
    std::uint64_t rest[4] = {};
    for (int r = 0; r < species.restRuns; ++r) {
        const SpeciesRecord* record = ws.species + species.restFirst[r];
        const SpeciesRecord* end = ws.species + species.restEnd[r];
        for (; end - record >= 4; record += 4)
            for (int k = 0; k < 4; ++k)
                rest[k] |= std::bit_cast<std::uint64_t>(record[k].molality);
        for (; record < end; ++record)
            rest[0] |= std::bit_cast<std::uint64_t>(record->molality);
    }
    if (((rest[0] | rest[1] | rest[2] | rest[3]) << 1) == 0) {
        for (int i = 0; i < species.activeCount; ++i) {
            const int s = species.activeList[i];
            AddToSolutionSums(ws.species[s], s, sum, ionic);
        }
    } else {
        for (int s = 0; s < SpeciesCount; ++s) {
            if ((std::bit_cast<std::uint64_t>(ws.species[s].molality) << 1) != 0)
                species.active[s] = true;
            AddToSolutionSums(ws.species[s], s, sum, ionic);
        }
        species.Form();
    }
    ws.MolalSum = sum;
    ws.IonicStrength = ionic;
    ws.WaterActivity = std::max(1.0 - 0.017 * sum, 0.2);
    ConstantsBlock[ConstSlot::WaterActivity] = ClampToFloat(ws.WaterActivity);
    ws.LogWaterActivity = std::log10(ws.WaterActivity);
    ws.SqrtIonicStrength = ionic > 0 ? std::sqrt(ionic) : 1e-5;
}

// A neutral species' 10^(0.1 I) is capped at 1. Nothing else in the loop writes the activity
// coefficients of the species, so the loop sets these once, before its first iteration.
void NeutralGammas(EngineWorkspace& ws, const GammaGroups& groups) {
    for (int i = 0; i < groups.neutralCount; ++i)
        ws.species[groups.neutral[i]].gamma = 1.0;
}

// Step 3 to 5: activity coefficients of every species and of the side records (the neutral
// species' are set by NeutralGammas).
void ActivityCoefficients(EngineWorkspace& ws, const GammaGroups& groups) {
    SpeciesRecord* s = ws.species;
    for (const MajorIon& ion : kMajorIons)
        s[ion.species].gamma = ClampedGamma(DebyeHueckelLog(ws, ion.charge, ion.ionSize, ion.b));
    s[Species::Cl].gamma = s[Species::K].gamma;
    for (int g = 0; g < groups.count; ++g) {
        const double gamma =
            ClampedGamma(DebyeHueckelLog(ws, groups.charge[g], groups.ionSize[g], 0.0));
        for (int i = groups.memberBegin[g]; i < groups.memberBegin[g + 1]; ++i)
            s[groups.members[i]].gamma = gamma;
    }
    for (int i = 0; i < groups.ownCount; ++i) {
        const int n = groups.ownMembers[i];
        s[n].gamma = ClampedGamma(DebyeHueckelLog(ws, SpeciesCharge[n], SpeciesIonSize[n], 0.0));
    }
    // Total zinc: 10^(-4 A sqrt I / (1 + 6 B sqrt I)), unclamped; activity of the zinc total.
    const double sqrtI = ws.SqrtIonicStrength;
    ws.TotalZinc.gamma = Pow10(-4.0 * ws.DebyeA * sqrtI / (1.0 + 6.0 * ws.DebyeB * sqrtI));
    ws.TotalZinc.activity = ws.TotalZinc.molality * ws.TotalZinc.gamma;

    ws.FreePyrophosphate.gamma = s[Species::P2O7].gamma;
    for (int i = 0; i < 4; ++i)
        ws.ProtonatedPyrophosphate[i].gamma = s[Species::HP2O7 + i].gamma;
    ws.CalciumPyrophosphate[0].gamma = s[Species::CaP2O7].gamma;
    ws.CalciumPyrophosphate[1].gamma = s[Species::CaH2P2O7].gamma;
    ws.CalciumPyrophosphate[2].gamma = s[Species::CaOHP2O7].gamma;
    ws.CalciumPyrophosphate[3].gamma = s[Species::PO4].gamma; // Ca2P2O7
    ws.MagnesiumPyrophosphate[0].gamma = s[Species::MgP2O7].gamma;
    ws.MagnesiumPyrophosphate[1].gamma = s[Species::MgHP2O7].gamma;
    ws.MagnesiumPyrophosphate[2].gamma = s[Species::MgOHP2O7].gamma;
    SetOxalateGammas(ws);
}

void SetActivity(SpeciesRecord& r) {
    r.activity = r.molality * r.gamma;
}

// Step 6: activities of the anions whose free amounts are iterated or fixed.
void AnionActivities(EngineWorkspace& ws) {
    for (int n : {Species::Cl, Species::SO4, Species::HPO4, Species::F, Species::NO3})
        SetActivity(ws.species[n]);
    ws.FreePyrophosphate.activity = ws.FreePyrophosphate.molality * ws.FreePyrophosphate.gamma;
}

// 10^-pH and log10 H of the loop, formed again only when the pH or H changed (the blend pH step
// moves them); the same doubles give the same results.
struct HydrogenTerms {
    double ph = 0.0;
    double hydrogenActivity = 1.0; // 10^-0
    double h = 1.0;
    double logH = 0.0; // log10 1
    double HydrogenActivity(double pH) {
        if (std::bit_cast<std::uint64_t>(pH) != std::bit_cast<std::uint64_t>(ph)) {
            ph = pH;
            hydrogenActivity = Pow10(-pH);
        }
        return hydrogenActivity;
    }
    double LogH(double H) {
        if (std::bit_cast<std::uint64_t>(H) != std::bit_cast<std::uint64_t>(h)) {
            h = H;
            logH = std::log10(H);
        }
        return logH;
    }
};

// Step 8: OH-, H+, HSO4-, HCl and H2SO4 at the fixed pH.
void WaterIons(EngineWorkspace& ws, HydrogenTerms& terms) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    const double H = ws.HydrogenFactor;
    s[Species::OH].activity = ws.WaterActivity * ws.KwT * H;
    s[Species::OH].molality = s[Species::OH].activity / s[Species::OH].gamma;
    s[Species::H].activity = terms.HydrogenActivity(ws.WorkingPh);
    s[Species::H].molality = 1.0 / (H * s[Species::H].gamma);
    s[Species::HSO4].activity = s[Species::SO4].activity * K[Reaction::HSO4] / H;
    s[Species::HSO4].molality = s[Species::HSO4].activity / s[Species::HSO4].gamma;
    s[Species::HCl].activity = K[Reaction::HCl] * s[Species::Cl].activity / H;
    s[Species::HCl].molality = s[Species::HCl].activity / s[Species::HCl].gamma;
    // H2SO4 through its logarithm, held within 1e-300..1e300.
    double a = 0.0;
    if (s[Species::SO4].activity > 0) {
        const double logA = std::log10(s[Species::SO4].activity) +
                            ws.ReactionLogK[Reaction::H2SO4] - 2 * terms.LogH(H);
        if (std::fabs(logA) >= 308)
            a = logA < 0 ? 1e-300 : 1e300;
        else
            a = Pow10(logA);
    }
    s[Species::H2SO4].activity = a;
    s[Species::H2SO4].molality = a / s[Species::H2SO4].gamma;
}

// Step 9: K1' and K2' with this iteration's activity coefficients.
void ConditionalCarbonateConstants(EngineWorkspace& ws) {
    const SpeciesRecord* s = ws.species;
    ws.K1Cond = ws.ReactionK[Reaction::CarbonicK1] * s[Species::H2CO3].gamma /
                (s[Species::H].gamma * s[Species::HCO3].gamma);
    ws.K2Cond = ws.ReactionK[Reaction::CarbonicK2] * s[Species::HCO3].gamma /
                (s[Species::H].gamma * s[Species::CO3].gamma);
}

bool KeepsAlkalinity() {
    return UnitSettings.carbonConservationMode == 1 || UnitSettings.carbonConservationMode == 3;
}

// Step 11: the carbonate driver spread over HCO3-, CO3 2- and (once) H2CO3.
void DistributeCarbonate(EngineWorkspace& ws) {
    const double D = ws.CarbonateDriver;
    if (!(D > 0))
        return;
    SpeciesRecord* s = ws.species;
    const double H = ws.HydrogenFactor;
    const double X = ws.ReactionK[Reaction::CarbonicK2] * H / s[Species::CO3].gamma;
    if (KeepsAlkalinity())
        s[Species::HCO3].molality = D / (1.0 + s[Species::HCO3].gamma * X);
    else
        s[Species::HCO3].molality =
            D / (1.0 + s[Species::H].molality / ws.K1Cond + ws.K2Cond / s[Species::H].molality);
    SetActivity(s[Species::HCO3]);
    s[Species::CO3].molality = X * s[Species::HCO3].activity;
    // H2CO3 is what K1 gives from a(H+) and this iteration's a(HCO3-), in every iteration. Formed
    // once from the first iteration's HCO3- and kept, it would follow the driver's first spread,
    // which at a low pH is a fraction of the HCO3- the alkalinity holds (at pH 6 a third).
    s[Species::H2CO3].molality = s[Species::HCO3].activity /
                                 (ws.ReactionK[Reaction::CarbonicK1] * H * s[Species::H2CO3].gamma);
    if (RoundSmallInt(WorkingAnalysis.values[IonSlot::RunAlkalinityForm]) == AlkForm::Corrected)
        ws.TotalCarbonTarget = ws.CarbonateSpeciesCarbon + s[Species::H2CO3].molality;
    SetActivity(s[Species::CO3]);
    SetActivity(s[Species::H2CO3]);
}

// Step 13: sulfide, silica, boron, ammonia, orthophosphate and pyrophosphate at the fixed pH.
void AcidBaseGroups(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    const double H = ws.HydrogenFactor;

    const double sulfide = s[Species::SulfideContainer].molality;
    if (sulfide > 0) {
        const double x1 = K[Reaction::HS] * H / s[Species::HS].gamma;
        const double x2 = K[Reaction::HS] * K[Reaction::S2] * H * H / s[Species::S2].gamma;
        s[Species::H2S].molality = sulfide / (1.0 + s[Species::H2S].gamma * (x1 + x2));
        SetActivity(s[Species::H2S]);
        s[Species::HS].molality = s[Species::H2S].activity * x1;
        s[Species::S2].molality = s[Species::H2S].activity * x2;
        SetActivity(s[Species::HS]);
        SetActivity(s[Species::S2]);
    }
    if (ws.SilicaTotal > 0) {
        const double x1 = K[Reaction::H3SiO4] * H / s[Species::H3SiO4].gamma;
        const double x2 = K[Reaction::H2SiO4] * H * H / s[Species::H2SiO4].gamma;
        s[Species::H4SiO4].molality = ws.SilicaTotal / (1.0 + s[Species::H4SiO4].gamma * (x1 + x2));
        SetActivity(s[Species::H4SiO4]);
        s[Species::H3SiO4].molality = s[Species::H4SiO4].activity * x1;
        s[Species::H2SiO4].molality = s[Species::H4SiO4].activity * x2;
        SetActivity(s[Species::H3SiO4]);
        SetActivity(s[Species::H2SiO4]);
    }
    if (ws.BoronTotal > 0) {
        const double x = K[Reaction::H2BO3] * s[Species::H3BO3].gamma * H / s[Species::H2BO3].gamma;
        s[Species::H3BO3].molality = ws.BoronTotal / (x + 1.0);
        s[Species::H2BO3].molality = x * s[Species::H3BO3].molality;
        SetActivity(s[Species::H3BO3]);
        SetActivity(s[Species::H2BO3]);
    }
    if (ws.AmmoniaTotal > 0) {
        const double x = H * K[Reaction::NH3] / s[Species::NH3].gamma;
        const double y = s[Species::SO4].activity * K[Reaction::NH4SO4] / s[Species::NH4SO4].gamma;
        s[Species::NH4].molality = ws.AmmoniaTotal / (1.0 + s[Species::NH4].gamma * (x + y));
        SetActivity(s[Species::NH4]);
        s[Species::NH3].molality = s[Species::NH4].activity * x;
        s[Species::NH4SO4].molality = s[Species::NH4].activity * y;
        SetActivity(s[Species::NH3]);
        SetActivity(s[Species::NH4SO4]);
    }
    if (ws.OrthophosphateTotal > 0) {
        s[Species::PO4].activity = s[Species::HPO4].activity * H / K[Reaction::PO4];
        s[Species::H2PO4].activity = s[Species::PO4].activity * K[Reaction::H2PO4] / (H * H);
        s[Species::PO4].molality = s[Species::PO4].activity / s[Species::PO4].gamma;
        s[Species::H2PO4].molality = s[Species::H2PO4].activity / s[Species::H2PO4].gamma;
    }
    if (ws.PyrophosphateTotal > 0) {
        // Protonation constants pP1..pP4 shift with the van 't Hoff factor F.
        const double F = ws.VantHoffFactor;
        const double pP[4] = {1.52 + 0.39 * F, 2.36 + 0.13 * F, 6.6 - F, 9.25 - 1.5 * F};
        const double pH = ws.WorkingPh;
        const double a = ws.FreePyrophosphate.molality * ws.FreePyrophosphate.gamma;
        ws.FreePyrophosphate.activity = a;
        for (int i = 0; i < 4; ++i)
            ws.ProtonatedPyrophosphate[i].activity = a * Pow10(pP[i] - (i + 1) * pH);
    }
}

// Step 16: the computed sums of the iterated components.
void ComponentSums(EngineWorkspace& ws) {
    const SpeciesRecord* s = ws.species;
    auto m = [s](int n) { return s[n].molality; };

    ws.CarbonateAlkalinitySum = 2 * m(Species::CO3) + m(Species::HCO3) + 2 * m(Species::MgCO3) +
                                m(Species::MgHCO3) + m(Species::CaHCO3) + 2 * m(Species::CaCO3) +
                                2 * m(Species::NaCO3) + m(Species::NaHCO3) + 2 * m(Species::Na2CO3);
    ws.SulfateSum = m(Species::SO4) + m(Species::FeSO4p) + m(Species::MgSO4) + m(Species::CaSO4) +
                    m(Species::NaSO4) + m(Species::KSO4) + m(Species::AlSO4) +
                    2 * m(Species::AlSO42) + m(Species::HSO4) + m(Species::NH4SO4) +
                    m(Species::H2SO4) + m(Species::Na2SO4) + m(Species::FeSO4);
    ws.FluorideSum = m(Species::F) + m(Species::AlF) + 2 * m(Species::AlF2) + 3 * m(Species::AlF3) +
                     4 * m(Species::AlF4) + m(Species::MgF);
    ws.OrthophosphateSum = m(Species::PO4) + m(Species::HPO4) + m(Species::H2PO4) +
                           m(Species::NaHPO4) + m(Species::KHPO4) + m(Species::MgHPO4) +
                           m(Species::CaHPO4) + m(Species::CaPO4) + m(Species::CaH2PO4) +
                           m(Species::MgPO4) + m(Species::MgH2PO4) + m(Species::FeHPO4p) +
                           m(Species::FeH2PO4p) + m(Species::FeH2PO4pp) + m(Species::FeHPO4);
    ws.ChlorideSum = m(Species::Cl) + m(Species::FeClpp) + 2 * m(Species::FeCl2p) +
                     3 * m(Species::FeCl3) + m(Species::HCl) + m(Species::NaCl) + m(Species::KCl);
    double pyrophosphate = ws.FreePyrophosphate.molality;
    for (const SideRecord& r : ws.CalciumPyrophosphate)
        pyrophosphate += r.molality;
    for (const SideRecord& r : ws.MagnesiumPyrophosphate)
        pyrophosphate += r.molality;
    ws.PyrophosphateSum = pyrophosphate;

    // The analytical carbonate alkalinity: the conserved carbonate less the other bases, and with
    // the hydrogen ions and the bisulfate, which the alkalinity counts against it. Without them an
    // acid water lost its carbon: at pH 4.5 and 2 mg/L of alkalinity, 43 % of it.
    const std::int16_t flag = RoundSmallInt(WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate]);
    const std::int16_t form = RoundSmallInt(WorkingAnalysis.values[IonSlot::RunAlkalinityForm]);
    double analytical = ws.ConservedCarbonate;
    if (flag == 0 && form != AlkForm::Corrected) {
        analytical = ws.TypedCarbonateAlkalinity - NonCarbonateBases(ws, true);
        analytical += m(Species::H) + m(Species::HSO4);
        if (TotalCyanide > 0) {
            double cyanide = 0.0;
            SplitCyanide(&cyanide, s[Species::OH].gamma);
            analytical -= cyanide;
        }
    }
    ws.AnalyticalCarbonateAlkalinity = analytical;

    ws.CarbonateTotal = m(Species::CO3) + m(Species::MgCO3) + m(Species::CaCO3) +
                        m(Species::NaCO3) + m(Species::Na2CO3);
    ws.BicarbonateTotal =
        m(Species::HCO3) + m(Species::MgHCO3) + m(Species::CaHCO3) + m(Species::NaHCO3);
    ws.HydroxideTotal = m(Species::OH) + m(Species::AlOH4);
    ws.TotalCarbon = ws.CarbonateTotal + ws.BicarbonateTotal + m(Species::H2CO3);
    ws.SpeciesAlkalinity = 2 * ws.CarbonateTotal + ws.BicarbonateTotal;
}

// The results are stored as floats: a relative deviation below this is float noise.
constexpr double kFloatNoise = 0x1p-24;
// Where the carbonate's target is 0 its balance closes on this [mol/kg]: a thousandth of the 1e-9
// below which the indices count no carbonate at all, and float noise beside any alkalinity above
// 0.85 mg/L as CaCO3 (the hydroxide or the hydrogen ions that left the target 0 among it).
constexpr double kCarbonateFloor = 1e-12;

// |computed - target| within `tolerance` of the target; also keeps the largest relative deviation
// (a sum with no total to reach counts as wholly off).
bool WithinTolerance(double computed, double target, double tolerance, double& largest) {
    const double deviation = std::fabs(computed - target);
    if (target > 0)
        largest = std::max(largest, deviation / target);
    else if (deviation > 0)
        largest = std::max(largest, 1.0);
    return !(deviation > tolerance * target);
}

// Step 17: damped corrections; returns true while a balance tested stands outside its tolerance
// (the loop stops at MaxSpeciationIterations all the same).
bool CorrectAndTest(EngineWorkspace& ws) {
    bool again = false;
    double largest = 0.0;
    const SpeciesRecord* s = ws.species;

    if (ws.CarbonateAlkalinitySum == 0 || ws.AnalyticalCarbonateAlkalinity < 0)
        ws.AnalyticalCarbonateAlkalinity = 0.0;
    const std::int16_t flag = RoundSmallInt(WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate]);
    double computed = 0.0;
    double target = 0.0;
    bool carbonateTested = true;
    if (flag == 0) {
        computed = ws.CarbonateAlkalinitySum;
        target = ws.AnalyticalCarbonateAlkalinity;
    } else if (flag == 1 && UnitSettings.carbonConservationMode != 0 &&
               UnitSettings.carbonConservationMode != 2) {
        computed = ws.SpeciesAlkalinity;
        target = ws.AlkalinityTarget;
    } else if (flag == 1) {
        // The carbonate species carry the carbon of the input's HCO3- and CO3--, and H2CO3 comes
        // on top at the pH. Total carbon tested against a target without H2CO3 would take the
        // H2CO3 out of the HCO3-: at a low pH the water would lose most of its alkalinity.
        computed = ws.TotalCarbon - s[Species::H2CO3].molality;
        target = ws.CarbonateSpeciesCarbon;
    } else {
        carbonateTested = false;
    }
    // A typed alkalinity below the hydroxide its pH gives (or mineral acidity beyond the hydrogen
    // ions) leaves an analytical carbonate alkalinity of 0, and the damping then halves the
    // carbonate each iteration: no part of 0 closes the balance, and the loop ran to its limit.
    // It closes on an absolute floor instead, and the loop then ends only when the other balances
    // too stand within float noise of their totals, where the limit's iterations leave them: its
    // values are the limit's within float noise, in fewer iterations.
    double tolerance = SpeciationTolerance;
    if (carbonateTested) {
        double& D = ws.CarbonateDriver;
        D = computed == 0 ? SpeciationDamping * D
                          : SpeciationDamping * D * (1.0 + target / computed);
        if (target == 0 && computed != 0) {
            // Its deviation is reported against the amount of which the floor is float noise.
            tolerance = kFloatNoise;
            largest = std::max(largest, std::fabs(computed) * kFloatNoise / kCarbonateFloor);
            if (std::fabs(computed) > kCarbonateFloor)
                again = true;
        } else if (!WithinTolerance(computed, target, tolerance, largest)) {
            again = true;
        }
    }

    // Each iterated ligand: free <- free - (C - T) / C x 0.5 x free.
    struct Ligand {
        double& free;
        double computed;
        double total;
    };
    Ligand ligands[] = {
        {ws.species[Species::SO4].molality, ws.SulfateSum, ws.SulfateTotal},
        {ws.species[Species::F].molality, ws.FluorideSum, ws.FluorideTotal},
        {ws.species[Species::HPO4].molality, ws.OrthophosphateSum, ws.OrthophosphateTotal},
        {ws.species[Species::Cl].molality, ws.ChlorideSum, ws.ChlorideTotal},
        {ws.FreePyrophosphate.molality, ws.PyrophosphateSum, ws.PyrophosphateTotal},
    };
    for (Ligand& l : ligands) {
        if (l.computed != 0)
            l.free -= (l.computed - l.total) / l.computed * SpeciationDamping * l.free;
        if (!WithinTolerance(l.computed, l.total, tolerance, largest))
            again = true;
        if (l.free < 0)
            l.free = 0.0;
    }

    LastSpeciationLoop.iterations = ws.LoopIteration;
    LastSpeciationLoop.finalRelativeChange = largest;
    return again;
}

} // namespace

double NonCarbonateBases(const EngineWorkspace& ws, bool withHydroxide) {
    const SpeciesRecord* s = ws.species;
    auto m = [s](int n) { return s[n].molality; };
    // The hydroxide terms keep their place in the sum (times 1 or 0), so that the analytical
    // carbonate alkalinity is summed as it always was, to the bit.
    const double h = withHydroxide ? 1.0 : 0.0;
    return m(Species::H3SiO4) + 2 * m(Species::H2SiO4) + h * m(Species::OH) + m(Species::H2BO3) +
           2 * m(Species::PO4) + m(Species::HPO4) + h * m(Species::AlOH4) + m(Species::HS) +
           2 * m(Species::S2) + 2 * static_cast<double>(OxalateSpecies[2].molality) +
           OxalateSpecies[1].molality;
}

void ForgetSpeciesWithMolality() {
    solutionSpecies = SolutionSpecies{};
}

namespace {

// Steps 1 to 17, one iteration of the loop; true while a balance tested stands outside its
// tolerance.
bool Iterate(EngineWorkspace& ws, const GammaGroups& groups, HydrogenTerms& hydrogen) {
    ++ws.LoopIteration;
    SolutionTerms(ws);                 // steps 1, 2
    ActivityCoefficients(ws, groups);  // steps 3 to 5
    AnionActivities(ws);               // step 6
    RedoxStep(ws);                     // step 7
    WaterIons(ws, hydrogen);           // step 8
    ConditionalCarbonateConstants(ws); // step 9
    if (BlendMixingRun != 0)
        BlendPhStep(ws);     // step 10
    DistributeCarbonate(ws); // step 11
    SpeciateOxalate(ws);     // step 12
    AcidBaseGroups(ws);      // step 13
    RunMetalBlocks(ws);      // step 14
    // Step 15, the orthophosphate solubility, reads only values that steps 16 and 17 leave
    // unchanged; the full pass forms it from the last iteration.
    ComponentSums(ws);         // step 16
    return CorrectAndTest(ws); // step 17
}

// A loop that ends at its limit on a water is run on, from a copy of its working set, to learn
// whether it settles: in rounds of SpeciationRunOnRound iterations while each comes nearer (its
// least relative change below the least of the round before; the first round's below the change
// the limit ended with), up to SpeciationRunOnLimit iterations from the loop's start. It settles
// where its balances, once within the loop's tolerance, stay within it until they close within a
// tenth of it (SpeciationRunOnSettled) or for SpeciationRunOnHeld iterations: a loop that passes
// near a state it cannot hold (the change of the 635 g/L brine fed caustic soda to pH 11.90 falls
// to 0.00082 at iteration 65, then grows to 0.34 and stays there) does not settle there. The
// records its steps write beside the working set (the water activity of the ConstantsBlock, the pH
// a blend step derives, the oxalate species, the loop's report) are put back: the run goes on with
// the values of the limit. Returns the iteration from which its balances stayed within the
// tolerance, 0 where it did not settle.
int IterationsToSettle(const EngineWorkspace& ws, const GammaGroups& groups,
                       HydrogenTerms hydrogen) {
    const SpeciationLoopReport report = LastSpeciationLoop;
    const float waterActivity = ConstantsBlock[ConstSlot::WaterActivity];
    const float ph = WorkingAnalysis.values[IonSlot::Ph];
    const float phMark = WorkingAnalysis.values[IonSlot::DerivedPhMark];
    OxalateEntry oxalate[3];
    std::memcpy(oxalate, OxalateSpecies, sizeof oxalate);
    const auto runOn = std::make_unique<EngineWorkspace>(ws);
    int within = 0; // the iteration from which the balances stood within the tolerance
    int settledAt = 0;
    double leastBefore = report.finalRelativeChange;
    while (settledAt == 0 && runOn->LoopIteration < SpeciationRunOnLimit) {
        double least = HUGE_VAL;
        for (int i = 0; i < SpeciationRunOnRound && settledAt == 0; ++i) {
            const bool again = Iterate(*runOn, groups, hydrogen);
            const double change = LastSpeciationLoop.finalRelativeChange;
            least = std::min(least, change);
            within = again ? 0 : within > 0 ? within : runOn->LoopIteration;
            if (within > 0 && (change <= SpeciationRunOnSettled ||
                               runOn->LoopIteration - within + 1 >= SpeciationRunOnHeld))
                settledAt = within;
        }
        if (!(least < leastBefore))
            break; // a round that came no nearer: the loop swings or stays where it is
        leastBefore = least;
    }
    LastSpeciationLoop = report;
    ConstantsBlock[ConstSlot::WaterActivity] = waterActivity;
    WorkingAnalysis.values[IonSlot::Ph] = ph;
    WorkingAnalysis.values[IonSlot::DerivedPhMark] = phMark;
    std::memcpy(OxalateSpecies, oxalate, sizeof oxalate);
    return settledAt;
}

} // namespace

SearchResult RunSpeciationLoop(EngineWorkspace& ws) {
    const GammaGroups& groups = CurrentGammaGroups();
    NeutralGammas(ws, groups);
    HydrogenTerms hydrogen;
    bool again = true;
    while (again && ws.LoopIteration < MaxSpeciationIterations)
        again = Iterate(ws, groups, hydrogen);
    const bool water = HoldsWater(ws.DissolvedMgL);
    LastSpeciationLoop.dissolvedMgL = ws.DissolvedMgL;
    // The conversion's sums (stage 11 replaces CationSum with the sum of the species).
    LastSpeciationLoop.cationsCaCO3 =
        ws.IonCationSum * 0.5 * CalciumCarbonateGPerMolAlkalinity * ws.MgLFactor;
    LastSpeciationLoop.otherAnionsCaCO3 =
        ws.OtherAnionSum * 0.5 * CalciumCarbonateGPerMolAlkalinity * ws.MgLFactor;
    LastSpeciationLoop.settled = water;
    LastSpeciationLoop.settledAt =
        again && water ? IterationsToSettle(ws, groups, hydrogen) : ws.LoopIteration;
    // A litre that holds no water has no speciation for the loop to find (NoRoot), however its
    // balances ended; one at its limit is a water where it settles when run on.
    const SearchEnd end = !water                             ? SearchEnd::NoRoot
                          : !again                           ? SearchEnd::Converged
                          : LastSpeciationLoop.settledAt > 0 ? SearchEnd::Settled
                                                             : SearchEnd::StepLimit;
    return {ws.IonicStrength, LastSpeciationLoop.finalRelativeChange, end, ws.LoopIteration};
}
