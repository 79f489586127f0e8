// WinMain: register the classes (first instance only), create the main window, run the loop.
#include "shell/win_main.h"

#include "shell/window_classes.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR /*commandLine*/,
            int showCommand) {
    if (!previousInstance && !RegisterWindowClasses(instance))
        return 0;
    if (!CreateMainWindow(instance, showCommand))
        return 0;
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
