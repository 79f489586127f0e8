// The rule routines of the page layout on a window's context, read back as character cells.
#include "printing/page_layout.h"

#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Draws, measures and counts underscore rules on a real window and compares the results with whole
// character cells. The fixture puts a fixed-pitch font into the shared ReportFontSet and derives
// line height and left margin in PageLayoutState from that font's metrics, so an expected width is
// a plain multiple of cw_. Both shared records are copied before they are changed and put back
// after each test.
constexpr char kClass[] = "PageLayoutRuleTest";

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A window with a fixed-pitch body font, so that a column and a line are one character cell.
class RuleOnWindow : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA existing{};
        // A registered class outlives the test that made it, and registering the same name twice
        // fails, so later tests use the one found here.
        if (!GetClassInfoA(nullptr, kClass, &existing)) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = PlainProc;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = kClass;
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        window_ = CreateWindowExA(0, kClass, "rules", WS_POPUP | WS_VISIBLE, 0, 0, 800, 400,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        dc_ = GetDC(window_);
        savedLayout_ = PageLayoutState;
        savedFonts_ = ReportFontSet;
        font_ = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                            FIXED_PITCH | FF_MODERN, "Courier New");
        ReportFontSet.body = font_;
        HGDIOBJ previous = SelectObject(dc_, font_);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc_, &tm);
        // The former font goes back into the context, so no later measurement can rest on a font
        // left selected here.
        SelectObject(dc_, previous);
        cw_ = tm.tmAveCharWidth;
        PageLayoutState.lineHeight = tm.tmHeight + tm.tmExternalLeading;
        PageLayoutState.leftMargin = 2 * cw_;
    }
    void TearDown() override {
        ReleaseDC(window_, dc_);
        DestroyWindow(window_);
        DeleteObject(font_);
        PageLayoutState = savedLayout_;
        ReportFontSet = savedFonts_;
    }
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    int cw_ = 0;
    PageLayoutStateRecord savedLayout_{};
    ReportFontSetRecord savedFonts_{};
};

// The rule stands at the line count, not at the y position, and moves neither.
TEST_F(RuleOnWindow, DrawRuleAtLineDrawsAtTheCurrentLine) {
    PageLayoutState.lineCount = 3;
    PageLayoutState.yPosition = 0;
    const int width = DrawRuleAtLine(dc_, 10, 0);
    EXPECT_EQ(width, 10 * cw_);
    EXPECT_EQ(width, MeasureRule(dc_, 10, 0));
    EXPECT_EQ(PageLayoutState.lineCount, 3);
    EXPECT_EQ(PageLayoutState.yPosition, 0);
    const std::vector<std::string> lines = TestingWindowLines(window_);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    // The two blanks are the left margin of 2 * cw_, and index 3 is the line count set above.
    EXPECT_EQ(lines[3], "  " + std::string(10, '_'));
}

TEST_F(RuleOnWindow, DrawRuleAtLineCutsAt254) {
    PageLayoutState.lineCount = 1;
    EXPECT_EQ(DrawRuleAtLine(dc_, 300, 0), 254 * cw_);
}

TEST_F(RuleOnWindow, CountRuleCharsDividesByOneUnderscore) {
    struct Case {
        const char* name;
        int width;
        int count;
    };
    // The division drops the remainder: a width one pixel short of eleven underscores counts as
    // 10, and one pixel short of a single underscore as 0.
    const Case kCases[] = {
        {"ten and a bit", 10 * cw_ + cw_ - 1, 10},
        {"exactly eighty", 80 * cw_, 80},
        {"less than one", cw_ - 1, 0},
        {"none", 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountRuleChars(dc_, c.width), c.count);
    }
}

} // namespace
