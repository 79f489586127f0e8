// Show3DGraph, Open3DGraphWindow, Render3DGraphBitmap and GraphWndProc.
#include "graphs/graph_3d_window.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_2d_tables.h"
#include "graphs/graph_2d_window.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "graphs/graph_output.h"
#include "graphs/graph_window_common.h"
#include "graphs/grid_data_export.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "resources/graph_3d_menu.h"
#include "resources/resource_ids.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/range_dialogs.h"
#include "scenarios/water_grid.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/working_backup.h"
#include "ui/formatters.h"
#include "ui/menu_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

int Graph3DSnapshot = 0; // AnyProductSelected at creation
// Holds AnyProductSelected as it was just before the last general product choice, not a dosage
// amount. ChooseAnyProduct writes it and ChooseProductSlot reads it to notice that a slot has been
// left empty.
int DosageAtLastProductChoice = 0;
std::string LastClickCaption;

// Must stay below the three variables it is given: objects at namespace scope in one source file
// are initialised in order of definition, so LastClickCaption is constructed before it is handed
// over here.
const StartValues kStartValues(RecordGroup::Program, Graph3DSnapshot, DosageAtLastProductChoice,
                               LastClickCaption);

constexpr const char* kNoMetallurgyOne =
    "I'm sorry - No Metallurgy One is selected.  No Corrosion Rate profile can be displayed.";
constexpr const char* kNoMetallurgyTwo =
    "I'm sorry - No Metallurgy Two is selected.  No Corrosion Rate profile can be displayed.";

void PaintFor(HDC dc, HWND window) {
    Paint3DGraph(dc, window);
}
constexpr GraphOutput kOutput{PaintFor, true};

// Number of graphs the Page Up and Page Down keys cycle through. A count of zero or less becomes
// 1, which turns paging off, and anything above 4 becomes 4.
int ChoiceCount() {
    return std::clamp<int>(GraphChoice.Count, 1, 4);
}

// Paints at once instead of waiting for WM_PAINT, so the cell outlines, values and axis values
// match the current settings when this returns. It does not set ColorOutputFlags.Current; a caller
// that changes the display colours has to do that first.
void PaintNow(HWND window) {
    RenderTarget = RenderTargetKind::Screen;
    HDC dc = GetDC(window);
    Paint3DGraph(dc, window);
    ReleaseDC(window, dc);
}

// Each caption names what the command will do next and gives the present state in parentheses, so
// it has to be set again after every toggle. The item numbers are the command numbers that Command
// handles.
void SetPropertyCaptions(HWND window) {
    SetGraphMenuText(window, 433,
                     ShowLabels == 1 ? " &HIDE LABELS\t(Currently Displayed)"
                                     : " &DISPLAY LABELS\t(Currently Hidden)");
    SetTreatedCaption(window);
    SetGraphMenuText(window, 435,
                     UnitSettings.graph3DStyle == 2 ? " &BAR GRAPH\t(Currently 3D Contour)"
                                                    : " &CONTOUR GRAPH\t(Currently 3D Bar)");
    SetGraphMenuText(window, 437,
                     WhiteBackground == 1 ? " BLAC&K BACKGROUND \t(Currently White)"
                                          : " &WHITE BACKGROUND \t(Currently Black)");
}

// The same pattern for the three colour flags, where 1 means colour and any other value gray
// scale. Each output has its own flag, so changing one leaves the others as they are.
void SetColourCaptions(HWND window) {
    const ColorOutputFlagsRecord& f = ColorOutputFlags;
    SetGraphMenuText(window, 455,
                     f.Export == 1 ? " EXPORT &GRAY SCALE IMAGES\t(Currently Color)"
                                   : " EXPORT COLOR &IMAGES\t(Currently Gray Scale)");
    SetGraphMenuText(window, 456,
                     f.Print == 1 ? " PRINT G&RAY SCALE\t(Currently Color)"
                                  : " PRINT C&OLOR\t(Currently Gray Scale)");
    SetGraphMenuText(window, 457,
                     f.Display == 1 ? " DI&SPLAY GRAY SCALE\t(Currently Color)"
                                    : " DI&SPLAY COLOR\t(Currently Gray Scale)");
}

// The percent axis depends on the grid: it is axis 1 for blend kind 1 and axis 2 for blend kind 2.
// The water grid is given kind -1, so it gets the pH and temperature captions. GridReadout picks
// its wording by the same rule.
void SetReverseCaptions(HWND window) {
    const int kind = GridFamily == 0 ? -1 : BlendGridKind;
    SetGraphMenuText(window, 450, kind == 1 ? " Reverse % Axis" : " Reverse pH Axis");
    SetGraphMenuText(window, 451, kind == 2 ? " Reverse % Axis" : " Reverse Temperature Axis");
}

void FocusChecks(HWND window) {
    // Graphs 94 and 93 need metal one and two, graphs 89 and 88 need product one and two.
    // GraphSlots[0] holds a single number, so at most one of the four texts is set.
    const char* texts[4] = {nullptr, nullptr, nullptr, nullptr};
    if (!SlotFlags.metalOne && GraphSlots[0] == 94)
        texts[0] = kNoMetallurgyOne;
    if (!SlotFlags.metalTwo && GraphSlots[0] == 93)
        texts[1] = kNoMetallurgyTwo;
    if (!SlotFlags.productOne && GraphSlots[0] == 89)
        texts[2] = kNoProductText;
    if (!SlotFlags.productTwo && GraphSlots[0] == 88)
        texts[3] = kNoProductText;
    for (const char* text : texts) {
        if (text == nullptr)
            continue;
        WarnGraph(nullptr, text);
        ResetGraphChoice();
        InvalidateRect(window, nullptr, TRUE);
    }
}

void ExportData(HWND window) {
    RenderTarget = RenderTargetKind::Screen;
    // The paint comes first because it fills the axis values, cell values and texts that are
    // handed to the export below; without it they would still describe whatever was painted
    // before.
    PaintNow(window);
    InvalidateRect(window, nullptr, TRUE);
    // The file holds the values as the cells do, unscaled: its unit label is the caption without
    // the axis's power of ten.
    const GridDataInput input{GridAxis1Values, GridAxis2Values, CellValues,   ValueUnitLabel,
                              ProfileTitle,    ProfileSubtitle, ReverseAxis1, ReverseAxis2};
    ExportGridData(window, input);
}

void ChooseGraphsCommand(HWND window) {
    ChooseGraphs(window);
    // The count is limited to 0..4 and the slots beyond it are set to -1. With a count of 3, slots
    // 0 to 2 take the chosen kinds and slot 3 becomes -1.
    const int count = GraphChoice.Count < 0 ? 0 : std::min<int>(GraphChoice.Count, 4);
    for (int i = 0; i < 4; ++i)
        GraphSlots[i] = i < count ? GraphChoice.Kinds[i] : static_cast<std::int16_t>(-1);
    // Four chosen graphs open on the third one, any other count on the first. WM_CREATE applies
    // the same rule, so keep the two in step.
    Graph3DIndex = static_cast<std::int16_t>(count == 4 ? 2 : 0);
    if (GridDirty || MetalGridDirty) {
        if (GridFamily == 0)
            CalcWaterGrid(0, window);
        GridDirty = MetalGridDirty = 0;
        RefreshMenuState();
    }
    // The chooser and the calculation have run since the handle was last used, so it is checked
    // again before anything is closed or repainted through it.
    if (!IsWindow(window))
        return;
    if (const char* text = MissingChoiceText(); text != nullptr) {
        CloseForMissingChoice(window, window, text);
        return;
    }
    InvalidateAndUpdate(window);
}

// Lets the user choose the product for slot one or two, recomputes the shown grid if needed, then
// either closes the window because its graph has lost its product or repaints it.
void ChooseProductSlot(HWND window, bool one) {
    std::int16_t& target = one ? ProductOneTarget : ProductTwoTarget;
    // The target flag is raised just for the length of the dialog call. Left at 1, it would still
    // mark this slot when a later choice is meant for no particular slot.
    target = 1;
    const int changed = ChooseProduct(window);
    target = 0;
    const bool selected = one ? SlotFlags.productOne : SlotFlags.productTwo;
    // Recomputes when the dialog reports a change, and also when the slot is empty now although a
    // product was selected before the last general choice.
    if (changed || (!selected && DosageAtLastProductChoice))
        RecomputeShownGrid(window);
    if (!IsWindow(window))
        return;
    if ((GraphSlots[0] == 89 && !SlotFlags.productOne) ||
        (GraphSlots[0] == 88 && !SlotFlags.productTwo)) {
        CloseForMissingChoice(window, window, kNoProductText);
        return;
    }
    PaintNow(window);
}

void ChooseAnyProduct(HWND window) {
    // Taken before the dialog opens, because the choice itself can change AnyProductSelected.
    DosageAtLastProductChoice = AnyProductSelected;
    ChooseProduct(window);
    // A grid computed with a product is out of date once none is selected, hence the second
    // condition. If the window was created without a product and none is chosen now, the grid is
    // kept.
    if (ProductSelected || (AnyProductSelected == 0 && Graph3DSnapshot != 0)) {
        RecomputeShownGrid(window);
        GridDirty = 0;
    }
    if (!IsWindow(window))
        return;
    if (AnyProductSelected == 0 && GraphSlots[0] == 89) {
        CloseForMissingChoice(window, window, kNoProductText);
        return;
    }
    PaintNow(window);
}

void ChooseMetalCommand(HWND window, int id) {
    // The general metal command has no slot, so its target stays null and neither flag is raised
    // around the dialog.
    std::int16_t* target = id == PageCommand::CmdNewMetalOne   ? &MetalOneTarget
                           : id == PageCommand::CmdNewMetalTwo ? &MetalTwoTarget
                                                               : nullptr;
    if (target != nullptr)
        *target = 1;
    ChooseMetal(window);
    if (target != nullptr)
        *target = 0;
    // Each command looks at its own selection: the general one at whether any metal is selected,
    // the others at their slot. The result decides both the recalculation and whether the window
    // has to close.
    const bool selected = id == PageCommand::CmdPickMetal     ? AnyMetalSelected != 0
                          : id == PageCommand::CmdNewMetalOne ? SlotFlags.metalOne != 0
                                                              : SlotFlags.metalTwo != 0;
    if (MetalGridDirty || !selected) {
        if (GridFamily == 0)
            CalcWaterGrid(0, window);
        MetalGridDirty = 0;
        RefreshMenuState();
    }
    if (!IsWindow(window))
        return;
    // Graph 93 depends on metal two; for the other two commands the graph that cannot be shown
    // without a metal is 94.
    if (!selected && GraphSlots[0] == (id == PageCommand::CmdNewMetalTwo ? 93 : 94)) {
        CloseForMissingChoice(window, window, kNoMetallurgyText);
        return;
    }
    InvalidateAndUpdate(window);
}

// The water of grid cell (i, j) and its six result slots through the analysis clipboard.
void CopyCell(HWND window, int i, int j) {
    const std::string readout = GridReadout(i, j);
    const std::string text = "YOU COPIED THE WATER ANALYSIS " + readout;
    MessageBoxA(window, text.c_str(), "WATER ANALYSIS COPIED", MB_OK | MB_ICONINFORMATION);
    // Cells are stored row by row, seven to a row: i = 2, j = 3 gives cell 17. Both are grid
    // indexes, not drawn ones, and must lie in 0..6.
    const int cell = i * 7 + j;
    // Overwrites the working analysis with the water of the cell. Click therefore saves it before
    // this call and restores it afterwards.
    CopyAnalysisValues(WorkingAnalysis.values, GridCellWaters[cell].values);
    // Water grid results have their own store. Blend results are kept in two sets: kind 1 reads
    // set 1, every other kind reads set 0.
    const ResultVector& results = GridFamily == 0
                                      ? SingleWaterGrid.results[cell]
                                      : BlendGridResults[BlendGridKind == 1 ? 1 : 0][cell];
    for (int s : {27, 28, 29, 30, 68, 69})
        EngineResults[s] = results[s];
    SetWorkingComments("WATER ANALYSIS " + readout);
    if (GraphCopyAnalysis != nullptr)
        GraphCopyAnalysis();
}

bool Click(HWND window, LPARAM lParam, bool right) {
    RECT client{};
    GetClientRect(window, &client);
    // Mouse coordinates are signed 16-bit values packed into lParam. Without the cast to short, a
    // position left of or above the client area would turn into a large positive number.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    int r = 0, c = 0;
    if (right)
        SaveWorkingAnalysis();
    const bool hit = Hit3DCell(x, y, std::abs(client.right - client.left),
                               std::abs(client.bottom - client.top), &r, &c);
    if (!hit)
        return false;
    // Converts the drawn row and column to grid indexes. Without reversal the axes are drawn from
    // the far end, so drawn row 2 is grid index 4; with ReverseAxis1 set it stays 2. CellValues is
    // indexed by the drawn position, GridReadout and CopyCell by the grid position.
    const int i = ReverseAxis1 ? r : 6 - r;
    const int j = ReverseAxis2 ? c : 6 - c;
    if (right) {
        CopyCell(window, i, j);
        RestoreWorkingAnalysis();
        return true;
    }
    char value[32] = "";
    FormatValueTrimmed(CellValues[r][c], 5, value);
    LastClickCaption = std::string("YOU CLICKED ON THE VALUE ") + value;
    const std::string text = LastClickCaption + GridReadout(i, j);
    MessageBoxA(window, text.c_str(), LastClickCaption.c_str(), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Change Range by the grid shown, its grid computed again for the new range, then painted at once
// (the painter takes the axis values from the ranges).
void ChangeRange(HWND window) {
    if (GridFamily == 0) {
        ShowRangeTempPhDlg(window);
        // Cleared before the calculation so that the grid made for the old range no longer counts
        // as computed.
        ComputedFlags.waterGrid = 0;
        CalcWaterGrid(0, window);
    } else {
        // An unknown blend kind is treated as kind 0, which also keeps the index into blendGrid
        // within bounds.
        const int kind = BlendGridKind < 0 || BlendGridKind > 2 ? 0 : BlendGridKind;
        if (kind == 0) {
            ComputedFlags.blendGrid[0] = 0;
            ShowRangeTempPhAtPercentDlg(window);
        } else {
            if (kind == 1)
                ShowRangeTempPercentDlg(window);
            else
                ShowRangePhPercentDlg(window);
            ComputedFlags.blendGrid[kind] = 0;
        }
        // The hook is optional. It takes the driver's own numbering, not BlendGridKind, hence the
        // conversion.
        if (SelectionHooks.calcBlendGrid != nullptr)
            SelectionHooks.calcBlendGrid(BlendGridDriverKind(), window);
    }
    GridDirty = 0;
    PaintNow(window);
    RepaintPagesOfRecomputedTables();
}

constexpr GraphChoiceCommands kChoices{ChooseGraphsCommand, ChooseProductSlot, ChooseAnyProduct,
                                       ChangeRange};

// Offers the command to the shared output commands, then to the shared choice commands, then to
// this window's own. False tells the caller that nobody handled it.
bool Command(HWND window, int id) {
    if (GraphWindowOutputCommand(window, id, kOutput) || GraphChoiceCommand(window, id, kChoices))
        return true;
    switch (id) {
    case 440:
        ExportData(window);
        return true;
    case 433:
        ShowLabels = ShowLabels == 1 ? 0 : 1;
        SetPropertyCaptions(window);
        InvalidateRect(window, nullptr, TRUE);
        return true;
    case 434:
        TreatedColorCoding = TreatedColorCoding == 1 ? 0 : 1;
        SetPropertyCaptions(window);
        InvalidateRect(window, nullptr, TRUE);
        return true;
    case 435:
        // Style 2 is the contour surface and anything else counts as bars, so 0 and 1 both switch
        // to 2, and 2 goes back to 0.
        UnitSettings.graph3DStyle = UnitSettings.graph3DStyle == 2 ? 0 : 2;
        SetPropertyCaptions(window);
        InvalidateRect(window, nullptr, TRUE);
        return true;
    case 437:
        WhiteBackground = WhiteBackground == 1 ? 0 : 1;
        SetPropertyCaptions(window);
        InvalidateRect(window, nullptr, TRUE);
        return true;
    case 450:
    case 451:
    case 452:
        // Command 450 flips axis 1, 451 flips axis 2, and 452 passes both tests and flips both.
        if (id != 451)
            ReverseAxis1 = ReverseAxis1 ? 0 : 1;
        if (id != 450)
            ReverseAxis2 = ReverseAxis2 ? 0 : 1;
        SetReverseCaptions(window);
        // Painted at once because Click combines the reverse flags with the outlines of the last
        // paint. Until the graph is redrawn, a click would be read with the new flags against the
        // old picture.
        PaintNow(window);
        return true;
    case 455:
        ColorOutputFlags.Export = ColorOutputFlags.Export == 1 ? 0 : 1;
        SetColourCaptions(window);
        InvalidateRect(window, nullptr, TRUE);
        return true;
    case 456:
        ColorOutputFlags.Print = ColorOutputFlags.Print == 1 ? 0 : 1;
        SetColourCaptions(window);
        InvalidateRect(window, nullptr, TRUE);
        return true;
    case 457:
        ColorOutputFlags.Display = ColorOutputFlags.Display == 1 ? 0 : 1;
        // PaintNow does not copy the display flag to Current as WM_PAINT does, so without this
        // line the immediate paint would use the old colour setting.
        ColorOutputFlags.Current = ColorOutputFlags.Display;
        SetColourCaptions(window);
        PaintNow(window);
        InvalidateRect(window, nullptr, TRUE);
        return true;
    case PageCommand::CmdPickMetal:
    case PageCommand::CmdNewMetalOne:
    case PageCommand::CmdNewMetalTwo:
        ChooseMetalCommand(window, id);
        return true;
    default:
        return false;
    }
}

// Translates an Alt key into a command number, 0 meaning none. B and C share the toggle 435, so
// each answers only while the other style is shown: Alt+B during contours does switch to bars, but
// during bars it does nothing.
int SysKeyCommand(WPARAM key) {
    switch (std::toupper(static_cast<int>(key))) {
    case 'B':
        return UnitSettings.graph3DStyle == 2 ? 435 : 0;
    case 'C':
        return UnitSettings.graph3DStyle == 0 || UnitSettings.graph3DStyle == 1 ? 435 : 0;
    case 'F':
        return 439;
    case 'G':
        return 401;
    case 'L':
        return 433;
    case 'P':
        return 220;
    case 'T':
        return 434;
    case 'X':
        return 450;
    case 'Y':
        return 451;
    case 'Z':
        return 452;
    default:
        return 0;
    }
}

// The window's own commands and Alt keys (their characters do not go on to choose the menu bar
// item of the same mnemonic). N and M are no keys of the window's own: they open "&NEW TREATMENT"
// and "NEW &METALLURGY", whose O and T then choose slot one or two; as the window's keys they
// opened the choice of slot one at once, and slot two was out of the keyboard's reach.
constexpr GraphWindowKeys kKeys{Command, SysKeyCommand, "BCFGLPTXYZ"};

} // namespace

// Converts BlendGridKind to the number the blend calculation hook expects: 1 becomes 3, 2 becomes
// 4, and everything else 0. ComputedFlags.blendGrid is still indexed by the kind itself.
int BlendGridDriverKind() {
    return BlendGridKind == 1 ? 3 : BlendGridKind == 2 ? 4 : 0;
}

// Marks just the shown grid as not computed and calculates it again. It does not paint, so the
// caller has to redraw. Without a blend hook the flag stays cleared and nothing is calculated.
void RecomputeShownGrid(HWND window) {
    if (GridFamily == 0) {
        ComputedFlags.waterGrid = 0;
        CalcWaterGrid(0, window);
        return;
    }
    const int kind = BlendGridKind < 0 || BlendGridKind > 2 ? 0 : BlendGridKind;
    ComputedFlags.blendGrid[kind] = 0;
    if (SelectionHooks.calcBlendGrid != nullptr)
        SelectionHooks.calcBlendGrid(BlendGridDriverKind(), window);
}

// Describes a grid position in words, using the axis values of the last paint. The text starts
// with a space because callers append it to a sentence: for blend kind 2, values 7.5 and 40 give "
// at pH 7.50 and 40 %.". Indexes outside 0..6 are moved to the nearest end.
std::string GridReadout(int i, int j) {
    i = std::clamp(i, 0, 6);
    j = std::clamp(j, 0, 6);
    const double a1 = GridAxis1Values[i];
    const double a2 = GridAxis2Values[j];
    std::string unit = TemperatureAxisSuffix();
    if (!unit.empty())
        unit += '.';
    char text[128];
    const int kind = GridFamily == 0 ? -1 : BlendGridKind;
    if (kind == 2)
        std::snprintf(text, sizeof text, " at pH %-.2f and %-.0f %%.", a1, a2);
    else if (kind == 1)
        std::snprintf(text, sizeof text, " at %-.0f %% and %-.0f%s", a1, a2, unit.c_str());
    else
        std::snprintf(text, sizeof text, " at pH %-.2f and %-.0f%s", a1, a2, unit.c_str());
    return text;
}

// Finds the drawn cell under a client position by testing the outlines left by the last paint.
// Just the top face or patch counts, so the side of a bar is no hit of its own. On a miss, row and
// column are left untouched.
bool Hit3DCell(int x, int y, int w, int h, int* row, int* column) {
    if (w <= 0 || h <= 0)
        return false;
    // Scales the pixel position to 640 x 480 and moves the origin to the centre. In an 800 x 600
    // client area, the point (400, 150) becomes (0, -120).
    const int lx = static_cast<int>(x / static_cast<double>(w) * 640.0) - 320;
    const int ly = static_cast<int>(y / static_cast<double>(h) * 480.0) - 240;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            POINT p[5];
            for (int m = 0; m < 5; ++m)
                p[m] = POINT{CellOutlineX[r][c][m], CellOutlineY[r][c][m]};
            // The first match in row and column order wins if outlines overlap.
            if (PointInPolygonWinding(p, 5, lx, ly)) {
                *row = r;
                *column = c;
                return true;
            }
        }
    }
    return false;
}

void Show3DGraph() {
    Open3DGraphWindow();
}

int Open3DGraphWindow() {
    // The texts are cleared only when no graph window is open; an open one keeps the captions of
    // its last paint.
    if (!GraphWindowSlot.open) {
        ClearGraphCaptions();
        ValueAxisLabel[0] = ValueUnitLabel[0] = ProfileTitle[0] = ProfileSubtitle[0] = '\0';
    }
    if (HWND window = ShowGraphWindow(kString3DGraphClass, RegisterGraph3DMenu); window != nullptr)
        SetOpeningColourCaptions(window);
    return 0;
}

// Paints the graph on the window's own device context and copies the pixels into PreviewBitmap, so
// the picture has the size of the client area. The bitmap stays in the global until the next call
// replaces it.
int Render3DGraphBitmap(HWND window) {
    PreviewKind = 1;
    RenderTarget = RenderTargetKind::Bitmap;
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    HDC dc = GetDC(window);
    Paint3DGraph(dc, window);
    // The paint works in the centred logical space, so mapping and origins go back to plain pixels
    // before the copy, which is given its size in pixels.
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    // The previous bitmap is deleted before the pointer is overwritten; otherwise each call would
    // leak a GDI object.
    if (PreviewBitmap != nullptr) {
        DeleteObject(PreviewBitmap);
        PreviewBitmap = nullptr;
    }
    // A client area without width or height still asks for a bitmap of at least 1 x 1.
    PreviewBitmap = CreateCompatibleBitmap(dc, std::max(w, 1), std::max(h, 1));
    CopyToPreviewBitmap(dc, PreviewBitmap, w, h);
    ReleaseDC(window, dc);
    // Later paints have to go to the screen again, so the target is not left at Bitmap.
    RenderTarget = RenderTargetKind::Screen;
    return 0;
}

LRESULT CALLBACK GraphWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        Graph3DSnapshot = AnyProductSelected;
        Graph3DIndex = static_cast<std::int16_t>(GraphChoice.Count == 4 ? 2 : 0);
        break;
    case WM_SETFOCUS:
        FocusChecks(window);
        SetPropertyCaptions(window);
        break;
    case WM_PAINT: {
        SetColourCaptions(window);
        SetPropertyCaptions(window);
        // Other outputs change the render target and the current colour setting, so both are set
        // back to the screen's values before each paint.
        RenderTarget = RenderTargetKind::Screen;
        ColorOutputFlags.Current = ColorOutputFlags.Display;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        Paint3DGraph(dc, window);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_KEYDOWN: {
        const int count = ChoiceCount();
        if (wParam == VK_ESCAPE) {
            SendMessageA(window, WM_COMMAND, 227, 0);
            return 0;
        }
        // Paging wraps round at both ends: with three graphs, Page Up from index 0 goes to 2 and
        // Page Down from 2 goes to 0.
        if (wParam == VK_PRIOR && count != 1) {
            Graph3DIndex =
                static_cast<std::int16_t>(Graph3DIndex - 1 < 0 ? count - 1 : Graph3DIndex - 1);
            InvalidateRect(window, nullptr, TRUE);
        } else if (wParam == VK_NEXT && count != 1) {
            Graph3DIndex =
                static_cast<std::int16_t>(Graph3DIndex + 1 > count - 1 ? 0 : Graph3DIndex + 1);
            InvalidateRect(window, nullptr, TRUE);
        } else if (wParam == VK_F7) {
            // Sent as the menu command, so F7 switches the background and updates the caption
            // exactly as the menu item does.
            SendMessageA(window, WM_COMMAND, 437, 0);
        }
        break;
    }
    case WM_LBUTTONDOWN:
        if (Click(window, lParam, false))
            return 1;
        break;
    case WM_RBUTTONDOWN:
        if (Click(window, lParam, true))
            return 1;
        break;
    default: {
        // WM_COMMAND and the Alt keys have no case of their own here; they reach Command and
        // SysKeyCommand through kKeys. Messages the shared handler declines go to DefWindowProcA.
        LRESULT result = 0;
        if (GraphWindowSharedMessage(window, message, wParam, kKeys, &result))
            return result;
        break;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Leaves the grid marked as out of date without computing it; ChooseGraphsCommand acts on the mark
// later.
void Mark3DGraphProductChosen() {
    OrientationDone = 0;
    GridDirty = 1;
}

// The counterpart for metals. ChooseMetalCommand and ChooseGraphsCommand both test this mark and
// clear it.
void Mark3DGraphMetalChosen() {
    OrientationDone = 0;
    MetalGridDirty = 1;
}

HWND Open3DGraph() {
    return OpenGraphOfClass("gxGraphWindow");
}
