// The blend graph commands of the main window: 264, 357, 361 and 362.
#include "shell/blend_graph_commands.h"

#include "engine/analysis.h"
#include "graphs/graph_2d_window.h"
#include "graphs/graph_3d_window.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/user.h"
#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/mix_boxes.h"
#include "state/graph_settings.h"
#include "state/profile_records.h"
#include "ui/menu_state.h"

#include <cstdint>

namespace {

constexpr const char* kBothWatersNeeded =
    "You must input a Water One and a Water Two analysis before performing calculations!";

void Repaint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

void Maximise(HWND window) {
    ShowWindow(window, SW_SHOWMAXIMIZED);
    Repaint(window);
}

// Both waters entered; otherwise the warning and a repaint.
bool BothWatersEntered(HWND window) {
    if (EnteredWater(WaterSlot::WaterOne) && EnteredWater(WaterSlot::WaterTwo))
        return true;
    MessageBoxA(window, kBothWatersNeeded, "WARNING", MB_OK | MB_ICONINFORMATION);
    Repaint(window);
    return false;
}

// family: GridFamily; kind: BlendGridKind; request: the CalcBlendGrid request of that kind.
void RunBlendGridCommand(HWND window, int family, int kind, std::int16_t request) {
    GridFamily = family;
    BlendGridKind = kind;
    if (!BothWatersEntered(window))
        return;
    if (GraphSlots[0] < 0) {
        MessageBoxA(window,
                    "I'm sorry, No parameter has been selected for graphing. Please select a "
                    "parameter!",
                    "WARNING", MB_OK);
        ChooseGraphs(window);
    }
    // The grid's box is said once, over the graph.
    {
        const MixBoxHold hold;
        CalcBlendGrid(request, window);
        // A run stopped at a warning or without a graph leaves no grid of this kind to show.
        if (ComputedFlags.blendGrid[kind] == 1)
            Show3DGraph();
    }
    if (HWND graph = Open3DGraph(); graph != nullptr && ComputedFlags.blendGrid[kind] == 1)
        SayMixBox(graph, BlendGridBoxOf(kind));
    RefreshMenuState();
    Maximise(window);
}

// The CalcBlendGrid request of the blend grid last requested, -1 for none.
int LastRequestedBlendGrid() {
    if (GridFamily == 1 && BlendGridKind == 0)
        return 0;
    if (GridFamily == 1 && BlendGridKind == 1)
        return 3;
    if (GridFamily == 2 && BlendGridKind == 2)
        return 4;
    return -1;
}

// The blend, then its 2D graph; false when there is no blend to graph.
bool ComputeAndShowBlendGraph(HWND window) {
    CalcBlend(window);
    RefreshMenuState();
    if (ComputedFlags.blendTable != 1) {
        MessageBoxA(window,
                    "You must Mix the waters before graphing!  Please run the Mix module first.",
                    "WARNING", MB_OK);
        Repaint(window);
        return false;
    }
    // The graph's percent axis is the blend's own seven points (BlendPointPercents).
    if (GraphSlots[0] < 0) {
        ChooseGraphs(window);
        if (GraphSlots[0] < 0)
            ChooseGraphs(window);
    }
    Show2DBlendGraph();
    return true;
}

} // namespace

bool BlendGridLastRequestedComputed() {
    return LastRequestedBlendGrid() >= 0 && ComputedFlags.blendGrid[BlendGridKind] == 1 &&
           EnteredWater(WaterSlot::WaterOne) && EnteredWater(WaterSlot::WaterTwo);
}

void RecomputeBlendGridLastRequested(HWND window) {
    const int request = LastRequestedBlendGrid();
    if (request < 0)
        return;
    ComputedFlags.blendGrid[BlendGridKind] = 0;
    CalcBlendGrid(static_cast<std::int16_t>(request), window);
}

void RunBlend2DGraph(HWND window) {
    ProfileKind = 3;
    if (!BothWatersEntered(window))
        return;
    // The blend's box is said once, over the graph.
    {
        const MixBoxHold hold;
        if (!ComputeAndShowBlendGraph(window))
            return;
    }
    if (HWND graph = Open2DGraph(); graph != nullptr && ProfileKind == 3)
        SayMixBox(graph, MixBoxOf::Blend);
    Maximise(window);
}

void RunBlend3DTemperaturePh(HWND window) {
    RunBlendGridCommand(window, 1, 0, 0);
}

void RunBlend3DTemperaturePercent(HWND window) {
    RunBlendGridCommand(window, 1, 1, 3);
}

void RunBlend3DPhPercent(HWND window) {
    RunBlendGridCommand(window, 2, 2, 4);
}
