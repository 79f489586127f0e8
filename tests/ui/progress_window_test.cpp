// Tests of the progress window through the desktop layer: placement inside the main window, the
// percent and seconds lines as the window shows them, the bar's fill, clamping, and closing.
#include "ui/progress_window.h"

#include "platform/testing.h"
#include "platform/win.h"
#include "state/app_state.h"
#include "ui/progress_math.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kTestMainClass = "ProgressTestMain";

int MainPaints = 0;

LRESULT TestMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ++MainPaints;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// True while the class "ProgressBar" was registered by these tests, which unregister it again so
// that the program's own class registration finds the name free in a later test.
bool ProgressClassRegisteredHere = false;

void RegisterClassesOnce() {
    WNDCLASSA existing{};
    if (!GetClassInfoA(nullptr, kProgressWindowClass, &existing)) {
        ASSERT_NE(RegisterProgressWindowClass(nullptr), 0);
        ProgressClassRegisteredHere = true;
    }
    if (!GetClassInfoA(nullptr, kTestMainClass, &existing)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = TestMainProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kTestMainClass;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
}

// A 900 x 600 main window standing in for the program's.
class ProgressWindowTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterClassesOnce();
        MainWindow = CreateWindowExA(0, kTestMainClass, "MAIN", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                     0, 900, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(MainWindow, nullptr);
        TestingPumpUntilIdle();
    }
    void TearDown() override {
        CloseProgressWindow();
        TestingDestroyAllWindows();
        MainWindow = nullptr;
        ProgressPercent = 0;
        ProgressSecondsToGo = 0;
        if (ProgressClassRegisteredHere) {
            UnregisterClassA(kProgressWindowClass, nullptr);
            ProgressClassRegisteredHere = false;
        }
    }

    // The window's text lines with the blank lines left out.
    static std::vector<std::string> TextLines(HWND window) {
        std::vector<std::string> lines;
        for (const std::string& line : TestingWindowLines(window)) {
            const auto first = line.find_first_not_of(' ');
            if (first != std::string::npos) {
                lines.push_back(line.substr(first));
            }
        }
        return lines;
    }

    static int OemLineHeight(HWND window) {
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }
};

TEST_F(ProgressWindowTest, OpensOnceAsAFocusedChildPlacedInTheMainWindow) {
    ASSERT_EQ(OpenProgressWindow(), 1);
    HWND window = ProgressWindow;
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(ProgressWindowOpen, 1);
    EXPECT_EQ(GetParent(window), MainWindow);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_TRUE(IsWindowVisible(window));

    RECT main;
    GetClientRect(MainWindow, &main);
    const RECT expected = ProgressWindowRect(main.right, main.bottom, OemLineHeight(MainWindow));
    RECT placed;
    GetWindowRect(window, &placed);
    POINT origin{placed.left, placed.top};
    ScreenToClient(MainWindow, &origin);
    EXPECT_EQ(origin.x, expected.left);
    EXPECT_EQ(origin.y, expected.top);
    EXPECT_EQ(placed.right - placed.left, expected.right - expected.left);
    EXPECT_EQ(placed.bottom - placed.top, expected.bottom - expected.top);

    // A second open keeps the same window.
    EXPECT_EQ(OpenProgressWindow(), 1);
    EXPECT_EQ(ProgressWindow, window);
    EXPECT_EQ(TestingFindWindows(kProgressWindowClass).size(), 1u);
}

TEST_F(ProgressWindowTest, ShowsPercentAndSecondsAndFillsTheBar) {
    ASSERT_EQ(OpenProgressWindow(), 1);
    UpdateProgress(50, 12);
    HWND window = ProgressWindow;
    EXPECT_EQ(TextLines(window),
              (std::vector<std::string>{"50 Percent Complete", "12 Seconds To Go"}));

    RECT client;
    GetClientRect(window, &client);
    const ProgressLayout layout =
        LayoutProgress(client.right, client.bottom, OemLineHeight(window), 50);
    const int midBar = layout.barHeight / 2;
    // Inside the frame (3 pixels wide): green up to half the width, white beyond.
    EXPECT_EQ(TestingWindowPixel(window, 10, midBar), RGB(128, 255, 128));
    EXPECT_EQ(TestingWindowPixel(window, layout.fillRight - 3, midBar), RGB(128, 255, 128));
    EXPECT_EQ(TestingWindowPixel(window, layout.fillRight + 3, midBar), RGB(255, 255, 255));
    EXPECT_EQ(TestingWindowPixel(window, client.right - 10, midBar), RGB(255, 255, 255));
    // The black frame.
    EXPECT_EQ(TestingWindowPixel(window, 0, midBar), RGB(0, 0, 0));
    EXPECT_EQ(TestingWindowPixel(window, client.right / 4, 0), RGB(0, 0, 0));
}

TEST_F(ProgressWindowTest, PercentIsClampedAndFieldWidthsAreMinimums) {
    struct Case {
        int percent, seconds;
        const char* percentLine;
        const char* secondsLine;
    };
    // "% 3ld" and "% 2ld": a blank for the sign, then at least the field width.
    const Case kCases[] = {
        {150, 125, "100 Percent Complete", "125 Seconds To Go"},
        {-20, 0, "0 Percent Complete", "0 Seconds To Go"},
        {7, 3, "7 Percent Complete", "3 Seconds To Go"},
    };
    ASSERT_EQ(OpenProgressWindow(), 1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.percentLine);
        UpdateProgress(c.percent, c.seconds);
        EXPECT_EQ(ProgressPercent, ClampProgressPercent(c.percent));
        EXPECT_EQ(TextLines(ProgressWindow),
                  (std::vector<std::string>{c.percentLine, c.secondsLine}));
    }
}

TEST_F(ProgressWindowTest, FullAndEmptyBars) {
    ASSERT_EQ(OpenProgressWindow(), 1);
    HWND window = ProgressWindow;
    RECT client;
    GetClientRect(window, &client);
    const int midBar = (client.bottom - 3 * OemLineHeight(window)) / 2;

    UpdateProgress(150, 0);
    EXPECT_EQ(TestingWindowPixel(window, client.right - 5, midBar), RGB(128, 255, 128));
    // A later, lower percent leaves no green behind.
    UpdateProgress(0, 0);
    EXPECT_EQ(TestingWindowPixel(window, 10, midBar), RGB(255, 255, 255));
    EXPECT_EQ(TestingWindowPixel(window, client.right - 5, midBar), RGB(255, 255, 255));
    EXPECT_EQ(TestingWindowPixel(window, 0, midBar), RGB(0, 0, 0));
}

TEST_F(ProgressWindowTest, NarrowerTextLeavesNoRemains) {
    ASSERT_EQ(OpenProgressWindow(), 1);
    UpdateProgress(100, 123456);
    UpdateProgress(5, 9);
    EXPECT_EQ(TextLines(ProgressWindow),
              (std::vector<std::string>{"5 Percent Complete", "9 Seconds To Go"}));
}

TEST_F(ProgressWindowTest, CloseDestroysTheWindowAndRepaintsTheMainWindow) {
    ASSERT_EQ(OpenProgressWindow(), 1);
    HWND window = ProgressWindow;
    UpdateProgress(40, 5);
    InvalidateRect(MainWindow, nullptr, TRUE);
    const int paintsBefore = MainPaints;
    SendMessageA(window, kProgressCloseMessage, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(ProgressWindowOpen, 0);
    EXPECT_GT(MainPaints, paintsBefore);

    // Updates without a window do nothing; closing again still repaints the main window.
    UpdateProgress(60, 1);
    EXPECT_EQ(ProgressPercent, 40);
    InvalidateRect(MainWindow, nullptr, TRUE);
    const int paintsAfter = MainPaints;
    CloseProgressWindow();
    EXPECT_GT(MainPaints, paintsAfter);

    // A new window starts with 0 seconds to go and the last percent.
    ASSERT_EQ(OpenProgressWindow(), 1);
    EXPECT_NE(ProgressWindow, nullptr);
    EXPECT_EQ(ProgressSecondsToGo, 0);
    EXPECT_EQ(ProgressPercent, 40);
}

TEST_F(ProgressWindowTest, WithoutAMainWindowNothingIsCreated) {
    HWND main = MainWindow;
    MainWindow = nullptr;
    EXPECT_EQ(OpenProgressWindow(), 0);
    EXPECT_EQ(ProgressWindowOpen, 0);
    UpdateProgress(10, 10); // addresses no window
    EXPECT_TRUE(TestingFindWindows(kProgressWindowClass).empty());
    MainWindow = main;
}

} // namespace
