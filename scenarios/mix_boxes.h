// The boxes of the two-water blend, its 3D grids and the multi-source mix: what a run says of the
// mixed waters whose pH was not found, whose pH target was not reached or that no water can be
// (MixOutcomeText, the grid's cells).
//
// As a profile's box (profiles.h), each is kept with the results it was said of and said only over
// a window that shows them (MixShownHook): by the command that opens one (SayMixBox), and by a run
// that computes them while one is open. A run says nothing while a modal window takes the keys
// (ModalWindowUp) or a MixBoxHold lives: its box waits for SayPendingMixBoxes, which the main
// window's commands call as they end, and which says it where a window still shows the results. A
// run with no window showing its results keeps its box for the one that opens: a product chosen
// with no blend page open says nothing of the blend it computes anew.
#pragma once

#include "platform/win.h"

#include <string>

// The results a box is kept with: the blend table, the mixed water, the blend grid of each kind
// (BlendGridKind 0 pH x temperature, 1 % of water one x temperature, 2 pH x %).
enum class MixBoxOf {
    Blend,
    MultiMix,
    BlendGridPhTemperature,
    BlendGridPercentTemperature,
    BlendGridPhPercent,
};
inline constexpr int MixBoxKinds = 5;
// The box of the blend grid of a BlendGridKind (0 to 2).
MixBoxOf BlendGridBoxOf(int kind);

// Whether a window shows the results now: for the blend its pages or the 2D graph of it, for the
// mix the mixed water's pages, for a grid the 3D graph of that grid. Set at start-up
// (InstallHooks). Null: none does.
// Written by: shell
extern bool (*MixShownHook)(MixBoxOf which);
bool MixShown(MixBoxOf which);

// The box of a run that computed the results anew, kept with them as the run left them (replacing
// the box of the results before): said now over `owner` where a window showed them as the run
// started (`shown`, which the caller takes before anything it runs changes what the windows show)
// and a box may be said, held back where one showed them but none may. An empty text keeps none.
void KeepMixBox(MixBoxOf which, std::string text, bool shown, HWND owner);
// The box kept for the results as they stand: empty when their run had nothing to say, when they
// are not current (the blend-table and grid flags, MixResultPresent) or not the ones it was said
// of (computed anew without a box, read from a workspace).
std::string MixBoxText(MixBoxOf which);
// Says the kept box of the results over the window the caller has just opened to show them.
void SayMixBox(HWND owner, MixBoxOf which);
// Says the boxes held back where a window still shows their results (nothing while a modal window
// is up or a hold lives); a box held back over no window is dropped, and said when one opens.
void SayPendingMixBoxes(HWND owner);

// While one lives, a run keeps its box for the caller: a command that computes the results and
// then opens the window that shows them says the box once, over that window.
class MixBoxHold {
public:
    MixBoxHold();
    ~MixBoxHold();
    MixBoxHold(const MixBoxHold&) = delete;
    MixBoxHold& operator=(const MixBoxHold&) = delete;
};
