// The MODELS menu and the toolbar's PRODUCT and METAL: the product and metallurgy choices.
#include "shell/menu_commands.h"

#include "engine/analysis.h"
#include "products/product_selection.h"
#include "scenarios/water_grid.h"
#include "shell/blend_graph_commands.h"
#include "state/graph_settings.h"
#include "state/profile_records.h"
#include "state/selection_flags.h"
#include "state/selection_records.h"
#include "ui/menu_state.h"

// Toolbar PRODUCT and METAL: a choice that fills no slot (the working record only).
void RunProduct(HWND window) {
    ChooseProduct(window);
    RefreshMenuState();
    RepaintMainWindow(window);
}

void RunMetal(HWND window) {
    ChooseMetal(window);
    RefreshMenuState();
    RepaintMainWindow(window);
}

namespace {

// MODELS, Select Product One / Two: the choice for that slot.
// A product loaded into a slot computes the 3D grid last requested again when that grid has
// been computed: the single-water grid or a blend grid.
void RunProductSlot(std::int16_t& target, const int& changed, HWND window) {
    const bool gridComputed = ComputedFlags.waterGrid == 1;
    const bool blendGridComputed = BlendGridLastRequestedComputed();
    target = 1;
    ChooseProduct(window);
    target = 0;
    if (changed == 1 && gridComputed && GridFamily == 0 && BlendGridKind == -1 &&
        EnteredWater(WaterSlot::Source)) {
        ComputedFlags.waterGrid = 0;
        CalcWaterGrid(0, window);
    }
    if (changed == 1 && blendGridComputed)
        RecomputeBlendGridLastRequested(window);
}

} // namespace

void RunProductOne(HWND window) {
    RunProductSlot(ProductOneTarget, ProductOneChanged, window);
}

void RunProductTwo(HWND window) {
    RunProductSlot(ProductTwoTarget, ProductTwoChanged, window);
}

namespace {

// MODELS, Select Metallurgy One / Two: the choice for that slot. Metallurgy one without rates,
// or any metallurgy taken for slot two, leaves the profiles no metallurgy change to redo.
void RunMetalSlot(std::int16_t& target, HWND window) {
    target = 1;
    const int selected = ChooseMetal(window);
    target = 0;
    const bool settled = &target == &MetalOneTarget ? !SlotFlags.metalOne : selected != 0;
    if (settled) {
        PhMetalChanged = 0;
        TempMetalChanged = 0;
        RefreshMenuState();
    }
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

} // namespace

void RunMetalOne(HWND window) {
    RunMetalSlot(MetalOneTarget, window);
}

void RunMetalTwo(HWND window) {
    RunMetalSlot(MetalTwoTarget, window);
}
