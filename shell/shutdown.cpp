// Ending the program: toolbars, fonts, the copied analysis, menu and window.
#include "shell/shutdown.h"

#include "printing/print_job.h"

#include "platform/clipboard.h"
#include "platform/menus.h"
#include "platform/message_box.h"

#include "shell/main_window.h"
#include "shell/toolbars.h"

namespace {

// A copied analysis stays on the clipboard for other programs only when the user says so.
void AskAboutCopiedAnalysis() {
    if (!LastCopiedAnalysisBlock)
        return;
    const int answer = MessageBoxA(
        nullptr, "Did you wish to leave data on the Windows Clipboard for other Applications?",
        "DELETE CLIPBOARD ANALYSIS?", MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES)
        return;
    // Only our own analysis is taken off; anything else the user copied since stays.
    if (IsClipboardFormatAvailable(AnalysisClipboardFormat) && OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    LastCopiedAnalysisBlock = nullptr;
}

void DestroyMainMenu(HWND window) {
    HMENU menu = GetMenu(window);
    SetMenu(window, nullptr);
    if (menu)
        DestroyMenu(menu);
    MainMenu = nullptr;
}

} // namespace

void QuitProgram(HWND window) {
    if (!AskToSaveChangedWork(window))
        return;
    DestroyMainToolbar(window);
    ReleaseScreenFonts(window);
    FreePrinterSettings();
    AskAboutCopiedAnalysis();
    DestroyMainMenu(window);
    DestroyWindow(window);
    PostQuitMessage(0);
}

void CloseFromSystemMenu(HWND window) {
    if (!AskToSaveChangedWork(window))
        return;
    ReleaseScreenFonts(window);
    FreePrinterSettings();
    DestroyMainMenu(window);
    // The toolbars go with the main window as its children.
    DestroyWindow(window);
    DestroyMainToolbar(nullptr);
    DestroyWhatIfToolbar(nullptr);
    AskAboutCopiedAnalysis();
    PostQuitMessage(0);
}
