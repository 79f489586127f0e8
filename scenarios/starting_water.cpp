// The base water as its page shows it and the water the dosing starts from where the pH control
// turns, each kept under the one key of the records its passes read (KeyOfBaseWater).
#include "scenarios/starting_water.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_snapshot.h"
#include "engine/molar_masses.h"
#include "engine/speciation.h"
#include "engine/start_values.h"
#include "engine/water_bounds.h"
#include "scenarios/dosing_passes.h"
#include "state/profile_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The last base water looked at as it is shown, under its key.
struct KeptShownWater {
    bool known;
    BaseWaterKey key;
    ShownWater shown;
};
KeptShownWater LastShownWater{};

// A starting water under its key: the base water's, the temperature and the turning pH (the curve
// through it). The bound of its preparation (`below`) and whether that preparation settled; where
// its full pass was looked at (`full`), its carbon and whether it settled.
struct StartingKey {
    BaseWaterKey water;
    float temperature;
    float turning;
};
struct KeptStartingWater {
    StartingKey key;
    float below;
    bool preparationSettled;
    bool full;
    float dic;
    bool settled;
};
// The last starting waters: a search or a pH profile doses one base water at one temperature many
// times; a grid goes over the same temperatures in each of its rows, a temperature profile or a
// blend grid each point once. The oldest is replaced.
constexpr int kKeptStartingWaters = 8;
struct KeptStartingWaters {
    KeptStartingWater entries[kKeptStartingWaters];
    int count;
    int next;
};
KeptStartingWaters StartingWaters{};

const StartValues kStartValues(RecordGroup::Program, LastShownWater, StartingWaters);

// What a kept starting water gives when asked for the bound (`exact` false) or the carbon itself.
// The bound, where its preparation settled, as it was given first; the carbon itself where it was
// looked at and either its full pass settled (the water dosed from it is the one dosed from the
// bound: see PrepareDosedBaseWater) or the preparation did not settle (the carbon was then looked
// at from the first).
StartingWater Given(const KeptStartingWater& kept, bool exact) {
    if (kept.full && (exact || kept.settled || !kept.preparationSettled))
        return {kept.dic, true, kept.settled};
    return {kept.below, false, kept.preparationSettled};
}

} // namespace

BaseWaterKey KeyOfBaseWater() {
    BaseWaterKey key;
    std::memset(&key, 0, sizeof key);
    std::memcpy(key.base, BaseAnalysis, sizeof key.base);
    key.carbonate = LastCarbonate;
    std::memcpy(key.constants, ConstantsBlock + ConstSlot::K1Cond, sizeof key.constants);
    key.units = UnitSettings;
    key.basis = ConcentrationBasis;
    return key;
}

ShownWater BaseWaterAsShown() {
    BaseWaterKey key = KeyOfBaseWater();
    key.units.carbonConservationMode = 0; // the pass holds its own
    if (LastShownWater.known && std::memcmp(&key, &LastShownWater.key, sizeof key) == 0)
        return LastShownWater.shown;

    ShownWater shown{};
    {
        // A look at the water: the pass's working analysis, results, unit settings and constants
        // are put back.
        const BorrowedEngineState look(EnginePart::WorkingWater | EnginePart::LiveResults |
                                       EnginePart::Units | EnginePart::AllConstants);
        PrepareBaseWaterAsItIs();
        const RecalculationConservation mode(true);
        EngineResults[ResultSlot::BalancingAmount] = 0;
        // The values the source water's page shows, whatever the run's end: its recalculation
        // ran the same pass and shows them. The end is kept for the searches.
        const SearchResult run = RunChemistryEngine(); // full pass
        shown = {EngineResults[ResultSlot::MAlkalinity], EngineResults[ResultSlot::Dic],
                 SearchGaveValue(run.end), static_cast<float>(LastSpeciationLoop.cationsCaCO3),
                 static_cast<float>(LastSpeciationLoop.otherAnionsCaCO3)};
    }
    LastShownWater.key = key;
    LastShownWater.known = true;
    LastShownWater.shown = shown;
    return shown;
}

StartingWater StartingDic(const ShownWater& shown, float temperature, float turning, bool exact) {
    const bool ownTemperature =
        std::fabs(temperature - BaseAnalysis[IonSlot::Temperature]) <= SameConditionTolerance;
    if (!std::isfinite(turning) ||
        (ownTemperature && std::fabs(turning - BaseAnalysis[IonSlot::Ph]) <= TurningPhTolerance))
        return {shown.dic, true, shown.settled};
    StartingKey key;
    std::memset(&key, 0, sizeof key);
    key.water = KeyOfBaseWater();
    key.temperature = temperature;
    key.turning = turning;
    KeptStartingWaters& kept = StartingWaters;
    KeptStartingWater* entry = nullptr;
    for (int i = 0; i < kept.count && entry == nullptr; ++i)
        if (std::memcmp(&key, &kept.entries[i].key, sizeof key) == 0)
            entry = &kept.entries[i];
    if (entry != nullptr && (entry->full || !exact))
        return Given(*entry, exact);
    if (entry == nullptr) {
        entry = &kept.entries[kept.next];
        kept.next = (kept.next + 1) % kKeptStartingWaters;
        kept.count = std::min(kept.count + 1, kKeptStartingWaters);
    }
    float below = 0;
    float dic = 0;
    bool full = exact;
    bool preparationSettled = false;
    {
        const BorrowedEngineState look(EnginePart::WorkingWater | EnginePart::LiveResults |
                                       EnginePart::Units | EnginePart::AllConstants |
                                       EnginePart::CarbonicAcid | EnginePart::CarbonateBlock |
                                       EnginePart::SideValues | EnginePart::OrthophosphateSteps);
        const WithoutPhControl unfed;
        const DosingInFirstUnits first;
        BaseWaterReadyToDose(temperature);
        DosingEntry = {shown.wholeAlkalinity, shown.dic, 1, 0.0f, 0};
        float ph = 0;
        float alkalinity = 0;
        DoseBaseWaterToPh(turning, &ph, &alkalinity);
        // A preparation that did not settle bounds nothing: its full pass is looked at.
        preparationSettled = SearchGaveValue(PrepareDosedWater(turning).end) && shown.settled;
        full = !preparationSettled || full;
        below = static_cast<float>(PreparedCarbon() * DicCarbonMgPerMol * (1.0 - StartingBelow));
        if (full)
            dic = static_cast<float>(FullPassCarbon() * DicCarbonMgPerMol);
    }
    // Where no carbon was found so (its full pass did not settle), the water as its page shows it
    // stands for it.
    const bool settled = full && dic > 0 && shown.settled;
    if (full && !(dic > 0))
        dic = shown.dic;
    *entry = {key, below, preparationSettled, full, dic, settled};
    return Given(*entry, exact);
}
