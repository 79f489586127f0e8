// Registration of the result pages' window classes.
#pragma once

#include "platform/win.h"

#include <span>

// One result page class: its name's string id, window procedure and menu.
struct PageClassRow {
    UINT nameId;
    WNDPROC proc;
    int menu;
};

// Registers each row's class with the look every result page shares: double clicks, the
// application icon, the arrow cursor and a white ground. 1 when all are registered; 0 at the
// first name missing from the string table or class that cannot be registered.
int RegisterPageClasses(HINSTANCE instance, std::span<const PageClassRow> rows);
