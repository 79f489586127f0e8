// PREFERENCES, 3D Graph Types and CO3 Calc's: two preferences switched by a yes/no question and
// kept in UNIT.CNF.
#pragma once

// The default 3D graph style: bar graphs (0, and 1, which the 3D graph also draws as bars) or
// contour plots (2). Another value asks nothing.
void Toggle3DGraphType();
// Whether total carbon (modes 0, 2) or alkalinity (1, 3) is conserved. A change clears the
// computed profiles, the single-water grid and the 2D blend profile and repaints the open pages
// that show them.
void ToggleCarbonConservation();
