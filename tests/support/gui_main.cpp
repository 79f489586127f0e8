// main() of every test executable that needs the desktop layer: a headless application first.
#include "platform/testing.h"
#ifdef KELDOR_INSTALL_HOOKS
#include "state/install_hooks.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Headless unless the caller asks for a real display (e.g. QT_QPA_PLATFORM=xcb under Xvfb);
    // test discovery runs the executable without CTest's environment.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef KELDOR_INSTALL_HOOKS
    // The program's tests run with the hooks the program's start sets.
    InstallHooks();
#endif
    testing::InitGoogleTest(&argc, argv);
    TestingInitApplication(argc, argv);
    return RUN_ALL_TESTS();
}
