// The repaint of every open result page of the registry, which the graphs, the pages and the
// shell's commands run after the results the pages show were computed or read anew.
#pragma once

// Repaints every open page, erasing it first, so that each shows its water as stored now (after a
// workspace was read or started anew).
void RepaintOpenResultPages();

// Marks every open page to be repainted, erasing it first, at the next pass of the message loop:
// each then shows its results as they stand once the command that changed them has returned (a
// page's paint may compute its water, which must not happen in the middle of that command).
void InvalidateOpenResultPages();
