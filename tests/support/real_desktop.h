// A real desktop for the tests of activation and focus: an X server of the test program's own
// (Xvfb on a free display) with, when KELDOR_TEST_WINDOW_MANAGER names one ("openbox"), a window
// manager on it, and a real pointer and keyboard through xdotool.
#pragma once

#include <string>
#include <vector>

// Starts the X server (1600 x 1000) and the window manager asked for, and points DISPLAY and
// QT_QPA_PLATFORM (xcb) at them; before the application is created. Both end with the test
// program, however it ends (the kernel stops them when it is gone). False, after saying why on
// stderr, when either cannot be started.
bool StartRealDesktop();
// The window manager running on it, empty when none.
const std::string& RealDesktopWindowManager();

// Runs xdotool with these arguments and waits for it; false, with a failure of the running test,
// when it cannot be run or fails.
bool Xdotool(const std::vector<std::string>& arguments);

// The output of a desktop tool (xprop, xwininfo) run with these arguments; empty, with a failure of
// the running test, when it cannot be run or fails.
std::string DesktopToolOutput(const std::vector<std::string>& command);
// The desktop's top-level windows from the bottom to the top: the window manager's stacking list
// (_NET_CLIENT_LIST_STACKING) when one runs, else the X server's order of the root's children.
std::vector<unsigned long> DesktopStackingOrder();
// The window that a window is transient for (WM_TRANSIENT_FOR), 0 when none.
unsigned long DesktopTransientFor(unsigned long window);
