// This file is not part of the layer's API. It exists purely as an implementation detail: what
// the test driver needs of the menus.
#pragma once

#include "platform/types.h"

#include <QChar>

#include <string>

class QAction;
class QString;

// Lets windows of classes that name a menu get it as their menu bar (the window core's class-menu
// hook). CreateApplication installs it, so it is in place before the first window.
void InstallClassMenuHook();
// Triggers the enabled item with that id in the window's menu bar, as a click would.
bool ChooseMenuCommand(HWND window, UINT id);
// One line per item, popups indented (see TestingMenuText).
std::string DescribeMenuBar(HWND window);

// The underlined letter of a menu text ("&FILES" gives F), upper-cased; a null character when the
// text has none ("&&" is a literal ampersand).
QChar MenuMnemonic(const QString& text);
// An item a keyboard user can select: visible, enabled, not a separator.
bool MenuItemChoosable(const QAction* action);
