// The messages and choice commands both graph windows answer alike, each with its own handlers and
// Alt keys.
#include "graphs/graph_window_common.h"

#include "platform/testing.h"
#include "state/graph_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Sent;  // WM_COMMAND ids that reached the window procedure
std::vector<int> Asked; // ids the window's own command function was asked about

// Records the command and still passes it on, so the window otherwise behaves as a plain one. It
// does not call GraphWindowSharedMessage; the tests do that directly through Answer.
LRESULT CALLBACK RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND)
        Sent.push_back(LOWORD(wp));
    return DefWindowProcA(w, m, wp, lp);
}

bool OwnCommand(HWND, int id) {
    Asked.push_back(id);
    return id == 433;
}

// 0 means the key has no command, so nothing is sent for it.
int AltKey(WPARAM key) {
    return key == 'L' ? 433 : 0;
}

constexpr GraphWindowKeys kKeys{OwnCommand, AltKey, "BLX"};

class GraphWindowSharedMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window class name can be registered only once in a process, while SetUp runs before
        // every test.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = RecordingProc;
            wc.lpszClassName = "SharedMessageTestWindow";
            ASSERT_NE(RegisterClassA(&wc), 0);
            registered = true;
        }
        window_ = CreateWindowA("SharedMessageTestWindow", "graph", WS_POPUP, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        Sent.clear();
        Asked.clear();
    }
    void TearDown() override {
        TestingDestroyAllWindows();
        // The slot is global and would otherwise keep a destroyed window's handle for the next
        // test.
        GraphWindowSlot = {nullptr, 0};
    }
    // The result is preset to -1, so a 0 seen afterwards was written by GraphWindowSharedMessage.
    bool Answer(UINT message, WPARAM wParam, LRESULT* result) {
        *result = -1;
        return GraphWindowSharedMessage(window_, message, wParam, kKeys, result);
    }
    HWND window_ = nullptr;
};

TEST_F(GraphWindowSharedMessageTest, OwnAltCharactersAreAnsweredOthersGoOn) {
    LRESULT result = 0;
    for (WPARAM ch : {WPARAM('b'), WPARAM('L'), WPARAM('x')}) {
        EXPECT_TRUE(Answer(WM_SYSCHAR, ch, &result)) << static_cast<char>(ch);
        EXPECT_EQ(result, 0);
    }
    // The 0 matters because a plain strchr search would match it to the terminating null of "BLX";
    // 0xC4 tries a character outside ASCII.
    for (WPARAM ch : {WPARAM('F'), WPARAM('y'), WPARAM(0), WPARAM(0xC4)})
        EXPECT_FALSE(Answer(WM_SYSCHAR, ch, &result)) << ch;
}

TEST_F(GraphWindowSharedMessageTest, AltKeysSendTheirCommandAndGoOn) {
    LRESULT result = 0;
    EXPECT_FALSE(Answer(WM_SYSKEYDOWN, 'L', &result));
    EXPECT_FALSE(Answer(WM_SYSKEYDOWN, 'Q', &result));
    // No messages are pumped here, so the command must reach the window procedure before the call
    // returns. A posted one would not be in the list yet.
    EXPECT_EQ(Sent, std::vector<int>{433});
}

TEST_F(GraphWindowSharedMessageTest, CommandsAreAnsweredOnlyWhenTheWindowsOwn) {
    LRESULT result = -1;
    EXPECT_TRUE(Answer(WM_COMMAND, MAKEWPARAM(433, 0), &result));
    EXPECT_EQ(result, 0);
    // The high word is 1, and Asked still receives 999: the id is taken from the low word alone.
    EXPECT_FALSE(Answer(WM_COMMAND, MAKEWPARAM(999, 1), &result));
    EXPECT_EQ(Asked, (std::vector<int>{433, 999}));
}

TEST_F(GraphWindowSharedMessageTest, DoubleClickClosesAndDestroyFreesTheSlot) {
    LRESULT result = -1;
    GraphWindowSlot = {window_, 1};
    // Only the message is handed over; the window itself still exists and serves for the double
    // click below.
    EXPECT_FALSE(Answer(WM_DESTROY, 0, &result));
    EXPECT_EQ(GraphWindowSlot.window, nullptr);
    EXPECT_EQ(GraphWindowSlot.open, 0);
    GraphWindowSlot = {window_, 1};
    EXPECT_TRUE(Answer(WM_LBUTTONDBLCLK, 0, &result));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(IsWindow(window_));
    // RecordingProc does not pass WM_DESTROY to the shared handler, so the double click must free
    // the slot itself.
    EXPECT_EQ(GraphWindowSlot.open, 0);
}

std::vector<std::string> Ran; // the choice handlers run, in order

TEST(GraphChoiceCommand, EachChoiceRunsTheWindowsOwnHandler) {
    // Ran is at namespace scope so that these lambdas can use it without a capture.
    constexpr GraphChoiceCommands kHandlers{
        [](HWND) { Ran.push_back("graphs"); },
        [](HWND, bool one) { Ran.push_back(one ? "product one" : "product two"); },
        [](HWND) { Ran.push_back("any product"); }, [](HWND) { Ran.push_back("range"); }};
    Ran.clear();
    // 284 and 285 share one handler and differ only in its bool: true for 284, false for 285.
    for (int id : {401, 284, 285, 441, 460})
        EXPECT_TRUE(GraphChoiceCommand(nullptr, id, kHandlers)) << id;
    EXPECT_EQ(Ran, (std::vector<std::string>{"graphs", "product one", "product two", "any product",
                                             "range"}));
    for (int id : {220, 286, 442, 483, 0})
        EXPECT_FALSE(GraphChoiceCommand(nullptr, id, kHandlers)) << id;
    // Still the five entries from before: a refused id runs no handler.
    EXPECT_EQ(Ran.size(), 5u);
}

} // namespace
