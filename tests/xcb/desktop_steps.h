// Steps the real-desktop tests share: waiting in the program's loop for what the desktop does,
// and real clicks on controls.
#pragma once

#include "platform/dialogs.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "support/real_desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace desktop {

inline int& Ticks() {
    static int ticks = 0;
    return ticks;
}

inline void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ++Ticks();
}

// Runs the program's loop until done() holds; false when it still does not after some thousand
// ticks of a 10 ms timer (a safety net against a hang, not a measurement).
inline bool WaitFor(const std::function<bool()>& done) {
    Ticks() = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
    TestingRunNestedLoop([&] { return done() || Ticks() > 3000; });
    KillTimer(nullptr, timer);
    return done();
}

// A real click at a client point of a window (a control too).
inline void ClickAt(HWND window, int x, int y) {
    int screenX = 0, screenY = 0;
    ASSERT_TRUE(TestingScreenPoint(window, x, y, &screenX, &screenY));
    ASSERT_TRUE(
        Xdotool({"mousemove", std::to_string(screenX), std::to_string(screenY), "click", "1"}));
}

// A real click in the middle of a control.
inline void Click(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    RECT r{};
    GetClientRect(control, &r);
    ClickAt(control, r.right / 2, r.bottom / 2);
}

inline std::string FieldText(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

} // namespace desktop
