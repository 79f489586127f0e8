// The repaint of every open result page of the registry, which the graphs, the pages and the
// shell's commands run after the results the pages show were computed or read anew.
#pragma once

// Repaints every open page, erasing it first, so that each shows its water as stored now (after a
// workspace was read or started anew).
void RepaintOpenResultPages();
