// The window classes a graph window test needs: a plain main window and the graph window's own
// class as the program registers it (double clicks, white ground, its menu).
#pragma once

#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "resources/register_resources.h"

inline LRESULT CALLBACK PlainTestWindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Registers the program's resources, the graph window's menu (registerMenu) and both classes for
// one test; true when both classes were registered. Call it in SetUp and
// UnregisterGraphTestClasses in TearDown (after the windows are destroyed): a test that runs
// after it registers a class of the same name (the 2D and 3D graph windows' own) afresh.
inline bool RegisterGraphTestClasses(const char* mainClass, const char* graphClass,
                                     WNDPROC graphProc, int menu, void (*registerMenu)()) {
    RegisterResources();
    WNDCLASSA main{};
    main.lpfnWndProc = PlainTestWindowProc;
    main.lpszClassName = mainClass;
    WNDCLASSA graph{};
    graph.style = CS_DBLCLKS;
    graph.lpfnWndProc = graphProc;
    graph.lpszClassName = graphClass;
    graph.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    graph.lpszMenuName = MAKEINTRESOURCEA(menu);
    registerMenu();
    return RegisterClassA(&main) != 0 && RegisterClassA(&graph) != 0;
}

// Takes back both classes of RegisterGraphTestClasses; their windows must be destroyed first.
inline void UnregisterGraphTestClasses(const char* mainClass, const char* graphClass) {
    UnregisterClassA(mainClass, nullptr);
    UnregisterClassA(graphClass, nullptr);
}
