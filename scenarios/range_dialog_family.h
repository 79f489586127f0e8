// The mechanics the Change Range members share, driven by one table row per member
// (scenarios/range_dialog_members.cpp): the filler, the reader, the dialog procedure and the
// opener. Used by the members' own functions only.
#pragma once

#include "platform/win.h"

#include <span>

namespace RangeFamily {

// What the filler checks before it shows a stored value (else it shows the default).
enum class Shows { Ph, Limits, NonNegative, Positive };
// What the reader accepts: pH 0..14, the temperature limits, a percent 0..100, any number.
enum class Takes { Ph, Limits, Percent, Cycles };

struct FillBox {
    int id;
    const float* value;
    Shows test;
    const char* defaults[3]; // by temperature unit F, C, K
};

struct ReadBox {
    int id;
    float* value;
    Takes test;
};

// A warning of the filler: low equal to high and not 0 (in either pair, when a second is given).
struct SameWarning {
    const float* low;
    const float* high;
    const float* low2;
    const float* high2;
    const char* text;
};

// Limits the reader refuses when equal; the focus goes back to the low box.
struct RefusedPair {
    int lowId;
    int highId;
    const char* text;
};

// A control a member needs beyond its template's (the cycled members reuse templates 83, 84, 85).
struct ExtraControl {
    const char* className;
    const char* text;
    int id;
    short x, y, cx, cy; // dialog units
    DWORD style;
};

struct Member {
    int templateNumber;
    bool preview3D;
    bool blendLimits; // the temperature limits of templates 82 and 83
    std::span<const SameWarning> warnings;
    std::span<const FillBox> fill;
    bool unitCaption; // 811 shows "Deg F", "Deg C" or "Deg K"
    std::span<const ReadBox> read;
    std::span<const RefusedPair> pairs;
    void (*afterStore)(); // derived values and the computed flags; may be null
    std::span<const ExtraControl> extras;
};

void Fill(const Member& member, HWND dialog);
int Read(const Member& member, HWND dialog);
INT_PTR Procedure(const Member& member, HWND dialog, UINT message, WPARAM wParam);
INT_PTR Open(const Member& member, HWND owner, DLGPROC procedure);

} // namespace RangeFamily
