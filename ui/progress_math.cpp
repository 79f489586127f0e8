// The progress window's arithmetic.
#include "ui/progress_math.h"

#include <algorithm>
#include <cstdio>

int ClampProgressPercent(int percent) {
    return std::clamp(percent, 0, 100);
}

int SecondsToGo(long elapsedSeconds, long done, long total) {
    // Keeps the division below from a zero divisor.
    if (done <= 0) {
        return 0;
    }
    // The product is formed in 64 bits because long has 32 on Windows. After 10 seconds with 30 of
    // 100 done, 10 * 100 / 30 gives 33 expected and 23 remaining.
    const long long expected = static_cast<long long>(elapsedSeconds) * total / done;
    const long long remaining = expected - elapsedSeconds;
    return static_cast<int>(std::clamp<long long>(remaining, 0, 0x7FFFFFFF));
}

// Each division truncates: 800 wide gives left 133 and right 133 + 533 = 666.
RECT ProgressWindowRect(int mainWidth, int mainHeight, int lineHeight) {
    RECT rect;
    rect.left = mainWidth / 6;
    rect.top = mainHeight / 3;
    rect.right = rect.left + 2 * mainWidth / 3;
    rect.bottom = rect.top + (mainHeight / 3) / 3 + 5 * lineHeight;
    return rect;
}

ProgressLayout LayoutProgress(int width, int height, int lineHeight, int percent) {
    ProgressLayout layout;
    layout.barHeight = height - 3 * lineHeight;
    // Multiplying before dividing keeps the fraction: 50 percent of 301 pixels fills 150.
    layout.fillRight =
        static_cast<int>(static_cast<long long>(ClampProgressPercent(percent)) * width / 100);
    layout.percentTop = layout.barHeight + lineHeight;
    layout.secondsTop = layout.barHeight + 2 * lineHeight;
    return layout;
}

std::string ProgressPercentText(int percent) {
    char text[48];
    // The space flag reserves a sign position, so 7 fills three characters and 100 takes four.
    std::snprintf(text, sizeof text, "% 3ld Percent Complete", static_cast<long>(percent));
    return text;
}

std::string ProgressSecondsText(int seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "% 2ld Seconds To Go", static_cast<long>(seconds));
    return text;
}

int CenteredTextLeft(int width, int textWidth) {
    // A text wider than the window gets a negative left edge and overhangs both sides: 100 and 140
    // give -20.
    return width / 2 - textWidth / 2;
}

RECT StaleTextRect(int oldLeft, int oldWidth, int top, int lineHeight, int margin) {
    RECT rect;
    rect.left = oldLeft - margin;
    rect.top = top;
    rect.right = oldLeft + oldWidth + margin;
    rect.bottom = top + lineHeight;
    return rect;
}
