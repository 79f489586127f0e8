// The multi-source mix: ActivateMixSource makes one multi-mix source the working water and
// recalculates it; CalcMultiMix mixes the sources 0 .. last index by their weights into MixResult,
// predicts the mixed pH by proton balance, doses it to the pH-control target and couples the
// selected products and metallurgies with it.
#pragma once

#include "platform/win.h"
#include "state/mix_records.h"

#include <cstdint>

// What an activation reaches beyond the calculation: the preview pages of the multi-mix input and
// the source's printout. Each is null until the code that provides it sets it; a null hook is
// skipped. printSource must print into the job that is open, if any, and must not drop it.
struct MixSourceHookTable {
    void (*showPreview)();
    void (*printSource)();
};
// Written by: shell
extern MixSourceHookTable MixSourceHooks;

// The source at MixSourceIndex (held to 0..11) becomes the working water and the base analysis,
// is recalculated in full as WaterSlot 5 (its pH, carbonate, snapshot, results and model outputs
// filed with the source, which is then present), then previewed when MixDisplayResults and printed
// when MixPrintResults is set. ActiveWaterSlot is left as it was.
void ActivateMixSource();

// The number of sources taking part: the last source index + 1, held to 1..12.
int MixSourceCount();

// Returns 6 when the user aborted at a pH-control warning, 0 when the weights add up to 0 (refused
// with a message, nothing changed), 1 otherwise. A full mix runs unless the last mix is present
// and the product, orthophosphate mark, second product, metallurgies and pH control (mode,
// chemicals, target and prediction method) are those it ran with. The full mix's box (its pH not
// found, its pH target not reached, no water) is kept with it and said only over a window that
// shows the mixed water (mix_boxes.h).
// Afterwards a computed source water has its state back (RestoreSourceState); with none, the
// working analysis holds the mixed water's alkalinity, pH and temperature.
int CalcMultiMix(HWND owner);

// The sum of the weight percents of sources 0 .. last index: what the mix divides each weight by.
double MixWeightSum();

// The weights of sources 0 .. last index scaled to a sum of 100 when their sum is not 0 and lies
// outside 99.999999 .. 100.00001.
void NormaliseMixWeights();

// The mix driver's messages.
inline constexpr const char* kMixWeightsZero =
    "The weight percents of the water sources add up to 0. Please enter a WEIGHT PERCENT for "
    "the sources to mix!";
