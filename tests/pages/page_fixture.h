// Shared set-up of the result page tests: the resources, the page classes and a stand-in main
// window of 800 x 600 pixels at the screen origin with a fixed-pitch screen font.
#pragma once

#include "pages/result_page.h"
#include "platform/testing.h"
#include "resources/register_resources.h"
#include "state/app_state.h"
#include "engine/units.h"
#include "ui/screen_fonts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace page_test {

inline LRESULT CALLBACK FakeMainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

inline void EnsureClasses() {
    static bool registered = false;
    if (registered)
        return;
    RegisterResources();
    WNDCLASSA wc{};
    wc.lpfnWndProc = FakeMainProc;
    wc.lpszClassName = "PagesTestMain";
    ASSERT_NE(RegisterClassA(&wc), 0);
    ASSERT_EQ(RegisterResultPageClasses(nullptr), 1);
    registered = true;
}

inline HFONT OpenMainWindow() {
    EnsureClasses();
    MainWindow = CreateWindowA("PagesTestMain", "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                               nullptr, nullptr);
    ShowWindow(MainWindow, SW_SHOWNORMAL);
    ScreenFont = CreateFontA(16, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                             FIXED_PITCH | FF_MODERN, "courier new");
    return ScreenFont;
}

inline void CloseEverything(HFONT font) {
    TestingDestroyAllWindows();
    for (OpenPageEntry& entry : OpenPageRegistry)
        entry = {0, nullptr};
    MainWindow = nullptr;
    ScreenFont = nullptr;
    DeleteObject(font);
}

inline std::string Cell(const std::vector<std::string>& lines, int line, int column, int width) {
    if (line >= static_cast<int>(lines.size()) || column >= static_cast<int>(lines[line].size()))
        return "";
    return lines[line].substr(column, width);
}

// Lines of the page whose label region, columns from .. to - 1 (to: the first value column),
// opens a parenthesis that it does not close: a label longer than its cells runs under the value
// cell, which covers its end ("Pyrophosphate(as PO4" without its ")"). Empty when every label
// fits. `labelled` counts the lines whose region holds a basis in parentheses.
struct LabelRegion {
    int from;
    int to;
};
inline std::vector<std::string> CutLabels(HWND page, std::initializer_list<LabelRegion> regions,
                                          int* labelled) {
    std::vector<std::string> cut;
    for (const std::string& line : TestingWindowLines(page)) {
        for (const LabelRegion& r : regions) {
            if (static_cast<int>(line.size()) <= r.from)
                continue;
            const std::string label = line.substr(r.from, r.to - r.from);
            int depth = 0;
            for (char c : label)
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (label.find('(') != std::string::npos)
                ++*labelled;
            if (depth != 0)
                cut.push_back(label);
        }
    }
    return cut;
}

// Repaints the page under every unit choice (each field at 0 .. 7 at once) and every alkalinity
// form (1 .. 7), and expects every label of it to fit its region.
inline void ExpectLabelsFitUnderEveryUnitChoice(HWND page,
                                                std::initializer_list<LabelRegion> regions) {
    const UnitSettingsRecord saved = UnitSettings;
    for (int choice = 0; choice < 8; ++choice) {
        for (std::int16_t& field : UnitSettings.choices)
            field = static_cast<std::int16_t>(choice);
        UnitSettings.alkalinityForm = static_cast<std::int16_t>(choice % 7 + 1);
        InvalidateRect(page, nullptr, TRUE);
        TestingPumpUntilIdle();
        int labelled = 0;
        const std::vector<std::string> cut = CutLabels(page, regions, &labelled);
        EXPECT_TRUE(cut.empty()) << "unit choice " << choice << ": " << cut.size()
                                 << " labels cut, the first \"" << (cut.empty() ? "" : cut[0])
                                 << "\"";
        if (choice == 0) { // every row has a basis of the first choice
            EXPECT_GT(labelled, 10);
        }
    }
    UnitSettings = saved;
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
}

} // namespace page_test
