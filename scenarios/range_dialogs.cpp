// The mechanics of the Change Range family: the snapshot, the limits, the shown values and
// messages, the filler, the reader, the dialog procedure, the opener and the preview painter.
#include "scenarios/range_dialogs.h"

#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/message_box.h"
#include "platform/user.h"
#include "resources/dialog_change_range.h"
#include "scenarios/range_dialog_family.h"
#include "state/app_state.h"
#include "state/graph_window.h"
#include "ui/bitmap_scaling.h"
#include "ui/number_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Runs a family of modal dialogs from tables held in a Member: which boxes exist, which variable
// each one edits and how its value is tested. Open registers the templates and starts the dialog,
// and Procedure then drives it. On initialisation it adds controls, renders a preview and calls
// Fill, which copies the current settings into RangeSnapshot before showing them. OK goes through
// Read, which writes to the settings only once the boxes and pairs have passed or the user has
// agreed to keep old values. PreviewBitmap is shared state: rendered at initialisation, drawn on
// each paint and freed on WM_DESTROY.
RangeSnapshotRecord RangeSnapshot{};

const StartValues kStartValues(RecordGroup::Program, RangeSnapshot);

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
RangePreviewHookTable RangePreviewHooks = {};

namespace {

constexpr const char* kCaption = "WARNING";
// Box texts are read up to this many characters.
constexpr int kBoxTextChars = 253;

// The result indexes three-entry tables here and in the members' defaults, so it must stay within
// 0 to 2; a setting outside that falls back to 1, Celsius.
int UnitIndex() {
    const int unit = UnitSettings.choices[UnitField::Temperature];
    return unit >= 0 && unit <= 2 ? unit : 1;
}

// Each call overwrites the previous copy, so the record describes the settings as they were when
// Fill last ran.
void TakeSnapshot() {
    RangeSnapshotRecord& s = RangeSnapshot;
    s.profileRanges = ProfileRanges;
    s.cycledRanges = CycledRanges;
    s.blendRanges = BlendRanges;
    s.cycleRange = CycleRange;
    s.lowPercent = BlendSettings.LowPercent;
    s.highPercent = BlendSettings.HighPercent;
    s.stepPercent = BlendSettings.StepPercent;
    s.phControlMode = PhControlMode;
    s.acidChoice = UnitSettings.acidChoice;
    s.alkaliChoice = UnitSettings.alkaliChoice;
    s.phTarget = TargetSettings.PhTarget;
}

// Both ends are included, so pH 14 passes. NaN fails both comparisons and counts as outside.
bool Within(double v, double low, double high) {
    return v >= low && v <= high;
}

// Decides whether Fill shows the stored value or the default text. Zero passes NonNegative but not
// Positive, which treats it as a value not yet set.
bool Shown(RangeFamily::Shows test, float v, const RangeTemperatureLimits& limits) {
    using RangeFamily::Shows;
    switch (test) {
    case Shows::Ph:
        return Within(v, 0.0, 14.0);
    case Shows::Limits:
        return Within(v, limits.low, limits.high);
    case Shows::NonNegative:
        return v >= 0.0f;
    case Shows::Positive:
        return v > 0.0f;
    }
    return false;
}

// The test for typed numbers, used by Read. Cycles accepts any number that could be read, so its
// refusal appears only for an empty or unreadable box.
bool Taken(RangeFamily::Takes test, float v, const RangeTemperatureLimits& limits) {
    using RangeFamily::Takes;
    switch (test) {
    case Takes::Ph:
        return Within(v, 0.0, 14.0);
    case Takes::Limits:
        return Within(v, limits.low, limits.high);
    case Takes::Percent:
        return Within(v, 0.0, 100.0);
    case Takes::Cycles:
        return true;
    }
    return false;
}

std::string Refusal(RangeFamily::Takes test, const RangeTemperatureLimits& limits) {
    using RangeFamily::Takes;
    switch (test) {
    case Takes::Ph:
        return kRangePhRefusal;
    case Takes::Limits:
        return TemperatureRefusalText(limits);
    case Takes::Percent:
        return kRangePercentRefusal;
    case Takes::Cycles:
        return kRangeCyclesRefusal;
    }
    return {};
}

// The box's text as a number: false for an empty box, text that is no number or a number beyond
// the float range.
bool ReadBoxNumber(HWND dialog, int id, float* value) {
    // The extra byte holds the terminating null. The buffer starts zeroed, so a failed read looks
    // like an empty box.
    char text[kBoxTextChars + 1] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return ReadDecimalStrict(text, value);
}

void Info(HWND dialog, const char* text) {
    MessageBoxA(dialog, text, kCaption, MB_OK | MB_ICONINFORMATION);
}

// Null pointers mean there is no pair to compare, so a warning can leave its second pair out.
// Equal limits of 7 and 7 count as the same, while 0 and 0 stay silent.
bool SameAndNotZero(const float* low, const float* high) {
    return low != nullptr && high != nullptr && *low == *high && *low != 0.0f;
}

// The controls a member adds to a template it shares, placed in the dialog's units.
void AddExtraControls(const RangeFamily::Member& member, HWND dialog) {
    for (const RangeFamily::ExtraControl& c : member.extras) {
        // A control whose id is already in the dialog is left alone, so nothing is created twice.
        if (GetDlgItem(dialog, c.id) != nullptr)
            continue;
        // MapDialogRect converts edges, not sizes, so the right and bottom edges go in and the
        // width and height are taken as differences afterwards.
        RECT r{c.x, c.y, c.x + c.cx, c.y + c.cy};
        MapDialogRect(dialog, &r);
        CreateWindowExA(0, c.className, c.text, c.style | WS_CHILD | WS_VISIBLE, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, dialog,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(c.id)), AppInstance,
                        nullptr);
    }
}

// Clearing the handle makes a second call harmless and tells the painters that there is nothing to
// draw.
void ReleasePreview() {
    if (PreviewBitmap != nullptr) {
        DeleteObject(PreviewBitmap);
        PreviewBitmap = nullptr;
    }
}

// The preview of the open graph window, when it is the kind of graph the member shows.
void RenderPreview(bool is3D) {
    // The old picture goes first, so a dialog opened without a matching graph cannot show one left
    // from earlier.
    ReleasePreview();
    HWND graph = GraphWindowSlot.open ? GraphWindowSlot.window : nullptr;
    if (graph == nullptr || !IsWindow(graph))
        return;
    // The window class tells the two kinds of graph apart. A 3D member with a 2D graph open calls
    // no hook, and neither does a hook that is not set.
    char name[64] = "";
    GetClassNameA(graph, name, sizeof name);
    if (is3D && std::strcmp(name, "gxGraphWindow") == 0 && RangePreviewHooks.render3D != nullptr)
        RangePreviewHooks.render3D(graph);
    else if (!is3D && std::strcmp(name, "gx2DGraphWindow") == 0 &&
             RangePreviewHooks.render2D != nullptr)
        RangePreviewHooks.render2D(graph);
}

void EnsureTemplates() {
    // The initialiser of a static local runs once, so the templates are registered on the first
    // opening only.
    static const bool registered = [] {
        for (const DialogTemplate* t : ChangeRangeTemplates())
            RegisterDialogTemplate(*t);
        return true;
    }();
    (void)registered;
}

} // namespace

// The rows follow the unit index: 0 is F, 1 is C, 2 is K. They are separate round figures, not
// exact conversions (150 C would be 302 F, not 300), so a change to one unit has to be carried to
// the others by hand.
RangeTemperatureLimits TemperatureLimitsOf(int unit, bool blend) {
    static constexpr RangeTemperatureLimits kProfile[3] = {
        {30.0f, 300.0f, 'F'}, {-2.0f, 150.0f, 'C'}, {270.0f, 428.0f, 'K'}};
    static constexpr RangeTemperatureLimits kBlend[3] = {
        {30.0f, 572.0f, 'F'}, {-2.0f, 300.0f, 'C'}, {270.0f, 578.0f, 'K'}};
    const int i = unit >= 0 && unit <= 2 ? unit : 1;
    return blend ? kBlend[i] : kProfile[i];
}

// Gives up to six significant digits and always a decimal point for finite values: 7 becomes "7.",
// 7.25 stays as it is, and 1000000 becomes "1.e+06", with the point placed before the exponent.
// Infinity and NaN come back unchanged.
std::string FormatRangeValue(float value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    if (!std::isfinite(value) || std::strchr(text, '.') != nullptr)
        return text;
    std::string s = text;
    const std::size_t e = s.find('e');
    // The point as one character: GCC 12 takes inserting the literal "." for an overlapping copy
    // (a false -Wrestrict, GCC bug 105651).
    s.insert(e == std::string::npos ? s.size() : e, 1, '.');
    return s;
}

// %4f sets a minimum width of four but keeps six decimals, so the Fahrenheit profile limits read
// "30.000000 to 300.000000 degrees F".
std::string TemperatureRefusalText(const RangeTemperatureLimits& limits) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "Temperature must be in the range of %4f to %4f degrees %c. Please re-enter a "
                  "valid value. Did you wish to re-enter (Y/N)?",
                  static_cast<double>(limits.low), static_cast<double>(limits.high), limits.letter);
    return text;
}

// Works in pixels. For a 400 by 300 client and an 800 by 600 picture in 2D, the full height is
// 300, the size becomes 322 by 241 and x is 39; in 3D it is 392 by 294 with x at 4. The client
// height affects only y. On false, place is left untouched.
bool PlaceRangePreview(int w, int h, int bw, int bh, bool is3D, RangePreviewPlace* place,
                       double top) {
    if (w < 1 || h < 1 || bw < 1 || bh < 1)
        return false;
    const double f = is3D ? 1.02 : 1.24;
    // The height at full width with the picture's aspect, then both sides reduced by f.
    const double fullHeight = std::trunc(static_cast<double>(w) * bh / bw);
    const int tw = static_cast<int>(w / f);
    const int th = static_cast<int>(fullHeight / f);
    // A very small client can truncate to nothing: a width of 1 divided by 1.02 gives 0.
    if (tw < 1 || th < 1)
        return false;
    place->width = tw;
    place->height = th;
    place->x = static_cast<int>((w - tw) * 0.5);
    place->y = static_cast<int>(h * top);
    return true;
}

namespace {

// The preview area: the dialog's DC cleared to white and a memory DC in its mapping mode; w and h
// are the client size.
struct PreviewCanvas {
    // Kept because ReleaseDC needs the window the DC was taken from.
    HWND dialog;
    HDC dc;
    HDC memory;
    int w;
    int h;
};

// Each call must be matched by ClosePreviewCanvas, which gives both DCs back.
PreviewCanvas OpenPreviewCanvas(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    HDC dc = GetDC(dialog);
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    HDC memory = CreateCompatibleDC(dc);
    SetBkColor(memory, RGB(255, 255, 255));
    SetMapMode(memory, GetMapMode(dc));
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return {dialog, dc, memory, client.right - client.left, client.bottom - client.top};
}

// Any bitmap selected into the memory DC must be swapped out before this. The constant 0 lets the
// painters return the call directly.
int ClosePreviewCanvas(const PreviewCanvas& c) {
    DeleteDC(c.memory);
    ReleaseDC(c.dialog, c.dc);
    return 0;
}

} // namespace

// Scales the picture into a temporary bitmap and copies it one to one. With no picture, or no room
// for one, the dialog is still cleared to white.
int PaintRangePreview(HWND dialog) {
    const PreviewCanvas canvas = OpenPreviewCanvas(dialog);
    HDC dc = canvas.dc, memory = canvas.memory;
    const int w = canvas.w, h = canvas.h;

    BITMAP info{};
    RangePreviewPlace place{};
    if (PreviewBitmap != nullptr && GetObjectA(PreviewBitmap, sizeof info, &info) != 0 &&
        PlaceRangePreview(w, h, info.bmWidth, info.bmHeight, PreviewKind == 1, &place)) {
        // The place is in device pixels but the blit takes logical units, so both corners are
        // converted through the DC's mapping mode.
        POINT corners[2] = {{place.x, place.y}, {place.x + place.width, place.y + place.height}};
        DPtoLP(dc, corners, 2);
        POINT source{0, 0};
        DPtoLP(memory, &source, 1);
        if (HBITMAP scaled = ScaleBitmap(PreviewBitmap, place.width, place.height)) {
            HGDIOBJ old = SelectObject(memory, scaled);
            BitBlt(dc, corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                   corners[1].y - corners[0].y, memory, source.x, source.y, SRCCOPY);
            // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
            SelectObject(memory, old);
            DeleteObject(scaled);
        }
    }
    return ClosePreviewCanvas(canvas);
}

// Lets StretchBlt scale straight from PreviewBitmap, with no temporary bitmap, and passes its own
// top margin: 0.012 of a 300 pixel client puts the picture at y = 3.
int PaintRangePreviewOld(HWND dialog) {
    const PreviewCanvas canvas = OpenPreviewCanvas(dialog);
    HDC dc = canvas.dc, memory = canvas.memory;
    const int w = canvas.w, h = canvas.h;

    BITMAP info{};
    RangePreviewPlace place{};
    if (PreviewBitmap != nullptr && GetObjectA(PreviewBitmap, sizeof info, &info) != 0 &&
        PlaceRangePreview(w, h, info.bmWidth, info.bmHeight, PreviewKind == 1, &place, 0.012)) {
        POINT corners[2] = {{place.x, place.y}, {place.x + place.width, place.y + place.height}};
        DPtoLP(dc, corners, 2);
        POINT source[2] = {{0, 0}, {info.bmWidth, info.bmHeight}};
        DPtoLP(memory, source, 2);
        HGDIOBJ old = SelectObject(memory, PreviewBitmap);
        StretchBlt(dc, corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                   corners[1].y - corners[0].y, memory, source[0].x, source[0].y,
                   source[1].x - source[0].x, source[1].y - source[0].y, SRCCOPY);
        // Deselects PreviewBitmap so that ReleasePreview can delete it later.
        SelectObject(memory, old);
    }
    return ClosePreviewCanvas(canvas);
}

namespace RangeFamily {

// The snapshot comes before anything the user can answer or edit. A warning appears once even when
// both of its pairs match.
void Fill(const Member& member, HWND dialog) {
    TakeSnapshot();
    const int unit = UnitIndex();
    const RangeTemperatureLimits limits = TemperatureLimitsOf(unit, member.blendLimits);
    for (const SameWarning& w : member.warnings)
        if (SameAndNotZero(w.low, w.high) || SameAndNotZero(w.low2, w.high2))
            Info(dialog, w.text);
    for (const FillBox& box : member.fill) {
        const float v = *box.value;
        // A value that fails its test is only replaced on screen; the variable changes when OK
        // stores the box. The temporary string from FormatRangeValue lives until the call ends, so
        // its pointer stays valid.
        SetDlgItemTextA(dialog, box.id,
                        Shown(box.test, v, limits) ? FormatRangeValue(v).c_str()
                                                   : box.defaults[unit]);
    }
    if (member.unitCaption) {
        static constexpr const char* kUnitCaptions[3] = {"Deg F", "Deg C", "Deg K"};
        SetDlgItemTextA(dialog, RangeId::UnitCaption, kUnitCaptions[unit]);
    }
}

// Returns the id of the box to re-enter, with nothing stored; 0 when every box read was stored; or
// -1 when the user let at least one keep its old value.
int Read(const Member& member, HWND dialog) {
    // Sizes both arrays and caps the loop, so a member with more boxes to read needs a larger
    // value here.
    constexpr std::size_t kMaxBoxes = 8;
    const RangeTemperatureLimits limits = TemperatureLimitsOf(UnitIndex(), member.blendLimits);
    float values[kMaxBoxes] = {};
    bool taken[kMaxBoxes] = {};
    bool kept = false;
    const std::size_t count = std::min(member.read.size(), kMaxBoxes);
    // Every box is checked before anything is stored.
    for (std::size_t i = 0; i < count; ++i) {
        const ReadBox& box = member.read[i];
        float v = 0.0f;
        if (ReadBoxNumber(dialog, box.id, &v) && Taken(box.test, v, limits)) {
            values[i] = v;
            taken[i] = true;
            continue;
        }
        const std::string text = Refusal(box.test, limits);
        // Yes returns to the box at once; No gives up this entry and goes on to the next box.
        if (MessageBoxA(dialog, text.c_str(), kCaption, MB_YESNO | MB_ICONSTOP) == IDYES)
            return box.id;
        kept = true; // the field keeps its value
    }
    // Gives the value a setting would have after storing: the typed number, or the current one if
    // the entry was refused. If low keeps 4 and high is typed as 4, the pair counts as equal. An
    // id not in the read table gives 0, so pairs must name boxes that are read.
    auto valueOf = [&](int id) {
        for (std::size_t i = 0; i < count; ++i)
            if (member.read[i].id == id)
                return taken[i] ? values[i] : *member.read[i].value;
        return 0.0f;
    };
    for (const RefusedPair& pair : member.pairs) {
        if (valueOf(pair.lowId) == valueOf(pair.highId)) {
            Info(dialog, pair.text);
            return pair.lowId;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (taken[i])
            *member.read[i].value = values[i];
    // Runs after the last store, so it sees the complete new set, and also when some boxes kept
    // their old values.
    if (member.afterStore != nullptr)
        member.afterStore();
    return kept ? -1 : 0;
}

INT_PTR Procedure(const Member& member, HWND dialog, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_INITDIALOG:
        AddExtraControls(member, dialog);
        RenderPreview(member.preview3D);
        Fill(member, dialog);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint validate the update region. The drawing itself uses a DC from
        // GetDC, so it covers the client area rather than just the invalid part.
        BeginPaint(dialog, &ps);
        PaintRangePreview(dialog);
        EndPaint(dialog, &ps);
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // Only a positive result keeps the dialog open; both 0 and -1 go on to close it.
            if (const int reEnter = Read(member, dialog); reEnter > 0) {
                SetFocus(GetDlgItem(dialog, reEnter));
                return TRUE;
            }
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            // Nothing is stored, but the result is 1 as for OK, so the caller cannot tell the two
            // apart by it.
            EndDialog(dialog, 1);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DESTROY:
        // The dialog kept the picture for every paint; it goes with the dialog.
        ReleasePreview();
        return FALSE;
    default:
        return FALSE;
    }
}

// Blocks until the dialog ends. The member supplies only the template number here and is not
// passed to the dialog, so the given procedure must itself hand the same member to Procedure.
INT_PTR Open(const Member& member, HWND owner, DLGPROC procedure) {
    EnsureTemplates();
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(member.templateNumber), owner, procedure,
                           0);
}

} // namespace RangeFamily
