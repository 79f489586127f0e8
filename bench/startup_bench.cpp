// Speed of the program's start and of the main window's repaint, offscreen on a 1920 x 1080
// screen, in a data directory laid out as ./run.sh lays it out for a new user (data/ copied, no
// units file), so the start ends with the input-units warning, which the test driver answers
// (OK) as a user would:
// - start-up: from creating the application to the end of the main window's first WM_PAINT, each
//   run in a fresh child process as a real start would be (resources, classes, window, paint);
//   the child checks that the paint showed the background (sky above, water below) before it
//   reports its time;
// - repaint: one main-window WM_PAINT after a page was moved over the window, which invalidates
//   the whole main window as a page's drag does; the start must have asked exactly the
//   input-units warning and a repaint must restore a blacked-out window, before anything is timed.
// Run with --benchmark_filter to pick one; the start-up benchmark must run before the repaint one,
// which creates the application in this process.
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/testing_dialogs.h"
#include "platform/user.h"
#include "platform/win.h"
#include "resources/register_resources.h"
#include "resources/resource_ids.h"
#include "input/units_file.h"
#include "state/app_state.h"
#include "state/install_hooks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

bool ApplicationCreated = false;

// A scratch drive root with the data directory ./run.sh lays out for a new user (a copy of data/,
// no units file), made the current directory and removed at the end; the offscreen screen's size
// through a configuration file.
void PrepareProcess() {
    static bool done = false;
    if (done)
        return;
    done = true;
    static char root[] = "/tmp/keldor-bench-XXXXXX";
    if (!::mkdtemp(root))
        std::abort();
    std::atexit([] { std::filesystem::remove_all(root); });
    const std::string data = std::string(root) + "/ZEPO";
    const std::string screens = std::string(root) + "/screens.json";
    std::ofstream(screens) << "{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": "
                           << kScreenWidth << ", \"height\": " << kScreenHeight
                           << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n";
    std::filesystem::copy(std::string(KELDOR_SOURCE_DIR) + "/data", data,
                          std::filesystem::copy_options::recursive);
    if (::chdir(data.c_str()) != 0)
        std::abort();
    ::setenv("KELDOR_DRIVE", root, 1);
    ::setenv("XDG_RUNTIME_DIR", root, 1);
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
}

// True when the main window shows the background picture: sky at its top, water at its bottom.
bool ShowsBackground(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    const COLORREF top = GetPixel(dc, 4, 4);
    const COLORREF bottom = GetPixel(dc, 4, client.bottom - 4);
    ReleaseDC(window, dc);
    return client.bottom > 8 && top != CLR_INVALID && bottom != CLR_INVALID && top != bottom &&
           GetBValue(top) > GetBValue(bottom);
}

HINSTANCE StartApplication() {
    static int argc = 1;
    static char name[] = "startup_bench";
    static char* argv[] = {name, nullptr};
    InstallHooks();
    HINSTANCE instance = CreateApplication(argc, argv);
    ApplicationCreated = true;
    return instance;
}

// --- Start-up ------------------------------------------------------------------------------------

Clock::time_point StartTime;
int ResultPipe = -1;
WNDPROC MainProc = nullptr;

// The main window's procedure with a stop watch: the child reports the time of its first paint
// and ends there.
LRESULT TimedMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = MainProc(window, message, wParam, lParam);
    if (message == WM_PAINT) {
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - StartTime).count();
        if (!ShowsBackground(window))
            ms = -2; // a paint that drew nothing must not count as a fast start
        const bool written = ::write(ResultPipe, &ms, sizeof ms) == sizeof ms;
        ::_exit(written ? 0 : 1);
    }
    return result;
}

void TimeMainWindowClass(HINSTANCE instance) {
    char name[40] = "";
    WNDCLASSA wc{};
    if (LoadStringA(instance, kStringMainClass, name, sizeof name) == 0 ||
        !GetClassInfoA(instance, name, &wc))
        ::_exit(2);
    MainProc = wc.lpfnWndProc;
    UnregisterClassA(name, instance);
    wc.lpfnWndProc = TimedMainProc;
    wc.lpszClassName = name;
    if (RegisterClassA(&wc) == 0)
        ::_exit(2);
}

// The start as main() and WinMain do it, in a child process; milliseconds, or -1 on failure.
double StartOnceInChild() {
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ResultPipe = fds[1];
        StartTime = Clock::now();
        HINSTANCE instance = StartApplication();
        RegisterResources();
        if (!ShellStart.registerWindowClasses(instance))
            ::_exit(2);
        TimeMainWindowClass(instance);
        ShellStart.createMainWindow(instance, SW_SHOWNORMAL);
        ::_exit(3); // no paint
    }
    ::close(fds[1]);
    double ms = -1;
    if (child < 0 || ::read(fds[0], &ms, sizeof ms) != sizeof ms)
        ms = -1;
    ::close(fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return ms;
}

void BM_StartupToFirstMainWindowPaint(benchmark::State& state) {
    PrepareProcess();
    if (ApplicationCreated) {
        state.SkipWithError("the application already exists in this process: run this first");
        return;
    }
    for (auto _ : state) {
        const double ms = StartOnceInChild();
        if (ms < 0) {
            state.SkipWithError(ms == -2 ? "the main window's first paint showed no background"
                                         : "the child process did not paint its main window");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_StartupToFirstMainWindowPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// --- Repaint -------------------------------------------------------------------------------------

void ProcessPending() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void BM_MainWindowRepaintAfterPageMove(benchmark::State& state) {
    PrepareProcess();
    HINSTANCE instance = StartApplication();
    RegisterResources();
    static const int registered = ShellStart.registerWindowClasses(instance);
    if (!MainWindow) {
        // The start asks the input-units warning (no units file): answered OK, as a user would.
        TestingAnswerMessageBoxes({IDOK});
        if (!registered || !ShellStart.createMainWindow(instance, SW_SHOWNORMAL)) {
            state.SkipWithError("the main window could not be started");
            return;
        }
        const std::vector<TestingMessageBox>& asked = TestingMessageBoxesShown();
        if (asked.size() != 1 || asked[0].text != kUnitsFileMissingText) {
            state.SkipWithError("the start did not ask exactly the input-units warning");
            return;
        }
    }
    // A page-sized window over the main window, moved back and forth as a drag moves a page.
    HWND page = CreateWindowExA(0, "w_static", "page", WS_POPUP | WS_CAPTION, 200, 200, 800, 600,
                                MainWindow, nullptr, instance, nullptr);
    ShowWindow(page, SW_SHOWNORMAL);
    UpdateWindow(MainWindow);
    ProcessPending();
    RECT client{};
    GetClientRect(MainWindow, &client);
    // The timed repaint must restore the picture: black it out, repaint, look.
    HDC dc = GetDC(MainWindow);
    PatBlt(dc, 0, 0, client.right, client.bottom, BLACKNESS);
    ReleaseDC(MainWindow, dc);
    InvalidateRect(MainWindow, nullptr, TRUE);
    UpdateWindow(MainWindow);
    if (!ShowsBackground(MainWindow)) {
        state.SkipWithError("a repaint of the main window did not show the background");
        DestroyWindow(page);
        return;
    }
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 8;
        SetWindowPos(page, HWND_TOP, 200 + 40 * step, 200 + 20 * step, 0, 0, SWP_NOSIZE);
        InvalidateRect(MainWindow, nullptr, TRUE);
        const Clock::time_point start = Clock::now();
        UpdateWindow(MainWindow);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        ProcessPending();
    }
    state.counters["width"] = client.right;
    state.counters["height"] = client.bottom;
    DestroyWindow(page);
}
BENCHMARK(BM_MainWindowRepaintAfterPageMove)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
