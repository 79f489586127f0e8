// The chemistry at the targets: the base water dosed with the pH control's acid or alkali to the
// target pH (CalcAtTargetPh), or to the pH at which its D.I.C. or an index meets its target
// (CalcAtTargetDic, CalcAtTargetIndex, found by the searches of target_searches.h), computed by
// the engine and the working product's and metallurgy's models, with the product's
// orthophosphate, polyphosphate and zinc fed back into the water. Each target keeps its outcome in
// its TargetResultRecord (PhTargetResult, DicTargetResult, IndexTargetResult), its feeds in
// TargetFeeds and its computed flag in ComputedFlags; the working analysis is left holding the
// base water.
#pragma once

#include "engine/analysis.h"
#include "scenarios/target_searches.h"

// Each returns 0; the D.I.C. and index drivers return -1 when their search refused the target
// (the chosen acid or alkali cannot reach it), leaving the result and its flag as they were.
// The pH target returns -1 when the water at the target pH would be none (fed past what a litre
// of water can take, or, fed or not, with more carbonic acid than any water holds, less alkalinity
// than its hydroxide or its carbon not kept: PrepareBaseWaterWithinBound), after one "WARNING" box
// owned by the main window that says why, leaving its result, feeds and flag as they were. When
// the pH control would move the water away from the target, a computation says so in one
// "WARNING" box, once its result is stored, and the water is computed at the target pH without a
// feed. A water whose speciation does not settle (or that of the source water it is dosed from) is
// shown as its run leaves it, and a "WARNING" box, once its result is stored, says that its values
// and its feed are those of the loop's last iteration.
// Without an entered source water (EnteredWater) each returns -1 at once: nothing is computed and
// no result or flag changes.
int CalcAtTargetPh();
int CalcAtTargetDic();
int CalcAtTargetIndex();

// CalcAtTargetDic and CalcAtTargetIndex with how their search went (not searched where the change
// test found nothing to compute).
struct SearchedTargetRun {
    int result;
    TargetSearchRecord search;
};
SearchedTargetRun RunAtTargetDic();
SearchedTargetRun RunAtTargetIndex();

// The targets' waters are dosed at the evaluation temperature: when it differs from `before`
// (the value a dialog opened with), the three targets are made stale. Select Parameters and the
// graph's Change Range of the pH profile both store it.
void MarkTargetsStaleAtNewEvaluation(float before);

// The target pages bring up to date only a target that exists: each target whose flag was set in
// `before` (the flags when a dialog opened) and is clear now is computed here, once, while a page
// of it is open, so that its pages show the new target instead of the former one. True when one
// was computed; the caller repaints the pages.
struct ComputedFlagsRecord;
bool RecomputeOpenTargets(const ComputedFlagsRecord& before);

// What the last driver call did, for tests and the benchmark.
struct TargetRunRecord {
    bool computed;  // false when the change test found nothing to compute
    int fullPasses; // full engine passes of the model cycles (a search's waters fed nothing too)
    // Whether the speciation of the last full pass (the water the target's pages show) settled.
    bool settled;
};
// Written by: scenarios
extern TargetRunRecord LastTargetRun;

// The base water's orthophosphate, pyrophosphate and zinc [mg/L], the model inputs of every
// model cycle.
struct TargetBaseSpecies {
    float orthophosphate;
    float pyrophosphate;
    float zinc;
};
