// Destroyed windows in the program's own loop (GetMessageA and DispatchMessageA, not the test
// driver's pump): the window, its Qt widgets, its desktop window and its backing image are gone
// before the next message is taken, also when the window destroyed itself inside one of its own
// input handlers.
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kClass = "ReleaseTestWindow";

// Destroys itself on a left click, as a page does on a command chosen with the mouse.
LRESULT CALLBACK SelfClosing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The program's loop until the quit message, which is posted last.
void RunLoopToQuit() {
    PostQuitMessage(0);
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void ExpectSameCounts(const TestingWindowCounts& now, const TestingWindowCounts& before) {
    EXPECT_EQ(now.windows, before.windows);
    EXPECT_EQ(now.widgets, before.widgets);
    EXPECT_EQ(now.desktopWindows, before.desktopWindows);
    EXPECT_EQ(now.images, before.images);
}

class WindowRelease : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = SelfClosing;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kClass;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    void SetUp() override {
        TestingDestroyAllWindows();
        before_ = TestingLiveWindowObjects();
    }
    void TearDown() override { TestingDestroyAllWindows(); }

    // A visible top-level window with a child window in it.
    HWND Open() {
        HWND w = CreateWindowExA(0, kClass, "Page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 640,
                                 480, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(w, nullptr);
        EXPECT_NE(CreateWindowExA(0, kClass, "Pane", WS_CHILD | WS_VISIBLE, 10, 300, 200, 100, w,
                                  reinterpret_cast<HMENU>(1), nullptr, nullptr),
                  nullptr);
        return w;
    }

    TestingWindowCounts before_{};
};

TEST_F(WindowRelease, ClosedWindowIsGoneBeforeTheLoopTakesTheNextMessage) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        HWND w = Open();
        RunLoopToQuit(); // shown and painted
        const TestingWindowCounts open = TestingLiveWindowObjects();
        EXPECT_EQ(open.windows, before_.windows + 2);
        EXPECT_EQ(open.widgets, before_.widgets + 3); // frame, client area, child
        EXPECT_EQ(open.desktopWindows, before_.desktopWindows + 1);
        EXPECT_EQ(open.images, before_.images + 2);

        PostMessageA(w, WM_CLOSE, 0, 0);
        RunLoopToQuit();
        EXPECT_FALSE(IsWindow(w));
        ExpectSameCounts(TestingLiveWindowObjects(), before_);
    }
}

// The click reaches the procedure from inside the widget's own mouse handler: the widget outlives
// the handler (the sanitizer sees any use after its deletion) and is gone before the next message.
TEST_F(WindowRelease, WindowDestroyedInItsOwnInputHandlerIsGoneBeforeTheNextMessage) {
    HWND w = Open();
    RunLoopToQuit();
    TestingClick(w, 100, 100);
    EXPECT_FALSE(IsWindow(w));
    RunLoopToQuit();
    ExpectSameCounts(TestingLiveWindowObjects(), before_);
}

// Destroyed while a nested modal loop of another window runs (a message box, a dialog): the
// nested loop frees it as well.
TEST_F(WindowRelease, WindowClosedDuringANestedLoopIsFreedByThatLoop) {
    HWND w = Open();
    RunLoopToQuit();
    PostMessageA(w, WM_CLOSE, 0, 0);
    bool closed = false;
    TestingRunNestedLoop([&] {
        if (!IsWindow(w) && !closed) {
            closed = true;
            return false; // one more round: the next message is taken after the close
        }
        return closed;
    });
    ExpectSameCounts(TestingLiveWindowObjects(), before_);
}

} // namespace
