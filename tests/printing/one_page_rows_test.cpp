// BuildCationLabel and BuildAnionLabel called directly on a window's context with a fixed-pitch
// font, the rows read back as character cells.
#include "printing/one_page_report.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "printing/page_layout.h"
#include "state/display_config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kClass[] = "OnePageRowsTest";

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class ChemistryRows : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA existing{};
        if (!GetClassInfoA(nullptr, kClass, &existing)) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = PlainProc;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = kClass;
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        window_ = CreateWindowExA(0, kClass, "rows", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 300,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        dc_ = GetDC(window_);
        font_ = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                            FIXED_PITCH | FF_MODERN, "Courier New");
        former_ = SelectObject(dc_, font_);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc_, &tm);
        cw_ = tm.tmAveCharWidth;
        lh_ = tm.tmHeight + tm.tmExternalLeading;
        savedUnits_ = UnitSettings;
        savedDisplay_ = DisplayConfig;
        savedAnalysis_ = StoredWaters[WaterSlot::Source].analysis;
        savedY_ = PageLayoutState.yPosition;
        std::memset(UnitSettings.choices, 0, sizeof UnitSettings.choices);
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        // The rows show the report's water, the source water.
        float* water = StoredWaters[WaterSlot::Source].analysis.values;
        for (int i = 0; i < IonSlot::Count; ++i)
            water[i] = 0;
        water[7] = 123.4f; // calcium
        water[2] = 56.0f;  // chloride
        OnePageChemistry = {dc_, 2 * cw_, cw_};
    }
    void TearDown() override {
        OnePageChemistry = {};
        SelectObject(dc_, former_);
        DeleteObject(font_);
        ReleaseDC(window_, dc_);
        DestroyWindow(window_);
        UnitSettings = savedUnits_;
        DisplayConfig = savedDisplay_;
        StoredWaters[WaterSlot::Source].analysis = savedAnalysis_;
        PageLayoutState.yPosition = savedY_;
    }
    std::string Line(int n) {
        const std::vector<std::string> lines = TestingWindowLines(window_);
        return n < static_cast<int>(lines.size()) ? lines[n] : std::string();
    }
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ former_ = nullptr;
    int cw_ = 0;
    int lh_ = 0;
    UnitSettingsRecord savedUnits_{};
    DisplayConfigRecord savedDisplay_{};
    WaterAnalysis savedAnalysis_{};
    int savedY_ = 0;
};

// A row stands at the layout's y: the label 4 (anions 44) character widths right of ChemistryX,
// the FormatValue7 cell ending 35 (anions 79) widths right of it.
TEST_F(ChemistryRows, RowsStandAtTheirColumnsOnTheCurrentLine) {
    PageLayoutState.yPosition = 2 * lh_;
    EXPECT_EQ(BuildCationLabel(0), 0);
    EXPECT_EQ(BuildAnionLabel(14), 0);
    // Calcium at column 2 + 4, " 123.40" ending at 2 + 35; chloride at 2 + 44, "  56.00" ending
    // at 2 + 79.
    std::string want(6, ' ');
    want += "Calcium(as Ca)";
    want.resize(31, ' ');
    want += "123.40";
    want.resize(46, ' ');
    want += "Chloride(as Cl)";
    want.resize(76, ' ');
    want += "56.00";
    EXPECT_EQ(Line(2), want);
    EXPECT_EQ(Line(1), "");
}

// A row whose print flag is set, or a code that its column does not have, shows nothing.
TEST_F(ChemistryRows, HiddenOrUnknownRowsShowNothing) {
    struct Case {
        const char* name;
        bool cation;
        int code;
        int flag; // chemistry print flag set before the row, -1 none
    };
    const Case kCases[] = {
        {"calcium hidden by flag 0", true, 0, 0},
        {"chloride hidden by flag 8", false, 14, 8},
        {"no cation row 3", true, 3, -1},
        {"no anion row 99", false, 99, -1},
    };
    int line = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        if (c.flag >= 0)
            DisplayConfig.ChemistryPrintFlags[c.flag] = 1;
        PageLayoutState.yPosition = line * lh_;
        EXPECT_EQ(c.cation ? BuildCationLabel(c.code) : BuildAnionLabel(c.code), 0);
        EXPECT_EQ(Line(line), "");
        ++line;
    }
}

TEST_F(ChemistryRows, WithoutAContextNothingIsDrawn) {
    OnePageChemistry.dc = nullptr;
    PageLayoutState.yPosition = 0;
    EXPECT_EQ(BuildCationLabel(0), 0);
    EXPECT_EQ(Line(0), "");
}

} // namespace
