// Shared set-up of the result page tests: the resources, the page classes and a stand-in main
// window of 800 x 600 pixels at the screen origin with a fixed-pitch screen font.
#pragma once

#include "pages/result_page.h"
#include "platform/testing.h"
#include "resources/register_resources.h"
#include "state/app_state.h"
#include "ui/screen_fonts.h"

#include <gtest/gtest.h>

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

} // namespace page_test
