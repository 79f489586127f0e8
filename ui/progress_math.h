// The progress window's arithmetic: where the window goes inside the main window, how far the bar
// fills, the two text lines and the seconds to go. The window itself only draws what these give.
#pragma once

#include "platform/types.h"

#include <string>

// Percent done as shown: at most 100 and never below 0.
int ClampProgressPercent(int percent);

// Seconds to go of a run of `total` units of which `done` are finished after `elapsedSeconds`
// whole seconds: elapsed x total / done, truncated, less the elapsed seconds; 0 while nothing is
// done, and never below 0.
int SecondsToGo(long elapsedSeconds, long done, long total);

// The progress window inside a main window of width W and height H (pixels), with the line
// height L of the fixed-pitch font: at (W / 6, H / 3), 2W / 3 wide and (H / 3) / 3 + 5L high.
RECT ProgressWindowRect(int mainWidth, int mainHeight, int lineHeight);

// The window's inside for a window of width W and height H: the bar from the top down to
// H - 3L, filled from the left to percent x W / 100 (percent clamped), and the tops of the percent
// line and the seconds line below it.
struct ProgressLayout {
    int barHeight;
    int fillRight;
    int percentTop;
    int secondsTop;
};
ProgressLayout LayoutProgress(int width, int height, int lineHeight, int percent);

// "% 3ld Percent Complete" and "% 2ld Seconds To Go": the field widths are minimums.
std::string ProgressPercentText(int percent);
std::string ProgressSecondsText(int seconds);

// Left edge of a text of textWidth centred in a window of width W: W / 2 - textWidth / 2.
int CenteredTextLeft(int width, int textWidth);

// The rectangle that clears the remains of a text line drawn before at oldLeft, oldWidth wide,
// when the new text is narrower: the old text's extent widened by `margin` on each side, one line
// high from top.
RECT StaleTextRect(int oldLeft, int oldWidth, int top, int lineHeight, int margin);
