// CalcBlend: water one and water two mixed at seven percentages of water one. Each blend's pH
// comes from the proton balance of the mixed acidity and alkalinity, is optionally dosed to the
// blend pH target, and the blend runs through the engine and the selected products and
// metallurgies into BlendProfile, one row per point.
//
// Both waters must have been recalculated: the blend mixes their stored analyses and carbonate
// snapshots. A call whose blend is current (same product, metallurgy and residence time, the
// blend-table flag set) computes nothing but leaves the last blend in the working analysis.
#pragma once

#include "platform/win.h"

// Returns 6 when the user aborted at a pH-control warning (nothing is computed or changed), else 0.
// owner: the window that owns the warning boxes. The box of a run that computes (the points whose
// pH was not found, whose pH target was not reached or that no water can be) is kept with the
// blend and said only over a window that shows it (mix_boxes.h).
int CalcBlend(HWND owner);

// The seven percentages of water one from low to high in steps of (high - low) / 6, each held to
// 0..100 and never beyond the high percent in the direction of the steps; the last is the high
// percent (held to 0..100).
void BlendPoints7(float low, float high, float* points);

// Workspace values that cannot drive a blend: non-finite percents take 0 and 100, a pH-control
// mode outside 0..3 means no control.
void SanitizeBlendSettings();
