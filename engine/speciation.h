// Stage 10 of an engine run: the speciation loop, which distributes every analysed component
// over its free ion and its complexes by damped successive substitution (at most 40 iterations,
// relative tolerance 0.001, damping 0.5; a loop that ends there is run on to learn whether it
// settles at all), and says how it ended. Also a record of how the last
// loop ended, for the tests.
#pragma once

#include "engine/root_search.h"
#include "engine/workspace.h"

constexpr int MaxSpeciationIterations = 40;
constexpr double SpeciationTolerance = 0.001; // relative
constexpr double SpeciationDamping = 0.5;
// A loop that ends at its limit on a water is run on, on a copy, to learn whether it settles: in
// rounds of SpeciationRunOnRound iterations while each round comes nearer than the one before, up
// to SpeciationRunOnLimit iterations from its start; it settles where its balances, once within
// the tolerance, stay within it until they close within SpeciationRunOnSettled or for
// SpeciationRunOnHeld iterations. Measured on pH scans of fifteen waters fed lime, caustic soda,
// caustic potash or soda ash: lime-fed runs at the limit settle by iteration 59 (median) to 702;
// runs fed several hundred g/L of caustic soda close by a factor of about 0.98 an iteration and
// settle by up to 4,980; a run that swings between two states (the 635 g/L brine fed caustic soda
// to pH 11.5) keeps its change at 0.28 and ends after one round.
constexpr int SpeciationRunOnRound = 80;
constexpr int SpeciationRunOnLimit = 5000;
constexpr double SpeciationRunOnSettled = 0.1 * SpeciationTolerance;
constexpr int SpeciationRunOnHeld = 20;

// How the last speciation loop ended; written by every loop. The engine run acts on the end the
// loop returns (RunSpeciationLoop); the record stays for the tests and the engine's digests, which
// read its iterations, for the words of the reading of a typed water, which name its dissolved
// matter, and for the judgement of a water whose hydroxide its cations cannot carry.
struct SpeciationLoopReport {
    int iterations;
    // The largest |computed - analytical| / analytical of the balances tested in the last
    // iteration; for a carbonate balance whose target is 0, its deviation per 2^24 times its
    // absolute floor; 1 for any other computed sum whose analytical total is 0; 0 when all
    // balances close exactly.
    double finalRelativeChange;
    // Whether the loop settled on a water. A water whose dissolved matter weighs as much as its
    // litre or more (HoldsWater, engine/water_bounds.h) leaves no water: every molality of the
    // conversion comes out negative, the loop sets them all to 0 and runs to its limit with no
    // balance closing, and what it leaves (no carbon beside any alkalinity typed) is no water. A
    // loop that ends at its limit on a water keeps its values, as it always has.
    bool settled;
    // The iteration at which the loop settled: where it ended at its limit, the one at which it
    // settled when run on (the run keeps the values of the limit); 0 where it did not settle when
    // run on. Not read where `settled` is false.
    int settledAt;
    double dissolvedMgL; // the dissolved matter of the run's conversion, mg/L
    // The cations of the run's conversion as equivalents (its totals, iron and aluminium left out;
    // not the hydrogen ions of its pH, which its M alkalinity and its hydroxide less its hydrogen
    // ions count against their anions), as CaCO3 by the factor its alkalinity forms take: what
    // carries the water's anions, its hydroxide among them. mg/L as CaCO3.
    double cationsCaCO3;
    // The anions of the run's conversion that its M alkalinity does not count (OtherAnionSum:
    // chloride, sulfate, nitrate, fluoride, orthophosphate's first equivalent, pyrophosphate), as
    // equivalents, mg/L as CaCO3 by the same factor. With the M alkalinity they are the anions its
    // cations carry.
    double otherAnionsCaCO3;
};
// Written by: engine
extern SpeciationLoopReport LastSpeciationLoop;

// Stage 10: the loop, with its blend pH, redox and oxalate steps. It ends Converged when every
// balance it tests closes within its tolerance. Where it stops at MaxSpeciationIterations first,
// its last iteration's values stand (the run goes on with them, as it always has), and it is run
// on to learn whether it settles at all (SpeciationRunOnRound): Settled where it does, a water
// whose values are those of the limit; StepLimit where it does not, no water found; NoRoot
// when its litre holds no water (HoldsWater: settled false), whose run keeps no values. x the ionic
// strength of its last iteration [mol/kg; not a number in a litre without water], fx the largest
// relative deviation of the balances that iteration tested (finalRelativeChange), evaluations its
// iterations.
SearchResult RunSpeciationLoop(EngineWorkspace& ws);

// The bases beside carbonate that the M alkalinity titrates, molal equivalents, as the loop left
// them: silicate, borate, phosphate (counted from H2PO4-), sulfide and oxalate, and with
// withHydroxide the hydroxide and aluminate too. The analytical carbonate alkalinity subtracts
// them all from the entered alkalinity.
double NonCarbonateBases(const EngineWorkspace& ws, bool withHydroxide);

// The loop keeps, from one run to the next, which species have held a molality so far, to sum
// the ionic strength over those alone while the others hold none (a choice of speed that never
// changes a result). This forgets them, as at program start; for tests.
void ForgetSpeciesWithMolality();

// Step 14 of an iteration: the metal blocks in the order magnesium, calcium, sodium, potassium,
// aluminium, iron, zinc (engine/speciation_metals.cpp).
void RunMetalBlocks(EngineWorkspace& ws);
