// The schematics of the plant: a cooling tower and a once-through system, drawn
// with GDI figures into any rectangle of a device context. The printed system data page draws
// them on the printer; bitmaps 65 (tower) and 66 (once-through) are the same drawings made once,
// which the tower and once-through dialogs and the system data sheet stretch into their picture
// areas.
#pragma once

#include "platform/win.h"

inline constexpr int kBitmapTowerSchematic = 65;
inline constexpr int kBitmapOnceThroughSchematic = 66;
// The size bitmaps 65 and 66 are drawn at (twice the dialogs' picture areas in dialog units).
inline constexpr int kTowerSchematicWidth = 440;
inline constexpr int kTowerSchematicHeight = 328;
inline constexpr int kOnceThroughSchematicWidth = 294;
inline constexpr int kOnceThroughSchematicHeight = 364;

void DrawTowerSchematic(HDC dc, int left, int top, int right, int bottom);
void DrawOnceThroughSchematic(HDC dc, int left, int top, int right, int bottom);

// Registers bitmaps 65 and 66, each drawn when first loaded. Safe to call more than once.
void RegisterSpecSchematics();

// Stretches bitmap 65 or 66 into the rectangle; false when the bitmap cannot be loaded.
bool StretchSchematic(HDC dc, int bitmapId, int x, int y, int width, int height);
