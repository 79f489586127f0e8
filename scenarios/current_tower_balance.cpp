// The tower balance of the cooling-tower plant data and the residence time that follows from it.
#include "scenarios/current_tower_balance.h"

#include "scenarios/recalc_water.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <cmath>

float TowerCycles() {
    return CycledRanges.ConcentrationRatio.Evaluation;
}

TowerData CurrentTowerData() {
    const SystemSpecRecord& s = SystemSpec;
    return {s.ColdTemperature,
            s.HotTemperature,
            s.HoldingCapacity,
            s.RecirculationRate,
            s.DriftPercent,
            s.Leaks,
            s.EvaporationPercentPer10Degrees,
            TowerCycles()};
}

void CalcTowerBalance() {
    TowerBalance = BalanceTower(CurrentTowerData());
    const float residence = 7200.0f * TowerBalance.halfLife;
    // The models divide by the time value: it stays a finite number of 0 or more.
    SystemSpec.ResidenceTime = std::isfinite(residence) && residence >= 0.0f ? residence : 0.0f;
}

void ClearModelResults() {
    ComputedFlags = ComputedFlagsRecord{};
    ModelsCurrent = 0;
    MixModelMemory.modelsCurrent = 0;
    BlendGridDoseMark = 0;
}
