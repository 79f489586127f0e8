// Whatever ran before it, a what-if command shows what it shows on a fresh start. The commands
// that compute (the pH, D.I.C. and index targets, both profiles, the 3D profile, the blend, the
// multi-source mix and both one-page summaries) run in random orders, each order in a session
// started afresh with the same waters and settings; after every command, the windows it opens show
// what that command alone shows in a session of its own: its pages line for line, the 3D graph
// cell for cell, the one-page summary text for text. Every command gives back the engine's inputs
// it borrows: after it they are byte for byte those of the fresh start, and after the order the
// source water typed into its form again gives the inputs and pages it gives on a fresh start.
//
// The orders come from a fixed seed; KELDOR_DRIVER_ORDERS_SEED and KELDOR_DRIVER_ORDERS (the
// number of orders) run others. A failure names the seed, the order and the command.
#include "main_window_fixture.h"
#include "support/engine_input_records.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_3d_painter.h"
#include "printing/print_job.h"
#include "resources/command_ids.h"
#include "state/graph_settings.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace scenario;

namespace {

// What a command shows: the text of each window it opens.
using Shown = std::vector<std::string>;

std::string Pages(std::initializer_list<int> roles) {
    std::string text;
    for (int role : roles)
        text += WithoutClockTime(PageText(RoleWindow(role)));
    return text;
}

// The 3D graph as drawn: its axes and every cell's value as its read-out gives it.
std::string Graph3D() {
    HWND graph = TestingFindWindow("gxGraphWindow");
    if (graph == nullptr)
        return "(no 3D graph)";
    InvalidateRect(graph, nullptr, TRUE);
    UpdateWindow(graph);
    std::string text;
    char cell[32];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(cell, sizeof cell, "%g %g |", GridAxis1Values[i], GridAxis2Values[i]);
        text += cell;
        for (int j = 0; j < 7; ++j) {
            std::snprintf(cell, sizeof cell, " %.5g", CellValues[i][j]);
            text += cell;
        }
        text += "\n";
    }
    return text;
}

// The one-page summary as drawn, each text at its place.
std::string OnePage() {
    HWND summary = TestingFindWindow("DisplayOTWaterOnePage");
    if (summary == nullptr)
        return "(no one-page summary)";
    InvalidateRect(summary, nullptr, TRUE);
    UpdateWindow(summary);
    TestingPumpUntilIdle();
    std::string text = WindowTitle(summary) + "\n";
    for (const TestingDrawnText& t : TestingWindowTexts(summary))
        text += std::to_string(t.left) + "," + std::to_string(t.top) + " " + t.text + "\n";
    return text;
}

struct Driver {
    const char* name;
    int command;
    std::string (*shown)();
};

const Driver kDrivers[] = {
    {"at pH Target", kCmdPhTarget,
     [] {
         return Pages({PageRole::PhTargetChemistry, PageRole::PhTargetIndicators});
     }},
    {"at D.I.C. Target", kCmdDicTarget,
     [] {
         return Pages({PageRole::DicTargetChemistry, PageRole::DicTargetIndicators});
     }},
    {"at the index target", kCmdIndexTarget,
     [] {
         return Pages({PageRole::IndexTargetChemistry, PageRole::IndexTargetIndicators});
     }},
    {"Vary pH", kCmdVaryPh,
     [] {
         return Pages({PageRole::SourceChemistry, PageRole::SourceIndicators, PageRole::PhChemistry,
                       PageRole::PhIndicators});
     }},
    {"Vary Temperature", kCmdVaryTemperature,
     [] {
         return Pages({PageRole::SourceChemistry, PageRole::SourceIndicators,
                       PageRole::TempChemistry, PageRole::TempIndicators});
     }},
    {"3D Profile", kCmd3DProfile, Graph3D},
    {"Blend", kCmdBlend,
     [] {
         return Pages({PageRole::BlendChemistry, PageRole::BlendIndicators});
     }},
    {"Mix", kCmdMix,
     [] {
         return Pages({PageRole::MixSourceChemistry, PageRole::MixSourceIndicators,
                       PageRole::MixedIndicators, PageRole::MixedChemistry});
     }},
    {"one-page summary versus pH", kCmdOnePagePh, OnePage},
    {"one-page summary versus temperature", kCmdOnePageTemperature, OnePage},
};
constexpr int kDriverCount = static_cast<int>(std::size(kDrivers));

// The commands of one order.
constexpr int kOrderLength = 5;

unsigned long Setting(const char* name, unsigned long otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoul(value, nullptr, 10) : otherwise;
}

class DriverOrders : public MainWindowTest {
protected:
    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    // A program started afresh: the multi-mix sources, the source water, water one and water two
    // entered under the same settings every time.
    void FreshSession() {
        window_ = window_ == nullptr ? Start() : Restart();
        UseWhatIfSettings();
        GraphChoice = {0, 1, {10, -1, -1, -1}}; // the Langelier index
        TakeGraphChoice();
        EnterMix(window_, TableOfWaters()[0], SecondWater());
        EnterWater(window_, kCmdSourceWater, TableOfWaters()[1]);
        EnterWater(window_, kCmdWaterOne, TableOfWaters()[3]);
        EnterWater(window_, kCmdWaterTwo, SecondWater());
        TargetSettings.DicTarget = 0.9f * StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
    }

    // The source water typed into its form again as it was typed at the start, and its pages.
    std::string ReenterSourceWater() {
        EnterWater(window_, kCmdSourceWater, TableOfWaters()[1]);
        return Pages({PageRole::SourceChemistry, PageRole::SourceIndicators});
    }

    // Runs a command and reads what it shows. Alkalinity is shown as P and M alkalinity before
    // each, as a person may choose on any page (the blend and the mix switch every page to
    // bicarbonate and carbonate, a view of the user's, not a result).
    std::string Run(const Driver& d) {
        AlkalinityDisplayMode = 0;
        Command(d.command);
        return d.shown();
    }

    HWND window_ = nullptr;
};

TEST_F(DriverOrders, EachCommandShowsWhatItShowsOnAFreshStart) {
    // Each command alone, in a session of its own.
    std::vector<std::string> fresh(kDriverCount);
    for (int d = 0; d < kDriverCount; ++d) {
        SCOPED_TRACE(std::string("fresh start: ") + kDrivers[d].name);
        FreshSession();
        fresh[d] = Run(kDrivers[d]);
        ASSERT_EQ(fresh[d].find("(no "), std::string::npos) << fresh[d];
    }

    // The engine's inputs of a fresh start, and with the source water typed in again: what the
    // form itself writes on an entry (AnalysisChanged, InputFormMode, the stored water's head) is
    // written alike after an order, so that only what a command left behind can differ.
    FreshSession();
    const EngineInputBytes start = EngineInputsNow();
    const std::string reenteredPages = ReenterSourceWater();
    const EngineInputBytes reentered = EngineInputsNow();

    const unsigned long seed = Setting("KELDOR_DRIVER_ORDERS_SEED", 20241019);
    const unsigned long orders = Setting("KELDOR_DRIVER_ORDERS", 6);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<int> pick(0, kDriverCount - 1);
    for (unsigned long n = 0; n < orders; ++n) {
        std::vector<int> order(kOrderLength);
        for (int& d : order)
            d = pick(random);
        std::string named = "seed " + std::to_string(seed) + ", order " + std::to_string(n) + ":";
        for (int d : order)
            named += std::string(" ") + kDrivers[d].name + ";";
        SCOPED_TRACE(named);
        FreshSession();
        ASSERT_EQ(ChangedEngineInputs(start), "") << "a fresh start";
        bool same = true;
        for (std::size_t step = 0; step < order.size() && same; ++step) {
            const Driver& d = kDrivers[order[step]];
            SCOPED_TRACE("command " + std::to_string(step + 1) + ", " + d.name);
            const std::string shown = Run(d);
            EXPECT_EQ(shown, fresh[order[step]]);
            const std::string changed = ChangedEngineInputs(start);
            EXPECT_EQ(changed, "") << "engine inputs not given back";
            // One failure names the order; what follows would repeat it.
            same = shown == fresh[order[step]] && changed.empty();
        }
        if (!same)
            continue;
        SCOPED_TRACE("the source water typed in again");
        EXPECT_EQ(ReenterSourceWater(), reenteredPages);
        EXPECT_EQ(ChangedEngineInputs(reentered), "");
    }
}

} // namespace
