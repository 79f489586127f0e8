// A headless start of the main window in a scratch drive root, with the program's resources and
// window classes registered once per test program.
#pragma once

#include "support/scratch_drive.h"

#include "platform/message_box.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/toolbar.h"
#include "platform/win.h"
#include "resources/register_resources.h"
#include "shell/main_window.h"
#include "shell/toolbars.h"
#include "shell/window_classes.h"
#include "state/display_config.h"
#include "state/install_hooks.h"
#include "state/program_records.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The lines of a text a page, copy or box shows, as they stand.
inline std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class MainWindowTest : public ScratchDrive {
protected:
    void SetUp() override {
        ScratchDrive::SetUp();
        char cwd[512];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        savedCwd_ = cwd;
        ASSERT_EQ(::chdir(data_.c_str()), 0);
        static const DisplayConfigRecord builtIn = DisplayConfig;
        DisplayConfig = builtIn;
        WorkspaceModified = 0;
        RegisterResources();
        static const int registered = RegisterWindowClasses(nullptr);
        ASSERT_EQ(registered, 1);
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
    }

    void TearDown() override {
        CloseProgram();
        TestingResetDialogDriver();
        ASSERT_EQ(::chdir(savedCwd_.c_str()), 0);
        ScratchDrive::TearDown();
    }

    // Starts the main window; the first start finds no UNIT.CNF and says so.
    HWND Start(bool expectUnitsWarning = true) {
        if (expectUnitsWarning)
            TestingAnswerMessageBoxes({IDOK});
        EXPECT_EQ(CreateMainWindow(nullptr, SW_SHOWNORMAL), 1);
        return MainWindow;
    }

    // Every window and toolbar gone and the queue drained, as when the program ends.
    static void CloseProgram() {
        DestroyMainToolbar(nullptr);
        DestroyWhatIfToolbar(nullptr);
        TestingDestroyAllWindows();
        DrainMessages();
        MainWindow = nullptr;
    }

    // The program ended and started again as it starts: no window, every record as the test main
    // resets it, the hooks of the start, then the main window.
    HWND Restart() {
        CloseProgram();
        ResetProgramRecords();
        InstallHooks();
        return Start(!std::filesystem::exists(DataFile("UNIT.CNF")));
    }

    // The sample products, metallurgies and raw materials (data/INHIB) in the data directory.
    static void CopySampleProducts() {
        namespace fs = std::filesystem;
        const fs::path inhib = fs::path(DataDirectory) / "INHIB";
        fs::create_directories(inhib);
        for (const auto& file :
             fs::directory_iterator(fs::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB"))
            fs::copy_file(file.path(), inhib / file.path().filename(),
                          fs::copy_options::overwrite_existing);
    }

    // Consumes whatever is queued, the quit message included; true when it was there.
    static bool DrainMessages() {
        bool quit = false;
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            quit = quit || msg.message == WM_QUIT;
        return quit;
    }

    std::string savedCwd_;
};
