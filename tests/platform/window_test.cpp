// Windows and messages: creation, destruction, the queue and loop, invalidation and WM_PAINT,
// window data, lookup and geometry.
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks the window and message layer by recording what a window procedure receives. Recorder
// appends every message to seen; tests often clear it just before the step they examine, then
// compare order, counts or parameters. The fixture registers one class for the whole suite, and
// Open creates windows of it and counts those that are not children. TearDown compares that count
// with what is still open, so a test that destroys a window must lower opened itself. Drawing
// tests read pixels back instead of messages.
struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;
// Recorder's answer to WM_USER + 7, set back to 0 before each test.
LRESULT nextResult = 0;
// Written at each WM_CREATE and not reset between tests, so it is meaningful only right after a
// window is created.
void* createParam = nullptr;

// Records every message and handles WM_PAINT with BeginPaint/EndPaint.
LRESULT Recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before it is handled, so messages sent from inside the handling come after their
    // cause, as WM_CLOSE does after WM_SYSCOMMAND.
    seen.push_back(Seen{window, message, wParam, lParam});
    switch (message) {
    case WM_CREATE:
        createParam = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
        return 0;
    // BeginPaint marks the window valid. Without it WM_PAINT would be produced again and again,
    // and the loops that drain the queue would not end. It can also reenter this procedure with
    // WM_ERASEBKGND.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_USER + 7:
        return nextResult;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Covers the time since seen was last cleared, or since the test began, and ignores the same
// message sent to other windows.
int Count(HWND window, UINT message) {
    int n = 0;
    for (const Seen& s : seen)
        if (s.window == window && s.message == message)
            ++n;
    return n;
}

class WindowTest : public testing::Test {
protected:
    // Runs once because a second registration of the name would be refused. Several tests rest on
    // these values: CS_DBLCLKS for double-click messages, 8 extra bytes for two 32-bit slots at
    // offsets 0 and 4, and the white brush for background pixels.
    static void SetUpTestSuite() {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = Recorder;
        wc.cbWndExtra = 8;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "RecorderWindow";
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    void SetUp() override {
        seen.clear();
        nextResult = 0;
    }
    void TearDown() override {
        // The expected number excludes child windows, which go with their parents. A mismatch
        // either way fails: a window left uncounted, or one destroyed without lowering opened.
        EXPECT_EQ(TestingDestroyAllWindows(), opened) << "a window was left open";
        // Anything posted and not consumed by the test goes now.
        MSG msg;
        // This also takes out a leftover WM_QUIT, which would otherwise end the next test's
        // message loop early.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ;
    }
    // By default a hidden popup with a caption, 300 by 200 at (10, 20). The owner argument becomes
    // the parent when style has WS_CHILD. A failed creation returns null and is not counted.
    HWND Open(DWORD style = WS_POPUP | WS_CAPTION, HWND owner = nullptr, void* param = nullptr) {
        HWND w = CreateWindowExA(0, "RecorderWindow", "Recorder", style, 10, 20, 300, 200, owner,
                                 nullptr, nullptr, param);
        if (w && !(style & WS_CHILD))
            ++opened;
        return w;
    }
    int opened = 0;
};

TEST_F(WindowTest, CreateSendsCreateWithParamsThenSizeAndReturnsLiveHandle) {
    int token = 0;
    HWND w = Open(WS_POPUP | WS_CAPTION, nullptr, &token);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_EQ(createParam, &token);
    // Guards the indexing below. WM_SIZE is only counted, so its place after WM_CREATE is not
    // fixed here.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, WM_NCCREATE);
    EXPECT_EQ(seen[1].message, WM_CREATE);
    EXPECT_EQ(Count(w, WM_SIZE), 1);
    char caption[32];
    // The returned length leaves out the terminating null: "Recorder" has 8 characters.
    EXPECT_EQ(GetWindowTextA(w, caption, sizeof caption), 8);
    EXPECT_STREQ(caption, "Recorder");
}

TEST_F(WindowTest, CreateFailsForUnknownClassAndOrphanChild) {
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    // The class exists here, so the failure comes from WS_CHILD without a parent.
    EXPECT_EQ(CreateWindowExA(0, "RecorderWindow", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
}

// Class names compare without regard to case, so this collides with the fixture's "RecorderWindow"
// and registration returns 0.
TEST_F(WindowTest, RegisterClassRefusesDuplicateNameIgnoringCase) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "recorderWINDOW";
    EXPECT_EQ(RegisterClassA(&wc), 0);
}

TEST_F(WindowTest, DestroySendsDestroyToWindowThenChildrenAndKillsHandles) {
    HWND parent = Open();
    HWND child = Open(WS_CHILD | WS_VISIBLE, parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), parent);
    seen.clear();
    EXPECT_TRUE(DestroyWindow(parent));
    // Lowered by one only, since Open did not count the child.
    --opened;
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : seen)
        if (s.message == WM_DESTROY || s.message == WM_NCDESTROY)
            order.emplace_back(s.window, s.message);
    // WM_DESTROY travels from the parent down while the child still exists; WM_NCDESTROY comes
    // back up, so the parent's is the last message of the four.
    std::vector<std::pair<HWND, UINT>> expected = {
        {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    // The handle is dead by now, so a second destruction reports failure instead of sending the
    // messages again.
    EXPECT_FALSE(DestroyWindow(parent));
    EXPECT_EQ(SendMessageA(parent, WM_USER + 7, 0, 0), 0);
}

TEST_F(WindowTest, DestroyingOwnerDestroysOwnedWindowsFirst) {
    HWND owner = Open();
    HWND owned = Open(WS_POPUP | WS_CAPTION, owner);
    // For a popup GetParent returns the owner, although the owned window is not a child.
    EXPECT_EQ(GetParent(owned), owner);
    seen.clear();
    DestroyWindow(owner);
    // Both are popups and were counted by Open, and destroying the owner removes both.
    opened -= 2;
    ASSERT_FALSE(seen.empty());
    // seen was cleared just before, so its first entry shows which window was dealt with first.
    EXPECT_EQ(seen.front().window, owned);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowTest, SendMessageReturnsTheProcedureResult) {
    HWND w = Open();
    nextResult = 4242;
    EXPECT_EQ(SendMessageA(w, WM_USER + 7, 0, 0), 4242);
}

TEST_F(WindowTest, PostedMessagesArriveInOrderThenQuitWithItsCode) {
    HWND w = Open();
    // Drops any pending paint, so that the dispatch count below covers posted messages only.
    ValidateRect(w, nullptr);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(PostMessageA(w, WM_USER + 1, static_cast<WPARAM>(i), 0));
    PostQuitMessage(7);
    // The quit is held back until no posted message is waiting, which is why this one still
    // arrives.
    ASSERT_TRUE(PostMessageA(w, WM_USER + 1, 5, 0)); // posted after the quit, still before it
    seen.clear();
    MSG msg;
    int dispatched = 0;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++dispatched;
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    std::vector<WPARAM> order;
    for (const Seen& s : seen)
        if (s.message == WM_USER + 1)
            order.push_back(s.wParam);
    EXPECT_EQ(order, (std::vector<WPARAM>{0, 1, 2, 3, 4, 5}));
    // Five messages from the loop and one after the quit. GetMessageA returns 0 for WM_QUIT, so
    // the quit itself is not dispatched.
    EXPECT_EQ(dispatched, 6);
}

TEST_F(WindowTest, PostToDeadWindowFails) {
    HWND w = Open();
    DestroyWindow(w);
    --opened;
    EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
}

TEST_F(WindowTest, InvalidationGivesExactlyOnePaintAfterPostedMessages) {
    HWND w = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    // Uses up the first paint of the newly shown window, so the one counted below comes from the
    // invalidations.
    TestingPumpUntilIdle();
    seen.clear();
    RECT r{0, 0, 10, 10};
    InvalidateRect(w, &r, TRUE);
    InvalidateRect(w, nullptr, FALSE); // two invalidations, one paint
    PostMessageA(w, WM_USER + 2, 0, 0);
    MSG msg;
    std::vector<UINT> order;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        DispatchMessageA(&msg);
    }
    // WM_PAINT is produced only once no posted message is left, so it comes second although the
    // invalidations were made first. WM_ERASEBKGND is missing from this list because it is sent
    // straight to the procedure.
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 2, WM_PAINT}));
    EXPECT_EQ(Count(w, WM_PAINT), 1);
    // The erase request of the first invalidation survives the second, which passes FALSE.
    EXPECT_EQ(Count(w, WM_ERASEBKGND), 1);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
}

TEST_F(WindowTest, HiddenWindowGetsNoPaintUntilShown) {
    HWND w = Open();
    InvalidateRect(w, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(Count(w, WM_PAINT), 0);
    // ShowWindow returns whether the window was visible before: FALSE here, TRUE at the later
    // hide.
    EXPECT_FALSE(ShowWindow(w, SW_SHOWNOACTIVATE));
    TestingPumpUntilIdle();
    EXPECT_EQ(Count(w, WM_PAINT), 1);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(w));
}

// UpdateWindow sends WM_PAINT directly, so no message loop is needed here. A newly shown window
// starts invalid, giving count 1; the second call finds nothing to paint; after the invalidation
// the count reaches 2.
TEST_F(WindowTest, UpdateWindowPaintsAtOnceOnlyWhenInvalid) {
    HWND w = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    UpdateWindow(w);
    EXPECT_EQ(Count(w, WM_PAINT), 1);
    UpdateWindow(w);
    EXPECT_EQ(Count(w, WM_PAINT), 1);
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
    EXPECT_EQ(Count(w, WM_PAINT), 2);
}

TEST_F(WindowTest, ValidateRectRemovesThePendingPaint) {
    HWND w = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    // A null rectangle validates the whole client area, so the paint due from showing the window
    // never comes.
    ValidateRect(w, nullptr);
    TestingPumpUntilIdle();
    EXPECT_EQ(Count(w, WM_PAINT), 0);
}

TEST_F(WindowTest, EraseBackgroundFillsWithTheClassBrush) {
    HWND w = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    // Lets the first erase happen before the black fill; otherwise the later paint would erase the
    // whole window and hide what is tested.
    UpdateWindow(w);
    HDC dc = GetDC(w);
    RECT all{0, 0, 300, 300};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(w, dc);
    EXPECT_EQ(TestingWindowPixel(w, 5, 5), RGB(0, 0, 0));
    RECT part{0, 0, 10, 10};
    InvalidateRect(w, &part, TRUE);
    UpdateWindow(w);
    EXPECT_EQ(TestingWindowPixel(w, 5, 5), RGB(255, 255, 255));
    // Only the 10 by 10 part was invalidated, so (5, 5) turns white while (20, 20) keeps the
    // black.
    EXPECT_EQ(TestingWindowPixel(w, 20, 20), RGB(0, 0, 0)) << "erased outside the invalid part";
}

TEST_F(WindowTest, ClientRectIsWindowRectLessCaptionAndFrame) {
    HWND w = Open(WS_POPUP | WS_CAPTION);
    RECT window, client;
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    EXPECT_EQ(window.left, 10);
    EXPECT_EQ(window.top, 20);
    EXPECT_EQ(window.right - window.left, 300);
    int frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    // The frame is taken off on both sides, the caption once and from the height only. The client
    // origin is therefore one frame width right of the window's left edge, at 10 + frame.
    EXPECT_EQ(client.right, 300 - 2 * frame);
    EXPECT_EQ(client.bottom, 200 - 2 * frame - GetSystemMetrics(SM_CYCAPTION));
    POINT p{0, 0};
    ClientToScreen(w, &p);
    EXPECT_EQ(p.x, 10 + frame);
}

TEST_F(WindowTest, SetWindowPosMovesWithoutResizingAndSendsSizeOnResize) {
    HWND w = Open();
    seen.clear();
    // SWP_NOSIZE makes the two zeros for width and height ignored.
    SetWindowPos(w, HWND_TOP, 50, 60, 0, 0, SWP_NOSIZE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(Count(w, WM_SIZE), 0);
    EXPECT_EQ(Count(w, WM_MOVE), 1);
    MoveWindow(w, 50, 60, 400, 250, TRUE);
    ASSERT_EQ(Count(w, WM_SIZE), 1);
    RECT client;
    GetClientRect(w, &client);
    // The low word of WM_SIZE's lParam is the client width. This reads the last recorded message,
    // so it relies on WM_SIZE being the last one the resize sends.
    EXPECT_EQ(LOWORD(seen.back().lParam) + 0, client.right);
}

// A window's image is made when something is first drawn on it, at the size the window has then:
// a window created, sized and sized again before that never holds an image of each size.
TEST_F(WindowTest, ImageIsMadeWhenFirstDrawnOnAtTheSizeOfThatMoment) {
    // The count covers all live windows, so the test compares against this start value instead of
    // a fixed number.
    const int before = TestingLiveWindowObjects().images;
    HWND w = Open(WS_POPUP);
    MoveWindow(w, 0, 0, 1700, 1000, FALSE);
    MoveWindow(w, 0, 0, 900, 700, FALSE);
    EXPECT_EQ(TestingLiveWindowObjects().images, before) << "an image before anything was drawn";
    HDC dc = GetDC(w);
    // The last pixel of a 900 by 700 client area; WS_POPUP alone has no frame or caption to
    // subtract. Reading x = 900 below is one past the edge.
    SetPixel(dc, 899, 699, RGB(1, 2, 3));
    ReleaseDC(w, dc);
    EXPECT_EQ(TestingLiveWindowObjects().images, before + 1);
    EXPECT_EQ(TestingWindowPixel(w, 899, 699), RGB(1, 2, 3));
    EXPECT_EQ(TestingWindowPixel(w, 0, 0), RGB(255, 255, 255)) << "the class background";
    EXPECT_EQ(TestingWindowPixel(w, 900, 0), CLR_INVALID) << "the image has the window's size";
    // From then on a resize keeps what was drawn.
    MoveWindow(w, 0, 0, 1000, 800, FALSE);
    EXPECT_EQ(TestingWindowPixel(w, 899, 699), RGB(1, 2, 3));
    EXPECT_EQ(TestingWindowPixel(w, 950, 750), RGB(255, 255, 255));
}

// A whole picture copied onto a window nothing was drawn on yet becomes the window's image without
// one being made first; drawing on either afterwards leaves the other as it was.
TEST_F(WindowTest, WholePictureCopiedOntoANewWindowStaysApartFromIt) {
    HWND w = Open(WS_POPUP);
    HDC screen = GetDC(nullptr);
    // Made from the screen's context because a fresh memory context holds a monochrome bitmap, and
    // a bitmap compatible with that would have no colours. The smaller one further down can use
    // memory, which has this bitmap selected by then.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 200);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(bitmap, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetPixel(memory, 0, 0, RGB(10, 20, 30));
    SetPixel(memory, 299, 199, RGB(40, 50, 60));
    const int before = TestingLiveWindowObjects().images;
    HDC dc = GetDC(w);
    // The picture is exactly the window's 300 by 200, so the copy covers all of it.
    ASSERT_TRUE(BitBlt(dc, 0, 0, 300, 200, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(TestingLiveWindowObjects().images, before + 1);
    EXPECT_EQ(TestingWindowPixel(w, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(TestingWindowPixel(w, 299, 199), RGB(40, 50, 60));
    EXPECT_EQ(TestingWindowPixel(w, 150, 100), RGB(0, 0, 0));
    // Each side is drawn on in turn and the other read back, so pixels shared in either direction
    // would show.
    SetPixel(dc, 150, 100, RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(memory, 150, 100), RGB(0, 0, 0)) << "the window drew on the picture";
    SetPixel(memory, 1, 1, RGB(0, 255, 0));
    EXPECT_EQ(TestingWindowPixel(w, 1, 1), RGB(0, 0, 0)) << "the picture drew on the window";
    EXPECT_EQ(TestingWindowPixel(w, 150, 100), RGB(255, 0, 0));
    ReleaseDC(w, dc);
    // A smaller picture copied whole onto another new window covers only its own part of it.
    HWND second = Open(WS_POPUP);
    HDC small = CreateCompatibleDC(nullptr);
    HBITMAP part = CreateCompatibleBitmap(memory, 100, 50);
    HGDIOBJ oldPart = SelectObject(small, part);
    SetPixel(small, 99, 49, RGB(70, 80, 90));
    dc = GetDC(second);
    ASSERT_TRUE(BitBlt(dc, 0, 0, 100, 50, small, 0, 0, SRCCOPY));
    ReleaseDC(second, dc);
    EXPECT_EQ(TestingWindowPixel(second, 99, 49), RGB(70, 80, 90));
    // Outside the 100 by 50 picture the window shows its class background, not black.
    EXPECT_EQ(TestingWindowPixel(second, 299, 199), RGB(255, 255, 255));
    // The contexts get their first bitmaps back before anything is deleted, since a bitmap cannot
    // be deleted while it is selected into a context.
    SelectObject(small, oldPart);
    DeleteDC(small);
    DeleteObject(part);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

// A window's picture of several megabytes keeps what was drawn where the old and new sizes
// overlap, and shows the class background where it grew, growing and shrinking.
TEST_F(WindowTest, LargeWindowKeepsItsPictureAcrossResizes) {
    HWND w = Open(WS_POPUP);
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    auto client = [&] {
        RECT r{};
        GetClientRect(w, &r);
        return std::pair{static_cast<int>(r.right), static_cast<int>(r.bottom)};
    };
    MoveWindow(w, 0, 0, 1700, 1300, TRUE);
    UpdateWindow(w);
    ASSERT_EQ(client(), (std::pair{1700, 1300}));
    // The four corners of the 1700 by 1300 area, its middle, and the last pixel that still fits
    // into 1600 by 1200.
    const std::vector<std::pair<int, int>> marks = {{0, 0},       {1699, 0},  {0, 1299},
                                                    {1699, 1299}, {850, 650}, {1599, 1199}};
    HDC dc = GetDC(w);
    for (const auto& [x, y] : marks)
        SetPixel(dc, x, y, RGB(0x12, 0x34, 0x56));
    ReleaseDC(w, dc);
    struct Step {
        int width, height;
    };
    // Order matters, as each step starts from the picture the last one left. Growing to 1900 by
    // 1400 keeps all six marks; 1600 by 1200 keeps three: (0, 0), (850, 650) and (1599, 1199). The
    // third step grows by a few pixels only, to an odd width.
    for (const Step& step : {Step{1900, 1400}, Step{1600, 1200}, Step{1601, 1236}}) {
        SCOPED_TRACE(std::to_string(step.width) + " x " + std::to_string(step.height));
        MoveWindow(w, 0, 0, step.width, step.height, TRUE);
        ASSERT_EQ(client(), (std::pair{step.width, step.height}));
        dc = GetDC(w);
        for (const auto& [x, y] : marks) {
            if (x < step.width && y < step.height) {
                EXPECT_EQ(GetPixel(dc, x, y), RGB(0x12, 0x34, 0x56)) << x << ", " << y;
            }
        }
        // No mark was set here, so it must stay white; a shifted row or a stray copy could colour
        // it.
        EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
        ReleaseDC(w, dc);
        UpdateWindow(w);
    }
    // The parts cut off by the smallest size and grown again show the white background.
    MoveWindow(w, 0, 0, 1900, 1400, TRUE);
    UpdateWindow(w);
    dc = GetDC(w);
    // The last three points were marks until the 1600 by 1200 step cut them off. White here shows
    // that old pixels do not come back when the window grows again.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {1899, 1399}, {1750, 100}, {10, 1350}, {1699, 0}, {0, 1299}, {1699, 1299}})
        EXPECT_EQ(GetPixel(dc, x, y), RGB(255, 255, 255)) << x << ", " << y;
    EXPECT_EQ(GetPixel(dc, 850, 650), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(GetPixel(dc, 1599, 1199), RGB(0x12, 0x34, 0x56));
    ReleaseDC(w, dc);
}

TEST_F(WindowTest, WindowLongsKeepUserDataExtraBytesAndStyle) {
    HWND w = Open();
    // The setter returns the previous value, which is 0 for a new window.
    EXPECT_EQ(SetWindowLongA(w, GWL_USERDATA, 99), 0);
    EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA), 99);
    EXPECT_EQ(SetWindowLongA(w, 4, -5), 0);
    EXPECT_EQ(GetWindowLongA(w, 4), -5);
    EXPECT_EQ(GetWindowLongA(w, 0), 0);
    // A 4-byte value at offset 6 would end at byte 10, beyond the 8 that the class reserves.
    EXPECT_EQ(SetWindowLongA(w, 6, 1), 0) << "past the 8 extra bytes";
    int local = 0;
    // The Ptr form is needed because a pointer can be wider than the 32-bit value that
    // SetWindowLongA stores.
    SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&local));
    EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtrA(w, GWLP_USERDATA)), &local);
    EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & static_cast<LONG>(WS_POPUP));
}

TEST_F(WindowTest, ClassLongsAreSharedByTheWindowsOfTheClass) {
    HWND a = Open();
    HWND b = Open();
    EXPECT_EQ(GetClassLongA(a, GCL_STYLE), CS_DBLCLKS);
    EXPECT_EQ(GetClassLongA(a, GCL_CBWNDEXTRA), 8u);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(a, GCLP_HBRBACKGROUND)), white);
    SetClassLongPtrA(a, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(black));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(b, GCLP_HBRBACKGROUND)), black);
    // Puts the white brush back: the class lasts for the whole suite, and other tests expect a
    // white background.
    SetClassLongPtrA(b, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(white));
    EXPECT_EQ(GetClassLongA(a, 0), 0u) << "the class has no extra bytes";
}

TEST_F(WindowTest, ShowAndHideSendShowWindow) {
    HWND w = Open();
    ShowWindow(w, SW_SHOWNOACTIVATE);
    ShowWindow(w, SW_SHOW); // already visible: no second message
    ShowWindow(w, SW_HIDE);
    std::vector<WPARAM> shown;
    // For WM_SHOWWINDOW wParam is TRUE when showing and FALSE when hiding, so three calls leave
    // just two entries.
    for (const Seen& s : seen)
        if (s.message == WM_SHOWWINDOW)
            shown.push_back(s.wParam);
    EXPECT_EQ(shown, (std::vector<WPARAM>{TRUE, FALSE}));
}

TEST_F(WindowTest, FindWindowAndEnumWindowsSeeTopLevelWindowsByClassAndCaption) {
    HWND a = Open();
    HWND b = Open();
    SetWindowTextA(b, "Second");
    // Both windows match the class, and the one created first is expected. The lower-case name
    // shows that the lookup ignores case.
    EXPECT_EQ(FindWindowA("recorderwindow", nullptr), a);
    EXPECT_EQ(FindWindowA(nullptr, "Second"), b);
    // Class and caption must both match; the class alone is not enough.
    EXPECT_EQ(FindWindowA("RecorderWindow", "Nothing"), nullptr);
    std::vector<HWND> found;
    // The callback has no captures, so it can be passed as a plain function pointer, and the
    // vector's address travels in the LPARAM. Returning TRUE continues the enumeration; FALSE
    // would stop it.
    EnumWindows(
        [](HWND w, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    EXPECT_EQ(found, (std::vector<HWND>{a, b}));
    EXPECT_EQ(TestingFindWindows("RecorderWindow").size(), 2u);
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocus) {
    HWND a = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    HWND b = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    // Starts from a known focus, whichever window took it when they were shown.
    SetFocus(a);
    seen.clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    // Exactly two messages: the old window hears of its loss before the new one hears of its gain.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_KILLFOCUS);
    EXPECT_EQ(seen[0].window, a);
    EXPECT_EQ(seen[1].message, WM_SETFOCUS);
    EXPECT_EQ(seen[1].window, b);
    DestroyWindow(b);
    --opened;
    // The focus does not fall back to a when its holder is destroyed.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, CaptureIsKeptUntilReleased) {
    HWND w = Open();
    // SetCapture returns the previous holder, and there is none yet.
    EXPECT_EQ(SetCapture(w), nullptr);
    EXPECT_EQ(GetCapture(), w);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTest, CloseBoxDestroysThroughSysCommandAndClose) {
    HWND w = Open(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // Recorder passes both steps to DefWindowProcA: it answers SC_CLOSE with WM_CLOSE, and
    // WM_CLOSE by destroying the window.
    SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    --opened;
    EXPECT_EQ(Count(w, WM_CLOSE), 1);
    EXPECT_EQ(Count(w, WM_DESTROY), 1);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTest, MouseInputReachesTheProcedureWithClientCoordinates) {
    HWND w = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    seen.clear();
    TestingClick(w, 30, 40);
    TestingDoubleClick(w, 30, 40);
    TestingClick(w, 5, 6, true);
    std::vector<UINT> buttons;
    // The message range leaves out mouse moves, which have a lower number than WM_LBUTTONDOWN.
    for (const Seen& s : seen)
        if (s.message >= WM_LBUTTONDOWN && s.message <= WM_RBUTTONUP)
            buttons.push_back(s.message);
    // The first pair is the single click and the next four are the double click, whose second
    // press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN because the class has
    // CS_DBLCLKS. The last pair is the right click.
    EXPECT_EQ(buttons,
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                 WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    for (const Seen& s : seen) {
        // Only the left presses at (30, 40) are examined; the right click was made at (5, 6).
        if (s.message == WM_LBUTTONDOWN) {
            EXPECT_EQ(GET_X_LPARAM(s.lParam), 30);
            EXPECT_EQ(GET_Y_LPARAM(s.lParam), 40);
            EXPECT_TRUE(s.wParam & MK_LBUTTON);
        }
    }
}

// A click in a window that is not the active one activates it first, so that its keys reach it.
TEST_F(WindowTest, ClickActivatesTheClickedWindow) {
    HWND a = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    HWND b = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    // b was shown last, so a is made active explicitly; otherwise the click on b might have
    // nothing to change.
    SetActiveWindow(a);
    ASSERT_EQ(GetActiveWindow(), a);
    seen.clear();
    TestingClick(b, 10, 10);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(Count(b, WM_LBUTTONDOWN), 1);
    TestingClick(a, 10, 10);
    EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(WindowTest, KeysArriveAsDocumentedVirtualKeysAndCharacters) {
    HWND w = Open(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    struct Case {
        int vk;
        UINT expectedChar; // 0: no WM_CHAR
    };
    const Case cases[] = {{VK_HOME, 0},      {VK_END, 0},      {VK_LEFT, 0}, {VK_UP, 0},
                          {VK_RIGHT, 0},     {VK_DOWN, 0},     {'A', 'a'},   {'7', '7'},
                          {VK_RETURN, '\r'}, {VK_ESCAPE, 0x1B}};
    // Each key must begin with WM_KEYDOWN and end with WM_KEYUP, with a WM_CHAR between them only
    // where one is expected. The letter key is 'A' as a virtual key but gives 'a', as Shift is not
    // held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        seen.clear();
        TestingKey(w, c.vk);
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen.front().message, WM_KEYDOWN);
        EXPECT_EQ(seen.front().wParam, static_cast<WPARAM>(c.vk));
        EXPECT_EQ(seen.back().message, WM_KEYUP);
        EXPECT_EQ(Count(w, WM_CHAR), c.expectedChar ? 1 : 0);
        for (const Seen& s : seen) {
            if (s.message == WM_CHAR) {
                EXPECT_EQ(s.wParam, c.expectedChar);
            }
        }
    }
}

TEST_F(WindowTest, TimerPostsWmTimerWhenQueueIsEmpty) {
    HWND w = Open();
    ASSERT_EQ(SetTimer(w, 3, 1, nullptr), 3u);
    MSG msg{};
    // Stops at the first WM_TIMER without dispatching it, so msg still holds the timer's id for
    // the checks below.
    while (GetMessageA(&msg, nullptr, 0, 0) && msg.message != WM_TIMER)
        DispatchMessageA(&msg);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_TRUE(KillTimer(w, 3));
    // The timer is already gone, so the second call fails.
    EXPECT_FALSE(KillTimer(w, 3));
}

TEST_F(WindowTest, NestedModalLoopRunsUntilDoneAndPassesQuitOut) {
    HWND w = Open();
    bool done = false;
    PostMessageA(w, WM_USER + 3, 0, 0);
    // The loop asks this function whether it may end. It answers true once the posted message has
    // reached the procedure, which shows that the nested loop dispatches messages itself.
    TestingRunNestedLoop([&] {
        done = Count(w, WM_USER + 3) == 1;
        return done;
    });
    EXPECT_TRUE(done);
    PostQuitMessage(3);
    TestingRunNestedLoop([] { return false; }); // ends at the quit and posts it again
    MSG msg;
    // The quit code 3 must survive the nested loop, so that the outer loop ends with the same
    // code.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowTest, MaximisedWindowFillsTheWorkAreaBelowItsCaption) {
    HWND w = Open(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    // Drops the messages of the creation, so the single WM_SIZE counted below belongs to
    // ShowWindow.
    seen.clear();
    ShowWindow(w, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(w));
    ASSERT_EQ(Count(w, WM_SIZE), 1);
    WPARAM kind = 0;
    for (const Seen& s : seen)
        if (s.message == WM_SIZE)
            kind = s.wParam;
    EXPECT_EQ(kind, SIZE_MAXIMIZED);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, GetSystemMetrics(SM_CXMAXIMIZED));
    // Only the caption is taken off here, with no frame on any side, unlike the fixed-size window
    // tested above.
    EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYMAXIMIZED) - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(Count(w, WM_SETFOCUS), 1) << "showing activates";
}

TEST_F(WindowTest, DesktopWindowCoversTheScreen) {
    RECT r;
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
}

} // namespace
