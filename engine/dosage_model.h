// The treatment dosage model: a product or metallurgy record set (a ProductRecord and its
// ComponentModels) evaluated for the current water into one dose or corrosion rate and a status.
// CalcProductDosage evaluates a product, CalcProductDosageAlt a metallurgy. The models read the
// water from the ModelInputBlock, the ModelWaterVector and the target values the caller fills.
#pragma once

#include "engine/product_record.h"
#include "engine/results.h"

#include <cstdint>

// Entries of the ModelWaterVector, ten floats filled by the caller before each call.
namespace WaterVector {
constexpr int Ph = 0;
constexpr int LarsonSkold = 1;
constexpr int CalciteSat = 2;
constexpr int Silica = 3; // user's unit
constexpr int Iron = 4;   // user's unit
constexpr int OrthophosphateAdded = 5;
constexpr int Orthophosphate = 6; // mg/L as PO4
constexpr int TricalciumPhosphateSat = 7;
constexpr int Pyrophosphate = 8; // in: the water's, mg/L as PO4; out: the dose's addition
constexpr int Zinc = 9;          // in: the water's, mg/L; out: the dose's addition
constexpr int Count = 10;
} // namespace WaterVector

// Model statuses.
namespace ModelStatus {
constexpr std::int16_t Ok = 0;
constexpr std::int16_t Borderline = 1; // a variable at 90 % of its limit or more
constexpr std::int16_t BeyondLimit = 2;
constexpr std::int16_t NegativeOrPhosphateRisk = 3;
constexpr std::int16_t RateLimit = 4; // corrosion rate at or above the rate limit
// The model gave no number: a variable it reads holds no value for the water (a Langelier index
// of a water without carbonate alkalinity), or its result is no finite number (a record whose
// values overflow it). The dose or rate is NotComputedResult, adds nothing to the water and is
// shown as "N/A".
constexpr std::int16_t Failed = 5;
} // namespace ModelStatus

// Whether a dose or corrosion rate is a number to show: its model gave one (its status is not
// Failed, where the status is kept) and the value is not NotComputedResult (where only the value
// is, as in a workspace file or the indicator summary).
inline bool ModelOutputComputed(float value, int status = ModelStatus::Ok) {
    return status != ModelStatus::Failed && ResultComputed(value);
}

// The water the models read: entries 0..79 a copy of the ResultVector, 91..154 a copy of the 64
// analysis values; 80..90 unused.
constexpr int ModelInputAnalysisBase = 91;
constexpr int ModelInputBlockSize = 155;
// Written by: engine
extern float ModelInputBlock[ModelInputBlockSize];

// The water's orthophosphate and pyrophosphate (mg/L as PO4) and zinc (mg/L) as the models take
// them (ModelWaterVector entries 6, 8 and 9).
struct ModelWaterSpecies {
    float orthophosphate = 0;
    float pyrophosphate = 0;
    float zinc = 0;
};

// The species of an analysis (64 values in the user's units), converted to mg/L.
ModelWaterSpecies ModelSpeciesOf(const float* analysis);

// The models' inputs for one water: the ModelInputBlock from its 80 results and 64 analysis
// values; the ModelWaterVector from its pH, silica and iron, the Larson-Skold index, calcite and
// tricalcium phosphate saturation of its results, and the species given (entry 5 is 0). Every
// driver feeds the models through these, so a water gets the same dose whichever driver
// computed it.
void FillModelInputBlock(const float* results, const float* analysis);
void FillModelWaterVector(const float* analysis, const float* results,
                          const ModelWaterSpecies& species, float* vector);
// Both, with the species of the analysis itself.
void FillModelInputs(const float* analysis, const float* results, float* vector);

// Calcium phosphate mode (set by the drivers) and the two doses the models keep under it.
// Written by: products scenarios
extern std::int16_t CalciumPhosphateMode;
// Written by: engine scenarios
extern float CalciumPhosphateGroupDose;
extern float PhosphateCreditedDose;

// The inhibitor dosage a result page shows; ModelVariable code 401 reads it.
// Written by: (only the tests set it)
extern float InhibitorDosageShown;

// The limit check of the selected products' water-chemistry limits: set by the product side;
// returns the worst grade 0..2, or a negative value for no grade. CalcProductDosage sets
// LimitCheckSourceMode to 99 before it calls the check; with no check set, no grade is folded.
using ProductLimitCheckFn = int (*)(const float* waterVector, float temperature,
                                    const float* targetValues, float time);
// Written by: products
extern ProductLimitCheckFn ProductLimitCheck;
// Written by: engine
extern int LimitCheckSourceMode;

// The value of a ModelVariable code for the models, read from the ModelInputBlock as the table of
// the codes says (engine/model_variables.h); *known false, and 0, for a code without a value.
float ModelVariableValue(int code, float kelvin, float time, bool* known);

// The target value a component's ModelVariable code names for a water of `results` and
// `analysis`, as the drivers give it to the models (the table's coupling targets with ironInMgL,
// its driver targets without): NotComputedResult for a result slot that holds no value
// (SlotHoldsValue), which the models take as a variable without a value, and 0 for a code that
// reads nothing.
float ModelTargetValue(int code, const float* results, const float* analysis, float time,
                       bool ironInMgL);

// Evaluates the record set (record's component count, clamped to 0..28, models from models[0]).
// vector: the ModelWaterVector, entries 5, 8 and 9 come back as the dose's additions;
// temperature in the user's unit; targetValues: 28 floats; time: the residence time. Writes the
// dose to *dose and returns the status.
std::int16_t CalcProductDosage(const ProductRecord& record, const ComponentModel* models,
                               float* vector, float temperature, const float* targetValues,
                               float time, float* dose);
// The same for a metallurgy: *dose receives the corrosion rate.
std::int16_t CalcProductDosageAlt(const ProductRecord& record, const ComponentModel* models,
                                  float* vector, float temperature, const float* targetValues,
                                  float time, float* dose);
