// CalcTowerBalance: the cooling-tower balance of the SystemSpec at the tower's cycles of
// concentration, kept in TowerBalance, with the residence time that the dosage and corrosion
// models take (7200 x the half life).
#pragma once

#include "engine/tower_balance.h"
#include "state/scenario_records.h"

// The cycles of the tower: the evaluation value of the concentration-ratio range.
float TowerCycles();
// The tower data of SystemSpec and the cycles.
TowerData CurrentTowerData();

// Computes TowerBalance from SystemSpec and the cycles and sets SystemSpec's residence time to
// 7200 x the half life (0 when that is not a finite number of 0 or more).
void CalcTowerBalance();

// After the residence time or the scenario set-up changed: every computed flag, ModelsCurrent,
// the mix's models-current mark and the blend-grid dose mark are cleared, so that each result
// whose models use the time is computed again before it is shown.
void ClearModelResults();
