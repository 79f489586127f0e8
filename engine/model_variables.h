// The ModelVariable codes: one table of what each code reads for its four readers (the dosage
// models' terms and target tests, the target values the product coupling and the other drivers
// give the models, and the product limit check), and the one function that reads a code.
//
// The codes: 0..79 a ResultVector slot, 80..99 the rest of the models' input block (its unused
// entries 80..90, the copy of analysis slots 0..8 at 91..99), 100 + k analysis slot k, 164..199
// codes that read 0, 200 the time, 301 and 302 the corrosion rate entered with the water (general
// and local), 401 the inhibitor dosage. A result slot that holds no value (SlotHoldsValue) reads
// as a code without a value, for every reader.
#pragma once

#include <cstdint>
#include <span>

enum class VariableReader : std::uint8_t {
    Models,          // the dosage models' terms and target limit tests
    CouplingTargets, // the target values the coupling of products with a water gives the models
    DriverTargets,   // the target values the other drivers give the models (iron as entered)
    LimitCheck,      // the product limit check
    Count
};

// What a code reads.
enum class VariableSource : std::uint8_t {
    None,               // no value: the models take the term as invalid, a target is 0, the
                        // limit check shows the row as N/A and grades it OK
    Zero,               // 0, a value
    Result,             // ResultVector slot `code`; None where the slot holds no value, except
                        // that a model reading it gives no dose at all and a target of it is
                        // NotComputedResult (engine/dosage_model.h)
    UnusedEntry,        // the ModelInputBlock entry `code` as it lies (80..90)
    BlockAnalysis,      // analysis slot code - 91 as stored (the block's copy at 91..99)
    Analysis,           // analysis slot code - 100 as stored
    AnalysisConverted,  // analysis slot code - 100 through the row's converter (to mg/L)
    AnalysisUnitFactor, // analysis slot code - 100 times the factor of its unit (GetUnitFactor)
    Kelvin,             // the water temperature in kelvin
    KelvinOverR,        // the temperature in kelvin / 1.987
    Time,               // the time value (the residence time)
    CorrosionRate,      // the corrosion rate entered with the water; / 0.0254 in the second unit
    InhibitorDosage,    // the inhibitor dosage a result page shows
};

struct VariableReading {
    VariableSource source = VariableSource::None;
    float (*convert)(float) = nullptr; // AnalysisConverted only
};

// Codes first..last read as `reading` says, by VariableReader.
struct ModelVariableRow {
    int first;
    int last;
    VariableReading reading[static_cast<int>(VariableReader::Count)];
};

// The rows in code order; a code in no row reads nothing for any reader.
std::span<const ModelVariableRow> ModelVariableRows();

// How `reader` reads `code` (None for a code in no row).
VariableReading ModelVariableReading(VariableReader reader, int code);

// The water a code is read from.
struct ModelVariableWater {
    const float* results;  // the 80 ResultVector slots
    const float* analysis; // the 64 analysis values, in the user's units
    float kelvin;          // the water temperature in kelvin
    float time;
    float corrosionRate; // as entered with the water
    float inhibitorDosage;
};

// The water of the models' input block (ModelInputBlock), with the corrosion rate entered with
// the water (CorrosionTarget) and the inhibitor dosage shown (InhibitorDosageShown).
ModelVariableWater ModelBlockWater(float kelvin, float time);

// The value of `code` for `reader` in `water`; *known false, and 0, where it reads nothing.
float ReadModelVariable(VariableReader reader, int code, const ModelVariableWater& water,
                        bool* known);

// True when code names a model variable: the models read something for it (see above).
bool IsModelVariableCode(int code);
