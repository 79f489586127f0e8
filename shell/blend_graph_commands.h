// The WHAT-IF commands that graph the two-water blend: " &2D Graph vs %" (264) and the three 3D
// blend grids " 3D Temperature-pH" (357), " 3D Temperature-%" (361) and " 3D pH-%" (362).
#pragma once

#include "platform/win.h"

// 264: the blend (computed when stale), then its 2D graph against the blend's seven percentages.
void RunBlend2DGraph(HWND window);
// 357, 361 and 362: the blend grid of that layout, then the 3D graph window.
void RunBlend3DTemperaturePh(HWND window);
void RunBlend3DTemperaturePercent(HWND window);
void RunBlend3DPhPercent(HWND window);

// Whether the blend grid named by GridFamily and BlendGridKind is computed and both waters are
// there to compute it again.
bool BlendGridLastRequestedComputed();
// That grid computed again (its flag cleared first); nothing for the single-water grid.
void RecomputeBlendGridLastRequested(HWND window);
