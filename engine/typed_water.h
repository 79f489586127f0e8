// The engine's reading of a typed water: what its preparation pass and full pass (and, as its
// recalculation runs it, its ion balance) make of its values, on a held copy of the engine's
// records, and what JudgeWater (engine/water_bounds.h) says of it. It runs the whole engine: no
// stage of an engine run includes it.
#pragma once

#include "engine/water_bounds.h"

#include <cstdint>

// What the engine makes of a typed water (its 64 values in the user's units, as the input form
// stores them): its preparation pass and its full pass as its recalculation runs them, in the
// current unit settings; without the ion balance (AsTyped), or balanced on the chosen ion as the
// recalculation balances it before its full pass (AsRecalculated: the water its pages show). Every
// record of the engine is left as it was.
struct TypedWaterReading {
    // Whether the speciation of every pass found a water (no RunSpeciationLoop ended NoRoot):
    // false for a water whose dissolved matter leaves its litre no water, of which every other
    // member below means nothing.
    bool settled;
    // Whether the speciation of the full pass, whose values the water's pages show, settled:
    // within its tolerance, or at its iteration limit where it settles when run on; false where it
    // does not, its values those of its last iteration.
    bool fullPassSettled;
    double dissolvedMgL;        // the dissolved matter the preparation pass converts, mg/L
    float dicMgL;               // dissolved inorganic carbon, mg/L as C
    float carbonicAcidMgL;      // carbonic acid, mg/L as H2CO3
    float hydroxideCaCO3;       // hydroxide alkalinity, mg/L as CaCO3
    float mAlkalinityCaCO3;     // the M alkalinity the water is computed with, mg/L as CaCO3
    float typedAlkalinityCaCO3; // the total alkalinity typed (M and P by the AlkalinityForm)
};
enum class TypedWaterBalance { AsTyped, AsRecalculated };
TypedWaterReading ReadTypedWater(const float* values,
                                 TypedWaterBalance balance = TypedWaterBalance::AsTyped);

// What a reading tells JudgeWater: whether its speciation settled, its carbonic acid, and its M
// alkalinity as typed against its hydroxide where `alkalinityForm` types the M alkalinity (not 2
// and 3, the bicarbonate and carbonate).
WaterFacts FactsOfReading(const TypedWaterReading& r, std::int16_t alkalinityForm);
// Whether the carbonic acid of a reading passes MostCarbonDioxideMolL (never for a reading of no
// water).
bool CarbonBeyondAnyWater(const TypedWaterReading& r);
// Whether the typed water is no water at all: its speciation did not settle, as in a water whose
// dissolved matter weighs more than its litre (HoldsWater).
bool NoWaterInReading(const TypedWaterReading& r);
// Whether the M alkalinity typed lies below the hydroxide alone that the pH gives at the water's
// temperature (AlkalinityBelowHydroxide): such a water cannot be as typed. Only for the
// alkalinity forms in which the M alkalinity is typed (not 2 and 3, the bicarbonate and
// carbonate), and never for a reading of no water.
bool AlkalinityBelowHydroxide(const TypedWaterReading& r, std::int16_t alkalinityForm);
