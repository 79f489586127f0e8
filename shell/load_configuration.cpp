// LoadConfiguration, step by step in its fixed order.
#include "shell/load_configuration.h"

#include "platform/kernel.h"
#include "platform/message_box.h"

#include "engine/units.h"
#include "input/units_file.h"
#include "shell/file_access.h"
#include "shell/main_window.h"
#include "state/data_directory.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/report_headers.h"
#include "state/startup_defaults.h"

#include <cstdio>
#include <string>

namespace {

void ShowWarning(const char* text) {
    MessageBoxA(nullptr, text, "WARNING", MB_OK | MB_ICONINFORMATION);
}

// The message of the units file: its own words, then, when something was wrong with the file,
// the file and the reason.
void ShowUnitsWarning(const char* text, const std::string& reason) {
    if (reason.empty()) {
        ShowWarning(text);
        return;
    }
    const std::string shown = std::string(text) + "\n\n" + UnitsFileShownPath() + ":\n" + reason;
    ShowWarning(shown.c_str());
}

void LoadUnitsConfiguration() {
    ResetUnitSettings();
    std::string reason;
    switch (LoadUnitSettings(&reason)) {
    case UnitsFileRead::Missing:
        ShowUnitsWarning(kUnitsFileMissingText, reason);
        break;
    case UnitsFileRead::OlderLayout:
    case UnitsFileRead::Damaged:
        ShowUnitsWarning(kUnitsFileCheckText, reason);
        break;
    case UnitsFileRead::Loaded:
        break;
    }
}

void CreateBoldScreenFont() {
    const int height = ScreenRect.bottom - ScreenRect.top;
    BoldScreenFont = CreateFontA(static_cast<int>(height / 75.0), 0, 0, 0, FW_BOLD, 0, 0, 0,
                                 OEM_CHARSET, 0, 0, 0, 0, "Tahoma");
}

// Made before the display configuration is read, so it always uses the built-in 50 lines per
// screen; the configured value takes effect when the font is made again.
void CreateStartupScreenFont() {
    DeleteScreenFont();
    GetWindowRect(GetDesktopWindow(), &ScreenRect);
    const int height =
        static_cast<int>((ScreenRect.bottom - ScreenRect.top) / DisplayConfig.LinesPerScreen);
    ScreenFont =
        CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, FF_ROMAN | FIXED_PITCH, "Courier New");
    ScreenFontOwned = ScreenFont ? 1 : 0;
    if (!ScreenFont)
        ScreenFont = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
}

void LoadDisplayConfiguration() {
    char path[512];
    BuildDataPath(kDisplayConfigFileName, path, sizeof path);
    EnsureFileWritable(path, "A Configuration File ");
    const std::string shown = ResolvePath(path);
    char text[768];
    switch (ReadDisplayConfig()) {
    case DisplayConfigOutcome::WriteFailed:
        ShowWarning("I'm sorry, the display configuration file ZEPO.CNF could not be completed. "
                    "Your display settings are in effect for this session only.");
        break;
    case DisplayConfigOutcome::Damaged:
        std::snprintf(text, sizeof text,
                      "I'm sorry, the display configuration file %s is damaged. The default "
                      "display settings are in effect and have been saved in it.",
                      shown.c_str());
        ShowWarning(text);
        break;
    case DisplayConfigOutcome::DamagedUnsaved:
        std::snprintf(text, sizeof text,
                      "I'm sorry, the display configuration file %s is damaged and could not be "
                      "replaced. The default display settings are in effect for this session only.",
                      shown.c_str());
        ShowWarning(text);
        break;
    default:
        break;
    }
}

void DetectColourCapability(HWND window) {
    HDC dc = GetDC(window);
    const int colours = GetDeviceCaps(dc, NUMCOLORS);
    ReleaseDC(window, dc);
    const std::int16_t display = ScreenShowsColours(colours) ? 1 : 0;
    ColorOutputFlags.DisplayHasColours = display;
    ColorOutputFlags.Current = display;
    ColorOutputFlags.Display = display;
    ColorOutputFlags.Export = display;
    DisplayConfig.ForceColourPrinting = 1;
    ColorOutputFlags.Print = 1;
    ColorOutputFlags.PrinterHasColours = 1;
}

} // namespace

// More than two colours, or -1 (more than a palette holds), is a colour screen, by the rule
// every colour test of the program uses (the printer's too): a 16-colour screen draws its graphs
// in colour rather than in grey.
bool ScreenShowsColours(int numColours) {
    return numColours > 2 || numColours == -1;
}

int LoadConfiguration(HWND mainWindow) {
    LoadDataDirectory();
    LoadUnitsConfiguration();
    ResetReportHeaders();
    CreateBoldScreenFont();
    CreateStartupScreenFont();
    ReadReportHeaders();
    LoadDisplayConfiguration();
    ApplyStartupDefaults();
    DetectColourCapability(mainWindow);
    InvalidateRect(mainWindow, nullptr, TRUE);
    UpdateWindow(mainWindow);
    return 0;
}
