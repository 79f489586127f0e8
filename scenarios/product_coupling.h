// CoupleProductsWithWater: the dosages of the selected products and the corrosion rates of the
// selected metallurgies for the water in the working analysis, with each product's
// orthophosphate, pyrophosphate and zinc written into the water and the engine run again after
// each addition. The drivers call it after the preparation pass and the ion balancing, with the
// base water in BaseWaterCopy; they copy the outputs below into their result tables.
#pragma once

#include "engine/analysis.h"
#include "state/recalc_records.h"

#include <cstdint>

// What one call leaves: product doses and statuses, the metallurgies' rates and statuses of the
// first pass and of the final evaluation on the treated water.
struct CouplingOutputsRecord {
    float productDose[2];
    std::int16_t productStatus[2];
    float metalRate[2];
    std::int16_t metalStatus[2];
    float finalMetalRate[2];
    std::int16_t finalMetalStatus[2];
};
// Written by: scenarios
extern CouplingOutputsRecord CouplingOutputs;

struct ProfileTableRecord;
// Copies CouplingOutputs into point `point` of a profile table: both products' doses and both
// metals' rates with their statuses, the first pass's rates and statuses into couplingFirst and
// the final evaluation's into couplingSecond.
void StoreCouplingOutputs(ProfileTableRecord& t, int point);

// The water's corrosion rate when product one was last evaluated.
// Written by: scenarios
extern float LastCorrosionRateCopy;
// The calcium oxalate saturation level and amount to precipitate of the last coupling run.
// Written by: scenarios
extern float CarriedCalciumOxalateSat;
extern float CarriedCalciumOxalateExcess;
// The mineral side block saved before each product evaluation: the four arrays of six doubles,
// then the calcium oxalate amount to precipitate twice.
struct SavedMineralBlockRecord {
    double arrays[4][6];
    double calciumOxalateExcess[2];
};
// Written by: scenarios
extern SavedMineralBlockRecord SavedMineralBlock;
// The names of the working product, product one and product two at the end of the last call.
// Written by: scenarios
extern char CoupledWorkingProductName[20];
extern char CoupledProductOneName[20];
extern char CoupledProductTwoName[20];

// Whether the working product feeds orthophosphate into the waters it is coupled with: where a
// raw material holds any above FedContent (SpeciesFed), its dosage model feeds some, and the
// coupling and the blend grid's cells write what it feeds into the water. The mark of a computed
// table or grid whose chemistry a product change must recompute (the blend's, the blend grid's,
// the profiles'); a trace of 0.005 % counts, below the coupling's own content rule.
bool WorkingProductFeedsOrthophosphate();

// What the caller has done to the working analysis before the call: prepared it only (the
// coupling's first pass runs the engine), or also run a full pass on it with the settings that
// run would use (analysis slots 23 and 24 at 1 and 3, the carbon conservation mode as it stands),
// whose results the engine's records still hold; that run is then not repeated.
enum class CouplingStart { RunEngine, FullPassDone };

void CoupleProductsWithWater(CouplingStart start = CouplingStart::RunEngine);

// Whether a call takes an engine run on the same inputs (working analysis, carbon conservation
// mode, carbonate state) as the run before it in the same call from that run's results (true, the
// default), or runs the engine wherever a pass calls for a run (false: the plain form, which the
// first must equal bit for bit).
// Written by: (only the tests set it)
extern bool CouplingSkipsRepeatedRuns;

// The value of a model's target code for the target values: a ResultVector slot, an analysis
// slot (chloride, sulfate, silica, phosphate, magnesium and iron converted to mg/L), the model
// time, the water's corrosion rate; 0 for any other code.
float CouplingTargetValue(int code);

// An addition [mg/L] to orthophosphate (slot 5), pyrophosphate (16) or zinc (34) in the unit of
// that slot: the inverse of the converter that reads the slot.
float AdditionInUserUnit(int ionSlot, float addition);
