// main() of every test executable that needs the desktop layer: a headless application first.
#include "platform/testing.h"
#ifdef KELDOR_INSTALL_HOOKS
#include "state/install_hooks.h"
#include "state/program_records.h"
#endif
#ifdef KELDOR_REAL_DESKTOP
#include "support/real_desktop.h"
#endif
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

#ifdef KELDOR_INSTALL_HOOKS
// Every test starts from the records as the program found them when it started and with the
// hooks its start sets, whatever ran before it (the tests run shuffled too).
class ProgramRecordsReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        ResetProgramRecords();
        InstallHooks();
    }
};
#endif

// Started by hand rather than by CTest, the program sets what CTest would set, each in a
// temporary folder of its own: a drive root (never the user's own), a runtime directory for
// the desktop layer, and no print system (a scheduler running on the machine must not change
// what the tests see; the print system tests start their own). Returns the folder, removed when
// it goes, or none when every variable was already set.
std::optional<ScratchFolder> SetDefaultEnvironment() {
    const bool drive = std::getenv("KELDOR_DRIVE") == nullptr;
    const bool runtime = std::getenv("XDG_RUNTIME_DIR") == nullptr;
    const bool cups = std::getenv("CUPS_SERVER") == nullptr;
    if (!drive && !runtime && !cups)
        return std::nullopt;
    std::optional<ScratchFolder> scratch(std::in_place, "keldor-tests-");
    if (scratch->Path().empty())
        return std::nullopt;
    const std::string folder = scratch->String();
    if (drive) {
        std::filesystem::create_directories(folder + "/drive");
        ::setenv("KELDOR_DRIVE", (folder + "/drive").c_str(), 1);
    }
    if (runtime) {
        ::mkdir((folder + "/xdg-runtime").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (folder + "/xdg-runtime").c_str(), 1);
    }
    if (cups) {
        std::filesystem::create_directories(folder + "/no-print-system");
        ::setenv("CUPS_SERVER", (folder + "/no-print-system/cups.sock").c_str(), 1);
    }
    return scratch;
}

} // namespace

int main(int argc, char** argv) {
#ifdef KELDOR_REAL_DESKTOP
    // The tests of a real desktop run on an X server of their own (and a window manager when
    // asked), with the xcb platform.
    if (!StartRealDesktop())
        return 1;
#endif
    // Headless unless the caller asks for a real display (e.g. QT_QPA_PLATFORM=xcb under Xvfb);
    // test discovery runs the executable without CTest's environment.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::optional<ScratchFolder> scratch = SetDefaultEnvironment();
#ifdef KELDOR_INSTALL_HOOKS
    // The program's tests run with the hooks the program's start sets.
    InstallHooks();
#endif
    testing::InitGoogleTest(&argc, argv);
#ifdef KELDOR_INSTALL_HOOKS
    testing::UnitTest::GetInstance()->listeners().Append(new ProgramRecordsReset);
#endif
    TestingInitApplication(argc, argv);
    return RUN_ALL_TESTS();
}
