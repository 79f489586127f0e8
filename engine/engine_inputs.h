// Records of the calculation drivers and the analysis input that the engine reads: the blend
// run flag, the saved carbonic acid of a preparation pass, the user pH-alkalinity curve and the
// blend's pH prediction method. They live here so that the engine library stands alone; the
// drivers and the input dialogs write them.
#pragma once

#include <cstddef>
#include <cstdint>

// 1 only around the one engine call of a blend pH grid cell; 0 for every other call.
// Written by: engine scenarios
extern std::int16_t BlendMixingRun;

// H2CO3 mg/L that the recalculation saved from the preparation pass of a water; the full pass
// reads it when the carbonate is given as species.
// Written by: engine scenarios
extern float SavedCarbonicAcid;

// The user pH-alkalinity curve: up to ten measured pairs, the fit pH = c0 + c1 A + c2 / A +
// c3 log10 A of the total alkalinity A, and the fit statistics. 247 bytes, dumped raw into
// workspace and .spc files.
#pragma pack(push, 1)
struct AlkPhPair {
    float ph;
    float mAlkalinity;
    float predictedPh; // as last shown in the row's third box
};
struct AlkPhCurveRecord {
    AlkPhPair pairs[10];
    float coefficients[4]; // c0 constant, c1 linear, c2 reciprocal, c3 of log10 A
    float fittedPh[10];
    float residual[10]; // fitted minus entered pH
    float standardError;
    float coefficientErrors[4]; // intercept, slope on log10 A, then two zeros
    float rSquared;             // -99 when the pH values have no spread
    float r;
    std::int16_t validPairs;
    std::uint8_t singular; // 1 when the normal matrix's determinant fell below 1e-7
};
#pragma pack(pop)
static_assert(sizeof(AlkPhCurveRecord) == 247);
static_assert(offsetof(AlkPhCurveRecord, coefficients) == 120);
static_assert(offsetof(AlkPhCurveRecord, validPairs) == 244);
// Written by: scenarios input workspace
extern AlkPhCurveRecord AlkPhCurve;

// The alkalinity-normalised base water that the recalculation leaves for the what-if drivers,
// 64 values by IonSlot; the carbonate routines fall back on its pH (slot 0).
// Written by: engine state scenarios
extern float BaseWaterCopy[64];

// The pH prediction method of the scenario (0 "Default Curve", 1 "User Curve", 2 "Caplan
// Curve", 3 "Translate Source pH"; 4 and 6 further codes) is a scenario record; the scenario
// code points this at it. While it is null the engine reads 3, its program-start value.
extern const std::int16_t* PhPredictionMethodSource;
std::int16_t PhPredictionCode();

// The blend's own pH prediction method (0 "Theor. pH-pCO2", 1 "User Defined", 2 "Oddo-Tomson",
// 3 "Lawrence-Caldwell", 4 "Extrapolated pH-Alk", 5 "Default") is a field of the scenario
// records; the scenario code points this at it. While it is null the engine reads method 0, the
// field's program-start value.
extern const std::int16_t* BlendPhMethodSource;
std::int16_t BlendPhMethod();
