// What a searched target's search is given and gives back: the model cycles that feed a selected
// product's species back into a water fed nothing (FedBackValue), and the record of the search
// (TargetSearchRecord): its trials, each closing between them (TargetClosing), its end and the
// pH its results are shown at, and what the boxes say. The search is in target_searches.h.
#pragma once

#include "engine/root_search.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// With a product selected whose species the model cycles feed back: those cycles run on from the
// full pass just made of a water fed nothing, the value of result `slot` of the water they leave
// (as its page shows it). Empty where nothing is fed back.
using FedBackValue = std::function<float(int slot)>;

// How one closing between two trials ended: what it closed on (the nearest value by golden
// sections; a root, the edge of the tolerance or, where no trial met the target, the last pH toward
// the lesser feed as close within one shown step, by regula falsi or halvings; the edge where the
// value begins to be none or where the control begins to feed, by halvings), the pH it started
// from and the pH toward which it closed, its end (StepLimit where it ran out of trials, NotANumber
// where it met a trial that does not count) and the trials it made.
struct TargetClosing {
    enum Kind { NearestValue, Root, ToleranceEdge, LeastFeedAsClose, ValueEdge, FeedOnset };
    Kind what;
    SearchEnd end;
    float from, to;
    int trials;
};

// How a search went. Its end: Converged, a trial met the target within the tolerance;
// ClosestFound, no trial met it, and the water is shown at the trial closest to it; StepLimit,
// the trial cap was reached first, the closest trial shown; NoRoot, no trial met it and no fed
// water comes meaningfully closer than the water itself: it is shown as it is; Refused, refused
// with a box that says what the control would need, nothing shown; NotSearched, no search made.
struct TargetSearchRecord {
    SearchEnd end = SearchEnd::NotSearched;
    int trials = 0;             // every trial, also those only dosed
    int computedTrials = 0;     // those computed by the engine, which the caps count
    std::vector<float> trialPh; // in the order made
    float foundPh = 0;          // the pH the results are computed at
    // Every closing between trials, in the order made, each with its end: a closing that stopped
    // short leaves the least feed, or the closest value, to the trials it made.
    std::vector<TargetClosing> closings;
    // The target searched: its name and unit as the boxes say them ("Target D.I.C.", " mg/L"),
    // its value and the result slot held to it.
    const char* what = "";
    const char* unit = "";
    float target = 0;
    int slot = 0;
    // The tolerance the trials were held to (a hundredth inside the target's), and of a target a
    // fed trial met, the value of the trial at foundPh and of the trial that counted nearest it
    // (besidePh, NaN where there is none): the line through the two, along which the driver moves
    // the water where the water it shows is not the trial's (a product's species fed back).
    float tolerance = 0;
    float foundValue = 0;
    float besidePh = NAN;
    float besideValue = NAN;
    // What the driver says of a water shown as it is once its result is computed, or empty.
    std::string said;
    // The two waters fed nothing a water shown for a target it does not meet must come
    // meaningfully closer to it than (the water as it is, the water the control feeds nothing
    // where it turns), as their pages show them: whether it was computed and its value is one,
    // whether nothing can be measured against it (its speciation did not settle, or it cannot be),
    // and its value. With the pH of the water as it is and the box shown where the water is shown
    // as it is after all (ShowAsItIs).
    struct Reference {
        bool counts = false;
        bool measuresNothing = false;
        float value = 0;
    };
    Reference references[2];
    float itselfPh = 0;
    std::string asItIsSaid;
    // Met by the water as it is, at its own pH with nothing fed, where at the evaluation
    // temperature the control would feed it to hold that pH (Converged).
    bool metAsItIs = false;

    // At the water's own pH, nothing fed: no fed water comes meaningfully closer to the target
    // (NoRoot), or the water so meets it.
    bool ShownAsItIs() const { return end == SearchEnd::NoRoot || metAsItIs; }
    // At the trial closest to the target, said so with the value reached (ClosestFoundText).
    bool ClosestShown() const {
        return end == SearchEnd::ClosestFound || end == SearchEnd::StepLimit;
    }
};
