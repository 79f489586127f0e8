// The pieces the 2D and 3D graph windows share.
#include "graphs/graph_window_common.h"

#include "graphs/graph_2d_painter.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/selection_records.h"
#include "ui/page_repaint.h"

#include <cctype>
#include <cstring>
#include <string_view>

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
int (*GraphCopyAnalysis)() = nullptr;

void SetGraphMenuText(HWND window, UINT id, const char* text, bool grayed) {
    HMENU menu = GetMenu(window);
    // ModifyMenuA finds the item by command id and is given the same id again, so the item keeps
    // its command when its text changes.
    if (menu != nullptr)
        ModifyMenuA(menu, id, MF_BYCOMMAND | MF_STRING | (grayed ? MF_GRAYED : MF_ENABLED), id,
                    text);
}

void SetTreatedCaption(HWND window) {
    // The caption offers the state the command would switch to and names the present one in
    // brackets, so it must be set again whenever TreatedColorCoding changes.
    SetGraphMenuText(window, 434,
                     TreatedColorCoding == 1 ? " &UNTREATED COLOR CODING\t(Currently Treated)"
                                             : " &TREATED COLOR CODING\t(Currently Untreated)");
}

void SetOpeningColourCaptions(HWND window) {
    const ColorOutputFlagsRecord& f = ColorOutputFlags;
    SetGraphMenuText(window, 455,
                     f.Export == 1 ? " EXPORT GRAY SCALE IMAGES\t(Currently Color)"
                                   : " EXPORT COLOR IMAGES\t(Currently Gray Scale)");
    // Without printer colours f.Print is not looked at: the item reads as gray scale and cannot be
    // chosen.
    if (f.PrinterHasColours)
        SetGraphMenuText(window, 456,
                         f.Print == 1 ? " PRINT GRAY SCALE\t(Currently Color)"
                                      : " PRINT COLOR\t(Currently Gray Scale)");
    else
        SetGraphMenuText(window, 456, " PRINT GRAY SCALE\t(Currently Gray Scale)", true);
    if (f.DisplayHasColours)
        SetGraphMenuText(window, 457,
                         f.Display == 1 ? " DISPLAY GRAY SCALE\t(Currently Color)"
                                        : " DISPLAY COLOR\t(Currently Gray Scale)");
    else
        SetGraphMenuText(window, 457, " DISPLAY GRAY SCALE\t(Currently Gray Scale)", true);
}

void WarnGraph(HWND owner, const char* text) {
    MessageBoxA(owner, text, "WARNING", MB_OK | MB_ICONINFORMATION);
}

void ResetGraphChoice() {
    // GraphSlots and GraphChoice both describe the choice, so both are set to kind 0.
    // MissingChoiceText then finds neither 94 nor 89 and gives no second warning.
    GraphSlots[0] = 0;
    GraphChoice.Lead = 0;
    GraphChoice.Count = 1;
    GraphChoice.Kinds[0] = 0;
}

const char* MissingChoiceText() {
    if (AnyMetalSelected == 0 && GraphSlots[0] == 94)
        return kNoMetallurgyText;
    if (AnyProductSelected == 0 && GraphSlots[0] == 89)
        return kNoProductText;
    return nullptr;
}

void CloseForMissingChoice(HWND window, HWND owner, const char* text) {
    // The box is modal, so the user has answered it before the choice changes. SendMessageA
    // returns after command 227 has been handled, so the window may be gone when this routine
    // returns.
    WarnGraph(owner, text);
    ResetGraphChoice();
    SendMessageA(window, WM_COMMAND, 227, 0);
}

void InvalidateAndUpdate(HWND window) {
    // TRUE erases the background as well, and UpdateWindow has the window painted before it
    // returns instead of leaving that to the message queue.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

void RepaintPagesOfRecomputedTables() {
    RepaintOpenResultPages();
    // The hook may be null, and a handle it returns may outlast its window, hence the IsWindow
    // test before painting.
    if (SelectionHooks.openWindow != nullptr) {
        for (SelectionWindow which :
             {SelectionWindow::OnePageSummary, SelectionWindow::MixedWaterChemistry,
              SelectionWindow::MixedWaterIndicators})
            if (HWND page = SelectionHooks.openWindow(which); page != nullptr && IsWindow(page))
                InvalidateAndUpdate(page);
    }
}

void CloseGraphWindow(HWND window) {
    // The main window becomes active while the graph window still exists, so Windows does not have
    // to pick the next active window itself.
    SetActiveWindow(MainWindow);
    // Also while it is being created: the focus check can close it before the slot is set.
    if (IsWindow(window))
        DestroyWindow(window);
    // ReleaseGraphWindowSlot clears the slot only when it holds this window. During creation it
    // does not yet, so the slot is cleared here as well.
    GraphWindowSlot.open = 0;
    GraphWindowSlot.window = nullptr;
    if (MainWindow != nullptr) {
        ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
        UpdateWindow(MainWindow);
    }
}

bool GraphWindowOutputCommand(HWND window, int id, const GraphOutput& output) {
    switch (id) {
    case 220:
        PrintGraph(window, output);
        return true;
    case 430:
        CopyGraph(window, output);
        return true;
    case 439:
        // The result is not passed on: the command counts as answered whether or not an image was
        // written.
        ExportGraphImage(window, output);
        return true;
    case 227:
        CloseGraphWindow(window);
        return true;
    default:
        return false;
    }
}

bool GraphChoiceCommand(HWND window, int id, const GraphChoiceCommands& commands) {
    switch (id) {
    case kCmdChooseGraphs:
        commands.chooseGraphs(window);
        return true;
    case kCmdProductOne:
    case kCmdProductTwo:
        commands.productSlot(window, id == kCmdProductOne);
        // Both product commands share this branch; true stands for kCmdProductOne.
        return true;
    case PageCommand::CmdPickProduct:
        commands.anyProduct(window);
        return true;
    case PageCommand::CmdChangeRange:
        commands.changeRange(window);
        return true;
    default:
        return false;
    }
}

bool IsOwnGraphSysChar(WPARAM ch, const char* ownKeys) {
    // The range test keeps toupper to values it accepts. The character is raised before the
    // search, so ownKeys must hold capitals: an Alt+p (112) is looked up as P.
    return ch < 128 && ch != 0 &&
           std::string_view(ownKeys).find(static_cast<char>(std::toupper(static_cast<int>(ch)))) !=
               std::string_view::npos;
}

void ReleaseGraphWindowSlot(HWND window) {
    if (GraphWindowSlot.window == window)
        GraphWindowSlot = {nullptr, 0};
}

bool GraphWindowSharedMessage(HWND window, UINT message, WPARAM wParam, const GraphWindowKeys& keys,
                              LRESULT* result) {
    *result = 0;
    switch (message) {
    case WM_SIZE:
        // 0 is SIZE_RESTORED; a maximized or minimized window is left to the usual painting.
        if (wParam == 0)
            InvalidateAndUpdate(window);
        return false;
    case WM_SYSKEYDOWN:
        // The command has been carried out when SendMessageA returns, yet the key still goes on to
        // DefWindowProcA. The character that follows it is held back in the WM_SYSCHAR branch.
        if (const int id = keys.sysKeyCommand(wParam); id != 0)
            SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return false;
    case WM_SYSCHAR:
        return IsOwnGraphSysChar(wParam, keys.ownSysKeys);
    case WM_COMMAND:
        // LOWORD drops the notification code, so a menu choice and an accelerator reach the
        // command routine alike.
        return keys.command(window, LOWORD(wParam));
    case WM_LBUTTONDBLCLK:
        // The window is destroyed inside this call, so the caller must not use the handle after
        // the true that follows.
        CloseGraphWindow(window);
        return true;
    case WM_DESTROY:
        ReleaseGraphWindowSlot(window);
        return false;
    default:
        return false;
    }
}

HWND ShowGraphWindow(UINT classString, void (*registerMenu)()) {
    // With a graph window already open, neither the class string nor the menu is touched; the
    // existing window is merely shown.
    if (!GraphWindowSlot.open) {
        char name[41] = "";
        if (LoadStringA(AppInstance, classString, name, sizeof name) == 0)
            return nullptr;
        registerMenu();
        RECT main{};
        GetWindowRect(MainWindow != nullptr ? MainWindow : GetDesktopWindow(), &main);
        GraphWindowSlot.window = CreateWindowExA(0, name, nullptr, WS_VISIBLE | WS_MAXIMIZE, 0, 0,
                                                 main.right - main.left, main.bottom - main.top,
                                                 MainWindow, nullptr, AppInstance, nullptr);
    }
    HWND window = GraphWindowSlot.window;
    if (window == nullptr || !IsWindow(window)) {
        GraphWindowSlot = {nullptr, 0}; // not created, or closed by its focus check at once
        return nullptr;
    }
    // The slot counts as open only once the window is known to exist, so OpenGraphOfClass finds
    // nothing while it is being created.
    GraphWindowSlot.open = 1;
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
    return IsWindow(window) ? window : nullptr; // the focus check may have closed it
}

void CopyToPreviewBitmap(HDC dc, HBITMAP bitmap, int w, int h) {
    HDC memory = CreateCompatibleDC(dc);
    // A bitmap can be selected into one device context at a time, so the caller must not hold this
    // one in another.
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, w, h, WHITENESS);
    BitBlt(memory, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    // The bitmap is taken out before the context is deleted, which leaves it free for the caller
    // to select elsewhere.
    SelectObject(memory, old);
    DeleteDC(memory);
}

HWND OpenGraphOfClass(const char* className) {
    if (!GraphWindowSlot.open || GraphWindowSlot.window == nullptr)
        return nullptr;
    char name[64] = "";
    GetClassNameA(GraphWindowSlot.window, name, sizeof name);
    // The comparison is exact, upper and lower case included.
    return std::strcmp(name, className) == 0 ? GraphWindowSlot.window : nullptr;
}
