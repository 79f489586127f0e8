// RegisterWindowClasses and CreateMainWindow.
#include "shell/window_classes.h"

#include "pages/result_page.h"

#include "graphs/graph_2d_window.h"
#include "graphs/graph_3d_window.h"
#include "input/alk_graph.h"
#include "input/calendar_control.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "products/limit_check.h"

#include "resources/graph_2d_menu.h"
#include "resources/graph_3d_menu.h"
#include "resources/resource_ids.h"
#include "shell/about_box.h"
#include "shell/load_configuration.h"
#include "shell/main_commands.h"
#include "shell/main_window.h"
#include "shell/toolbars.h"
#include "state/display_config.h"
#include "ui/menu_state.h"
#include "ui/progress_window.h"

#include <cstdio>

namespace {

enum class Brush { None, White };
enum class Cursor { Arrow, Wait };

// One row per class, in the order of registration. A class named by a string id takes its name
// from the string table; the static-text classes have fixed names. Result pages, graphs, help,
// progress and calendar classes join this table with their window procedures.
struct ClassRow {
    // When this is not 0, fixedName is not read; when it is 0, fixedName must not be null.
    unsigned nameId; // 0: fixed name below
    const char* fixedName;
    WNDPROC proc;
    UINT style;
    Cursor cursor;
    // None gives the class no background brush, so Windows erases nothing and the window procedure
    // has to cover the whole client area.
    Brush background;
    bool applicationIcon;
    int menu; // 0: none
};

// Repaints the whole window when its width or height changes, not just the newly exposed strip.
// The graph classes use CS_DBLCLKS instead, without which they would receive no double-click
// messages.
constexpr UINT kRedraw = CS_HREDRAW | CS_VREDRAW;

const ClassRow kClasses[] = {
    {kStringMainClass, nullptr, MainWndProc, kRedraw, Cursor::Arrow, Brush::None, true, kMenuMain},
    {0, "w_static", StaticTextProc, kRedraw, Cursor::Arrow, Brush::White, false, 0},
    {0, "w_static_ctr", StaticTextCenterProc, kRedraw, Cursor::Arrow, Brush::White, false, 0},
    {0, "w_static_rt", StaticTextRightProc, kRedraw, Cursor::Arrow, Brush::White, false, 0},
    // The About box's logo panel (the layer's dialogs paint controls only).
    {0, kAboutLogoClass, AboutLogoProc, kRedraw, Cursor::Arrow, Brush::White, false, 0},
    {kString2DGraphClass, nullptr, TwoDGraphWndProc, CS_DBLCLKS, Cursor::Arrow, Brush::White, true,
     kMenuGraph2D},
    {kString3DGraphClass, nullptr, GraphWndProc, CS_DBLCLKS, Cursor::Arrow, Brush::White, true,
     kMenuGraph3D},
};

// The box has no owner because every call comes before a main window exists. The longest reason is
// 95 characters, which fits the buffer with the opening words.
void ShowStartupFailure(const char* what) {
    char text[256];
    std::snprintf(text, sizeof text, "I'm sorry, Keldor cannot start: %s", what);
    MessageBoxA(nullptr, text, kStartupFailureCaption, MB_OK | MB_ICONSTOP);
}

} // namespace

// Stops at the first class that fails, after a box naming it, and returns 0, on which WinMain ends
// the program.
int RegisterWindowClasses(HINSTANCE instance) {
    // One structure serves all rows. Each pass sets every field that varies, so nothing carries
    // over from the row before; the extra class and window bytes stay 0.
    WNDCLASSA wc{};
    wc.hInstance = instance;
    for (const ClassRow& row : kClasses) {
        // A local buffer is enough because RegisterClassA copies the name. Names are limited to 39
        // characters.
        char name[40] = "";
        if (row.nameId != 0) {
            if (LoadStringA(instance, row.nameId, name, sizeof name) == 0) {
                char what[96];
                std::snprintf(what, sizeof what, "the window class name %u is missing.",
                              row.nameId);
                ShowStartupFailure(what);
                return 0;
            }
        } else {
            std::snprintf(name, sizeof name, "%s", row.fixedName);
        }
        wc.lpszClassName = name;
        wc.lpfnWndProc = row.proc;
        wc.style = row.style;
        // The null instance selects the system's own cursors, and likewise its icon below.
        wc.hCursor = LoadCursorA(nullptr, row.cursor == Cursor::Wait ? IDC_WAIT : IDC_ARROW);
        wc.hbrBackground = row.background == Brush::White
                               ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                               : nullptr;
        wc.hIcon = row.applicationIcon ? LoadIconA(nullptr, IDI_APPLICATION) : nullptr;
        wc.lpszMenuName = row.menu ? MAKEINTRESOURCEA(row.menu) : nullptr;
        // Also fails when the name is already registered, for example if two string ids load the
        // same text.
        if (RegisterClassA(&wc) == 0) {
            char what[96];
            std::snprintf(what, sizeof what, "the window class \"%s\" cannot be registered.", name);
            ShowStartupFailure(what);
            return 0;
        }
    }
    // The progress window and the calendar control register under their own fixed names.
    if (RegisterProgressWindowClass(instance) == 0) {
        ShowStartupFailure("the window class \"ProgressBar\" cannot be registered.");
        return 0;
    }
    if (RegisterCalendarClass(instance) == 0) {
        ShowStartupFailure("the window class \"CALENDAR\" cannot be registered.");
        return 0;
    }
    if (RegisterAlkGraphClasses(instance) == 0) {
        ShowStartupFailure("the pH-alkalinity graph window classes cannot be registered.");
        return 0;
    }
    if (RegisterResultPageClasses(instance) == 0) {
        ShowStartupFailure("the result page window classes cannot be registered.");
        return 0;
    }
    // Set only after every class is registered, so the registration functions are handed the
    // instance as an argument.
    AppInstance = instance;
    CurrentDrive = 2; // the drive root stands for drive C
    return 1;
}

int CreateMainWindow(HINSTANCE instance, int /*showCommand*/) {
    char className[40] = "";
    char title[40] = "";
    // The class name comes from the same string id as the first row of kClasses, which is how the
    // window gets MainWndProc and the main menu.
    if (LoadStringA(instance, kStringMainClass, className, sizeof className) == 0 ||
        LoadStringA(instance, kStringMainTitle, title, sizeof title) == 0) {
        ShowStartupFailure("the main window's class name or title is missing.");
        return 0;
    }
    HWND window = CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW | WS_MAXIMIZE,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) {
        ShowStartupFailure("the main window cannot be created.");
        return 0;
    }
    // WM_CREATE and the other messages sent during creation reach MainWndProc before this
    // assignment.
    MainWindow = window;
    // Needed here as well: WinMain skips RegisterWindowClasses when there is a previous instance,
    // and the toolbars load their bitmaps through AppInstance.
    AppInstance = instance;
    InstallProductLimitCheck();

    // The show command passed to WinMain is ignored; the window always opens maximized.
    ShowWindow(window, SW_SHOWMAXIMIZED);
    UpdateWindow(window);
    // Keep this ahead of the toolbar code below, which reads the display configuration for whether
    // to build them, their layout and their icon size.
    LoadConfiguration(window);

    // Windows returns the same number to every program that registers the same name, so changing
    // one of these texts would break exchange with programs using the old one.
    RichTextClipboardFormat = RegisterClipboardFormatA("rich text format");
    AnalysisClipboardFormat = RegisterClipboardFormatA("hvIntermediate");
    AnalysisExtClipboardFormat = RegisterClipboardFormatA("hvIntermediateExt");

    if (DisplayConfig.ShowToolbars) {
        // The main toolbar goes first because the second one uses its image lists and is placed by
        // its height.
        CreateMainToolbar(window);
        CreateWhatIfToolbar(window);
    }
    RefreshMenuState();
    // Runs last so that it applies on top of the menu state just refreshed.
    GrayCommandsWithoutHandler();
    return 1;
}
