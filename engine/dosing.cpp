// AdjustPhByDosing and its ion additions and product factors.
#include "engine/dosing.h"
#include "engine/start_values.h"

#include "engine/analysis.h"
#include "engine/carbonate_helpers.h"
#include "engine/engine.h"
#include "engine/molar_masses.h"
#include "engine/ph_prediction.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"

#include <cmath>

float AcidFeed;
float AlkaliFeed;
DosingEntryRecord DosingEntry;
DosingReport LastDosing;
const StartValues kStartValues(RecordGroup::Engine, AcidFeed, AlkaliFeed, DosingEntry, LastDosing);

namespace {

float& Slot(int ionSlot) {
    return WorkingAnalysis.values[ionSlot];
}

bool EpmBasis() {
    return ConcentrationBasis == BasisEpm;
}

int Choice(int field) {
    return UnitSettings.choices[field];
}

void Add(int ionSlot, double amount) {
    Slot(ionSlot) = static_cast<float>(Slot(ionSlot) + amount);
}

// X mg/L as CaCO3 of sulfate.
void AddSulfate(double x) {
    const double asSo4 = SulfatePerCalciumCarbonateDose * x;
    if (EpmBasis()) {
        Add(IonSlot::Sulfate, asSo4 / SulfateGPerEqDose);
        return;
    }
    switch (Choice(UnitField::Sulfate)) {
    case 1: // (as CaCO3)
        Add(IonSlot::Sulfate, x);
        return;
    case 2: // (as French degrees)
        Add(IonSlot::Sulfate, x / FrenchDegreeCaCO3Dose);
        return;
    case 3: // (as German degrees)
        Add(IonSlot::Sulfate, x / GermanDegreeCaCO3);
        return;
    case 4: // (as epm)
        Add(IonSlot::Sulfate, asSo4 / SulfateGPerEq);
        return;
    default: // (as SO4)
        Add(IonSlot::Sulfate, asSo4);
        return;
    }
}

void AddChloride(double x) {
    const double asCl = ChlorideGPerMol * x / CalciumCarbonateGPerEqChlorideDose;
    if (EpmBasis()) {
        Add(IonSlot::Chloride,
            HydrochloricAcidPerCalciumCarbonateDose * x / HydrochloricAcidGPerMol);
        return;
    }
    switch (Choice(UnitField::Chloride)) {
    case 0:
        Add(IonSlot::Chloride, asCl);
        return;
    case 1:
        Add(IonSlot::Chloride, x);
        return;
    case 2: // (as NaCl)
        Add(IonSlot::Chloride, SodiumChloridePerCalciumCarbonate * x);
        return;
    case 3:
        Add(IonSlot::Chloride, x / FrenchDegreeCaCO3Dose);
        return;
    case 4:
        Add(IonSlot::Chloride, x / GermanDegreeCaCO3);
        return;
    case 5:
        Add(IonSlot::Chloride, asCl / ChlorideGPerMol);
        return;
    default:
        return;
    }
}

void AddNitrate(double x) {
    const double asNo3 = x * NitrateGPerMol / CalciumCarbonateGPerEq;
    if (EpmBasis()) {
        Add(IonSlot::Nitrate, asNo3 / NitrateGPerMol);
        return;
    }
    switch (Choice(UnitField::Nitrate)) {
    case 0:
        Add(IonSlot::Nitrate, asNo3);
        return;
    case 1:
        Add(IonSlot::Nitrate, x);
        return;
    case 2:
        Add(IonSlot::Nitrate, x / FrenchDegreeCaCO3Dose);
        return;
    case 3:
        Add(IonSlot::Nitrate, x / GermanDegreeCaCO3);
        return;
    case 4:
        Add(IonSlot::Nitrate, asNo3 / NitrateGPerMol);
        return;
    default:
        return;
    }
}

// Y mg/L as CaCO3 of lime: 90 % of it takes up calcium.
void AddCalcium(double y) {
    const double asCa =
        0.9 * CalciumOxidePerCalciumCarbonate * CalciumGPerMolDose * y / CalciumOxideGPerMolDose;
    if (EpmBasis()) {
        Add(IonSlot::Calcium, 0.9 * CalciumOxidePerCalciumCarbonate * CalciumGPerMolDose * y /
                                  CalciumOxideCalciumEqDose);
        return;
    }
    switch (Choice(UnitField::Calcium)) {
    case 0:
        Add(IonSlot::Calcium, asCa);
        return;
    case 1:
        Add(IonSlot::Calcium, 0.9 * y);
        return;
    case 2:
        Add(IonSlot::Calcium, 0.9 * y / FrenchDegreeCaCO3Dose);
        return;
    case 3:
        Add(IonSlot::Calcium, 0.9 * y / GermanDegreeCaCO3);
        return;
    case 4:
        Add(IonSlot::Calcium, asCa / CalciumGPerEq);
        return;
    default:
        return;
    }
}

// k: the sodium per alkalinity of the alkali.
void AddSodium(double y, float k) {
    const double asNa = static_cast<double>(k) * y;
    if (EpmBasis()) {
        Add(IonSlot::Sodium, asNa / SodiumGPerMolDose);
        return;
    }
    switch (Choice(UnitField::Sodium)) {
    case 0:
        Add(IonSlot::Sodium, asNa);
        return;
    case 1:
        Add(IonSlot::Sodium, y);
        return;
    case 2: // (as NaCl)
        Add(IonSlot::Sodium, SodiumChloridePerCalciumCarbonate * y);
        return;
    case 3:
        Add(IonSlot::Sodium, y / FrenchDegreeCaCO3Dose);
        return;
    case 4:
        Add(IonSlot::Sodium, y / GermanDegreeCaCO3);
        return;
    case 5:
        Add(IonSlot::Sodium, asNa / SodiumGPerMol);
        return;
    default:
        return;
    }
}

void AddPotassium(double y) {
    const double asK = PotassiumPerCalciumCarbonateDose * y;
    if (EpmBasis()) {
        Add(IonSlot::Potassium, asK / PotassiumGPerMolDose);
        return;
    }
    switch (Choice(UnitField::Potassium)) {
    case 0:
        Add(IonSlot::Potassium, asK);
        return;
    case 1:
        Add(IonSlot::Potassium, y);
        return;
    case 2:
        Add(IonSlot::Potassium, y / FrenchDegreeCaCO3Dose);
        return;
    case 3:
        Add(IonSlot::Potassium, y / GermanDegreeCaCO3);
        return;
    case 4:
        Add(IonSlot::Potassium, asK / PotassiumGPerMol);
        return;
    default:
        return;
    }
}

// Rewrites slots 13, 14 and 1 from the alkalinity a in the AlkalinityForm.
void WriteBackAlkalinity(float a, bool feedPath) {
    const double ad = a;
    double m;
    double total = ad;
    switch (UnitSettings.alkalinityForm) {
    case 1:
        m = ad;
        break;
    case 4:
        m = 3 * ad / CalciumCarbonateGPerMolRounded;
        break;
    case 5:
        m = ad / CalciumCarbonateGPerEq;
        if (EpmBasis())
            total = ad / CalciumCarbonateGPerEq;
        break;
    case 6:
        m = feedPath ? ad / FrenchDegreeCaCO3Dose : ad / FrenchDegreeCaCO3;
        break;
    case 7:
        m = ad / GermanDegreeCaCO3;
        break;
    case 8:
        m = BicarbonatePerCalciumCarbonate * ad / BicarbonateMgPerMol;
        if (EpmBasis())
            total = ad / CalciumCarbonateGPerEq;
        break;
    default: // 2, 3 and others
        m = BicarbonatePerCalciumCarbonate * ad;
        break;
    }
    Slot(IonSlot::MAlkalinity) = static_cast<float>(m);
    Slot(IonSlot::PAlkalinity) = 0;
    Slot(IonSlot::TotalAlkalinity) = static_cast<float>(total);
}

// Kw x 50044.5 / H - H x 50044.5 at the pH: the alkalinity of pure water there.
double WaterAlkalinity(double ph) {
    const double h = std::pow(10.0, -ph);
    return ConstantsBlock[ConstSlot::KwPrep] * AlkalinityMgPerEq / h - h * AlkalinityMgPerEq;
}

// Slot 1 on the epm basis is kept in epm.
float StoredAlkalinity(float mgL) {
    return EpmBasis() ? static_cast<float>(mgL / CalciumCarbonateGPerEq) : mgL;
}

// The carbonate system at a pH by the base water's constants (K1', K2', Kw and the activity
// coefficients of the ConstantsBlock): the hydrogen and hydroxide ions [mol/L] and the
// alkalinity [eq/L] that one mol/L of carbon carries there, alpha1 + 2 alpha2.
struct CarbonateSystem {
    double hydrogen;
    double hydroxide;
    double alkalinityPerCarbon;
};

bool CarbonateSystemAt(double ph, CarbonateSystem* out) {
    const double k1 = ConstantsBlock[ConstSlot::K1Cond];
    const double k2 = ConstantsBlock[ConstSlot::K2Cond];
    const double kw = ConstantsBlock[ConstSlot::KwPrep];
    const double gH = ConstantsBlock[ConstSlot::GammaH];
    const double gOH = ConstantsBlock[ConstSlot::GammaOH];
    if (!(k1 > 0 && k2 > 0 && kw > 0 && gH > 0 && gOH > 0))
        return false;
    const double activity = std::pow(10.0, -ph);
    const double h = activity / gH;
    const double alpha1 = 1.0 / (h / k1 + 1.0 + k2 / h);
    const double alpha2 = 1.0 / (h * h / (k1 * k2) + h / k2 + 1.0);
    *out = {h, kw / (activity * gOH), alpha1 + 2.0 * alpha2};
    return std::isfinite(out->hydroxide) && out->alkalinityPerCarbon > 0;
}

// An acid brings no carbon. The curve's alkalinity at a lower pH is that of a water open to the
// air, which gives up carbon dioxide as it is acidified; below about pH 6 the carbonic acid that
// an alkalinity holds grows as the square of the hydrogen ions, and the curve's alkalinity,
// positive at any pH, would hold more carbon than the water has (a pH 4.5 water taken to 3.5
// forty-five times its own). There the water keeps its carbon, `carbon` [mol/L], and the
// alkalinity at the target is the one that carbon leaves: below the end point a negative one,
// the mineral acidity the feed brings. Where the curve already loses carbon, *at stays.
bool KeepCarbonAtTarget(double ph, double carbon, float* at) {
    CarbonateSystem c;
    if (!(carbon >= 0) || !CarbonateSystemAt(ph, &c))
        return false;
    const double held =
        (*at / AlkalinityMgPerEq - c.hydroxide + c.hydrogen) / c.alkalinityPerCarbon;
    if (!(held > carbon))
        return false;
    *at = static_cast<float>((carbon * c.alkalinityPerCarbon + c.hydroxide - c.hydrogen) *
                             AlkalinityMgPerEq);
    return true;
}

} // namespace

double AcidFeedFactor(int acidChoice) {
    switch (acidChoice) {
    case AcidKind::Hydrochloric:
        return 2.0832772;
    case AcidKind::Nitric:
        return 1.0537635;
    default:
        return 1.0;
    }
}

double AlkaliFeedFactor(int alkaliChoice) {
    switch (alkaliChoice) {
    case AlkaliKind::Lime:
        return 0.7413401767251365;
    case AlkaliKind::SodaAsh:
        return 1.0590574388793974;
    case AlkaliKind::SodiumBicarbonate:
        return 1.6785061295447052;
    case AlkaliKind::CausticSoda:
        return 0.7992886331165263;
    case AlkaliKind::CausticPotash:
        return 1.1210022774554864;
    default:
        return 1.0;
    }
}

void AddAcidIon(int acidChoice, float amount) {
    if (!(amount > 0))
        return;
    switch (acidChoice) {
    case AcidKind::Sulfuric:
        AddSulfate(amount);
        return;
    case AcidKind::Hydrochloric:
        AddChloride(amount);
        return;
    case AcidKind::Nitric:
        AddNitrate(amount);
        return;
    default:
        return;
    }
}

void AddAlkaliIon(int alkaliChoice, float amount) {
    if (!(amount > 0))
        return;
    switch (alkaliChoice) {
    case AlkaliKind::Lime:
        AddCalcium(amount);
        return;
    case AlkaliKind::SodaAsh:
        AddSodium(amount, SodiumPerSodaAshF);
        return;
    case AlkaliKind::SodiumBicarbonate:
        AddSodium(amount, SodiumPerSodiumBicarbonateF);
        return;
    case AlkaliKind::CausticSoda:
        AddSodium(amount, SodiumPerCausticSodaF);
        return;
    case AlkaliKind::CausticPotash:
        AddPotassium(amount);
        return;
    default:
        return;
    }
}

void DoseToTargetPh(std::int16_t flag, float scale, float targetPh, float* phOut,
                    float* alkalinityOut) {
    AdjustPhByDosing(flag, scale, targetPh, phOut, alkalinityOut);
}

namespace {

// A far-out water can overflow the alkalinity of its pH; the feeds, the outputs and the water
// a dosing leaves are held finite as the engine holds its results.
void KeepDosingFinite(float* phOut, float* alkalinityOut) {
    KeepFinite(&AcidFeed, 1);
    KeepFinite(&AlkaliFeed, 1);
    KeepFinite(phOut, 1);
    KeepFinite(alkalinityOut, 1);
    KeepFinite(WorkingAnalysis.values, IonSlot::Count);
}

void DoseToTarget(float targetPh, float* phOut, float* alkalinityOut);
void DoseKeepingCarbonate(float targetPh, float* phOut, float* alkalinityOut);

} // namespace

void AdjustPhByDosing(std::int16_t /*flag*/, float /*scale*/, float targetPh, float* phOut,
                      float* alkalinityOut) {
    DoseToTarget(targetPh, phOut, alkalinityOut);
    KeepDosingFinite(phOut, alkalinityOut);
}

void AdjustPhByDosingOld(std::int16_t /*flag*/, float /*scale*/, float targetPh, float* phOut,
                         float* alkalinityOut) {
    DoseKeepingCarbonate(targetPh, phOut, alkalinityOut);
    KeepDosingFinite(phOut, alkalinityOut);
}

namespace {

bool ModeFeedsAcid(int mode, int acid) {
    return (mode == 1 || mode == 3) && acid >= AcidKind::Sulfuric && acid <= AcidKind::Nitric;
}
bool ModeFeedsAlkali(int mode, int alkali) {
    return (mode == 2 || mode == 3) && alkali >= AlkaliKind::Lime &&
           alkali <= AlkaliKind::Limestone;
}

} // namespace

bool ControlFeedsAcid(int acid) {
    return ModeFeedsAcid(PhControlMode, acid);
}
bool ControlFeedsAlkali(int alkali) {
    return ModeFeedsAlkali(PhControlMode, alkali);
}
bool AlkaliBringsNoCarbon(int alkali) {
    return alkali == AlkaliKind::Lime || alkali == AlkaliKind::CausticSoda ||
           alkali == AlkaliKind::CausticPotash;
}

DosingChoice ChooseDosingChemical(const DosingChoiceInput& in) {
    const float r = in.relationPh;
    const float p = in.predictedPh;
    const float targetPh = in.targetPh;
    const bool found = in.inverseFound;
    const float x = in.acidRemoves;
    const float y = in.alkaliAdds;

    // The side the curve's pH for the water gives; the other where the feed on that side would
    // not move the water (a curve that turns, or a negative alkalinity the curve gives no pH).
    // Without an inverse the curve's pH alone decides, and nothing is fed. Carbon dioxide lowers
    // the pH by its carbon shift from the predicted pH, where that lies above the target.
    const DosingNeed preferred = r > targetPh   ? DosingNeed::Acid
                                 : targetPh > r ? DosingNeed::Alkali
                                                : DosingNeed::Nothing;
    const bool acidMoves = found ? x > 0 : preferred == DosingNeed::Acid;
    const bool alkaliMoves = found ? y > 0 : preferred == DosingNeed::Alkali;
    DosingNeed need = preferred;
    if (preferred == DosingNeed::Acid && !acidMoves && alkaliMoves)
        need = DosingNeed::Alkali;
    else if (preferred == DosingNeed::Alkali && !alkaliMoves && acidMoves)
        need = DosingNeed::Acid;
    else if (preferred != DosingNeed::Nothing && !acidMoves && !alkaliMoves)
        need = DosingNeed::Nothing; // the curve's alkalinity at the target is the water's

    const int mode = in.controlMode;
    const bool carbonDioxide = in.acid == AcidKind::CarbonDioxide;
    // A control without the chemical the target takes cannot move the water toward it; nor can
    // carbon dioxide raise the pH from the prediction.
    const bool cannot = (need == DosingNeed::Acid &&
                         (!ModeFeedsAcid(mode, in.acid) || (carbonDioxide && !(p > targetPh)))) ||
                        (need == DosingNeed::Alkali && !ModeFeedsAlkali(mode, in.alkali));
    if (mode != 0 && cannot && std::fabs(targetPh - r) <= TurningPhTolerance)
        return {DosingNeed::Nothing, false};
    return {need, mode == 0 || cannot};
}

namespace {

void DoseToTarget(float targetPh, float* phOut, float* alkalinityOut) {
    const int acid = UnitSettings.acidChoice;
    const int alkali = UnitSettings.alkaliChoice;
    const double t = targetPh;

    // Entry: the carbonate state of the base water, its alkalinity at the entry pH.
    Slot(IonSlot::MAlkalinity) = Slot(IonSlot::Bicarbonate);
    Slot(IonSlot::PAlkalinity) = Slot(IonSlot::Carbonate);
    Slot(IonSlot::TotalCarbonate) =
        static_cast<float>(Slot(IonSlot::Bicarbonate) / BicarbonateMgPerMol +
                           Slot(IonSlot::Carbonate) / CarbonateMgPerMol +
                           Slot(IonSlot::CarbonicAcid) / CarbonicAcidMgPerMol);
    Slot(IonSlot::AlkalinitySum) = static_cast<float>(Slot(IonSlot::TotalCarbonate) +
                                                      Slot(IonSlot::Carbonate) / CarbonateMgPerMol);
    const float p0 = Slot(IonSlot::Ph);
    *phOut = p0;
    AcidFeed = 0;
    AlkaliFeed = 0;
    LastDosing = {};
    LastDosing.path = DosingPath::NoCarbonate;
    LastDosing.predictedPh = p0;
    LastDosing.relationPh = p0;
    // The alkalinity at entry is the water's whole alkalinity, as its M alkalinity shows it,
    // where the caller gives it. That of its carbonate species and water alone leaves out the
    // silicate, borate, phosphate, sulfide and oxalate that the M alkalinity counts, and the
    // bisulfate it takes away, while the curve's alkalinity at the target is read as the whole:
    // the feed then fell short of the alkalinity it took away (an acid taking a silica water from
    // pH 10 to 9 by 6 %) and the ion it added with it.
    const DosingEntryRecord entry = DosingEntry;
    DosingEntry = {};
    const float speciesAlkalinity =
        static_cast<float>((Slot(IonSlot::MAlkalinity) / BicarbonateMgPerMol +
                            Slot(IonSlot::PAlkalinity) / CarbonateMgPerEq) *
                               AlkalinityMgPerEq +
                           WaterAlkalinity(p0));
    const float a0 = entry.given != 0 ? entry.wholeAlkalinity : speciesAlkalinity;
    // Slot 1 holds the alkalinity in the units of the analysis: epm on the epm basis, where the
    // prediction curves and the feed formulas read it so.
    Slot(IonSlot::TotalAlkalinity) = StoredAlkalinity(a0);
    *alkalinityOut = a0;

    if (!HasCarbonateSystem()) {
        // No carbonate system: straight to the target by the pH control's chemical. A control
        // without the chemical the target needs feeds nothing, and the water keeps its pH.
        // From the whole alkalinity, the alkalinity at the target counts the hydroxide and the
        // hydrogen ions as the M alkalinity does, as concentrations; counted as activities it
        // fell short of the M alkalinity that the dosed water shows by a tenth at pH 12.
        const float e = a0;
        CarbonateSystem c{};
        const float at =
            entry.keptGiven != 0
                ? entry.keptCarbonAlkalinity
                : static_cast<float>(entry.given != 0 && CarbonateSystemAt(t, &c)
                                         ? (c.hydroxide - c.hydrogen) * AlkalinityMgPerEq
                                         : WaterAlkalinity(t));
        const bool acidNeeded = e > at && acid != AcidKind::CarbonDioxide;
        LastDosing.need = e > at   ? DosingNeed::Acid
                          : at > e ? DosingNeed::Alkali
                                   : DosingNeed::Nothing;
        LastDosing.alkalinityChangeKnown = true;
        LastDosing.entryAlkalinity = e;
        LastDosing.neededAlkalinity = at;
        if ((acidNeeded && !ControlFeedsAcid(acid)) || (at > e && !ControlFeedsAlkali(alkali))) {
            LastDosing.path = DosingPath::NoFeed;
            return;
        }
        *phOut = targetPh;
        Slot(IonSlot::MAlkalinity) = 0;
        Slot(IonSlot::PAlkalinity) = 0;
        Slot(IonSlot::Carbonate) = 0;
        Slot(IonSlot::AlkalinitySum) = 0;
        Slot(IonSlot::TotalCarbonate) = 0;
        Slot(IonSlot::TotalAlkalinity) = at;
        *alkalinityOut = at;
        Slot(IonSlot::RunAlkalinityForm) = 1.0f;
        if (acidNeeded) {
            const float x = e - at;
            AcidFeed = x;
            AddAcidIon(acid, x);
            AcidFeed = static_cast<float>(AcidFeed * AcidFeedFactor(acid));
        }
        if (at > e) {
            const float y = at - e;
            AlkaliFeed = y;
            AddAlkaliIon(alkali, y);
            Slot(IonSlot::Ph) = targetPh;
            Slot(IonSlot::TotalAlkalinity) = StoredAlkalinity(at);
            AlkaliFeed = static_cast<float>(AlkaliFeed * AlkaliFeedFactor(alkali));
        }
        return;
    }

    // Water with carbonate: the pH it would take by itself.
    LastDosing.carbonate = true;
    float p = p0;
    if (!PredictWorkingWaterPh(&p))
        p = p0;
    *phOut = p;
    LastDosing.predictedPh = p;
    // The chemical follows the alkalinity change the curve asks: acid where the alkalinity it
    // gives at the target lies below the water's, alkali where above. Which side that is, the
    // pH the same curve puts the water at tells; a total-carbon curve's prediction, under the
    // carbon conservation modes, is no guide to it (a pH 9.4 water of 120 mg/L predicted at
    // 7.10 while the curve's 7.47 lay above every target between them: its alkalinity was set to
    // the curve's at the target, fed nothing).
    float r = p;
    if (!PredictWorkingWaterPhByAlkalinity(&r))
        r = p;
    LastDosing.relationPh = r;
    LastDosing.entryAlkalinity = a0;
    LastDosing.neededAlkalinity = a0;

    // The curve's alkalinity at the target, and the one an acid leaves there: an acid brings no
    // carbon, and where the curve's would hold more than the water has, the water keeps its own.
    float curveAt = a0;
    const bool found = AlkalinityAtPh(targetPh, &curveAt);
    float acidAt = curveAt;
    bool carbonKept = false;
    float carbon = 0;
    if (found) {
        carbon = entry.given != 0 ? static_cast<float>(entry.dic / DicCarbonMgPerMol)
                                  : Slot(IonSlot::TotalCarbonate);
        if (entry.keptGiven != 0) {
            acidAt = entry.keptCarbonAlkalinity;
            carbonKept = true;
        } else {
            carbonKept = KeepCarbonAtTarget(t, carbon, &acidAt);
        }
    }
    // The alkalinity each chemical takes away or adds, from slot 1 (epm on the epm basis).
    const float s1 = Slot(IonSlot::TotalAlkalinity);
    auto removed = [&](float at) {
        return EpmBasis() ? static_cast<float>(s1 * CalciumCarbonateGPerEq - at) : s1 - at;
    };
    const float x = found ? removed(acidAt) : 0.0f;
    const float y = found ? -removed(curveAt) : 0.0f;

    const DosingChoice choice =
        ChooseDosingChemical({r, p, targetPh, found, x, y, PhControlMode, acid, alkali});
    const DosingNeed need = choice.need;
    LastDosing.need = need;
    LastDosing.alkalinityChangeKnown = found;
    if (found && need == DosingNeed::Acid)
        LastDosing.neededAlkalinity = acidAt;
    else if (found && need == DosingNeed::Alkali)
        LastDosing.neededAlkalinity = curveAt;

    const bool carbonDioxide = acid == AcidKind::CarbonDioxide;
    if (choice.noFeed) {
        LastDosing.path = DosingPath::NoFeed;
        Slot(IonSlot::Ph) = p;
        WriteBackAlkalinity(a0, false);
        return;
    }

    LastDosing.path = DosingPath::AtPrediction;
    if (need == DosingNeed::Acid) {
        if (carbonDioxide) {
            LastDosing.path = DosingPath::CarbonDioxide;
            Slot(IonSlot::Ph) = p;
            // The carbon shift is that of the carbonate species and water: carbon dioxide
            // leaves the alkalinity as it is.
            CalcCo2ForPhShift(&AcidFeed, targetPh, speciesAlkalinity, p);
            Slot(IonSlot::Ph) = targetPh;
        } else {
            // Without an inverse the alkalinity stays and nothing is fed.
            LastDosing.path = DosingPath::Acid;
            float at = a0;
            if (found) {
                LastDosing.targetAlkalinityFound = true;
                LastDosing.carbonKept = carbonKept;
                if (carbonKept)
                    LastDosing.keptCarbon = carbon;
                at = acidAt;
                *alkalinityOut = at;
            }
            AcidFeed = x;
            AddAcidIon(acid, x);
            AcidFeed = static_cast<float>(AcidFeed * AcidFeedFactor(acid));
            Slot(IonSlot::Ph) = targetPh;
            *phOut = targetPh;
            Slot(IonSlot::TotalAlkalinity) = StoredAlkalinity(at);
        }
    } else if (need == DosingNeed::Alkali) {
        LastDosing.path = DosingPath::Alkali;
        float at = a0;
        if (found) {
            LastDosing.targetAlkalinityFound = true;
            at = curveAt;
            *alkalinityOut = at;
        }
        AlkaliFeed = y;
        AddAlkaliIon(alkali, y);
        Slot(IonSlot::Ph) = targetPh;
        Slot(IonSlot::TotalAlkalinity) = StoredAlkalinity(at);
        AlkaliFeed = static_cast<float>(AlkaliFeed * AlkaliFeedFactor(alkali));
    }

    WriteBackAlkalinity(*alkalinityOut, true);
    if (AcidFeed < 0)
        AcidFeed = 0;
    if (AlkaliFeed < 0)
        AlkaliFeed = 0;
    if (AcidFeed > 0 || AlkaliFeed > 0) {
        // 1.21 times the carbonate alkalinity at the target; that of the carbon kept is its own.
        CarbonateSystem c{};
        const double carbonateAlkalinity =
            LastDosing.carbonKept && CarbonateSystemAt(t, &c)
                ? LastDosing.keptCarbon * c.alkalinityPerCarbon * AlkalinityMgPerEq
                : *alkalinityOut - WaterAlkalinity(t);
        Slot(IonSlot::Bicarbonate) =
            static_cast<float>(carbonateAlkalinity * BicarbonatePerCalciumCarbonateRounded);
        Slot(IonSlot::Carbonate) = 0;
    }
}

void DoseKeepingCarbonate(float targetPh, float* phOut, float* alkalinityOut) {
    AcidFeed = 0;
    AlkaliFeed = 0;
    const float a0 = static_cast<float>((Slot(IonSlot::Bicarbonate) / BicarbonateMgPerMol +
                                         Slot(IonSlot::Carbonate) / CarbonateMgPerEq) *
                                            AlkalinityMgPerEq +
                                        WaterAlkalinity(Slot(IonSlot::Ph)));
    *alkalinityOut = a0;
    if (PhControlMode == 0)
        return;
    const int acid = UnitSettings.acidChoice;
    const int alkali = UnitSettings.alkaliChoice;

    // The total carbonate kept, spread over its species at the target.
    const double k1 = ConstantsBlock[ConstSlot::K1Cond];
    const double k2 = ConstantsBlock[ConstSlot::K2Cond];
    const double gammaH = ConstantsBlock[ConstSlot::GammaH];
    const double total = Slot(IonSlot::TotalCarbonate);
    double bicarbonate = 0;
    double carbonate = 0;
    double carbonicAcid = 0;
    if (k1 > 0 && k2 > 0 && gammaH > 0 && total > 0) {
        const double h = std::pow(10.0, -static_cast<double>(targetPh)) / gammaH;
        carbonicAcid = total / (1.0 + k1 / h + k1 * k2 / (h * h)) * CarbonicAcidMgPerMol;
        bicarbonate = total / (h / k1 + 1.0 + k2 / h) * BicarbonateMgPerMol;
        carbonate = total / (h * h / (k1 * k2) + h / k2 + 1.0) * CarbonateMgPerMol;
    }
    const float at = static_cast<float>(
        (bicarbonate / BicarbonateMgPerMol + carbonate / CarbonateMgPerEq) * AlkalinityMgPerEq +
        WaterAlkalinity(targetPh));

    // The chemical follows the alkalinity change; a control without it feeds nothing and leaves
    // the water as it is.
    const float difference = a0 - at;
    if ((difference > 0 && !ControlFeedsAcid(acid)) ||
        (difference < 0 && !ControlFeedsAlkali(alkali)))
        return;
    if (difference > 0) {
        const float x = difference;
        if (acid == AcidKind::CarbonDioxide) {
            // Carbon dioxide is found from the carbon shift alone; on the epm basis, or with the
            // pH already at or below the target, it is not fed.
            if (!EpmBasis() && *phOut > targetPh)
                CalcCo2ForPhShift(&AcidFeed, targetPh, a0, *phOut);
        } else {
            AcidFeed = x;
            AddAcidIon(acid, x);
            AcidFeed = static_cast<float>(AcidFeed * AcidFeedFactor(acid));
        }
    } else if (difference < 0) {
        const float y = -difference;
        AlkaliFeed = y;
        AddAlkaliIon(alkali, y);
        AlkaliFeed = static_cast<float>(AlkaliFeed * AlkaliFeedFactor(alkali));
    }
    if (AcidFeed < 0)
        AcidFeed = 0;
    if (AlkaliFeed < 0)
        AlkaliFeed = 0;
    if (AcidFeed > 0 || AlkaliFeed > 0) {
        Slot(IonSlot::Ph) = targetPh;
        *phOut = targetPh;
        *alkalinityOut = at;
        Slot(IonSlot::CarbonicAcid) = static_cast<float>(carbonicAcid);
        Slot(IonSlot::Bicarbonate) = static_cast<float>(bicarbonate);
        Slot(IonSlot::Carbonate) = static_cast<float>(carbonate);
    }
}

} // namespace
