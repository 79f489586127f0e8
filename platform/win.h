// The desktop layer as the program sees it: include this one header to get every layer call.
//
//   application.h  the application object, created first by the program's entry
//   types.h      integer, handle and geometry types, RGB, LOWORD ...
//   kernel.h     files, paths under the drive root, profile strings, memory blocks, time
//   user.h       window classes, windows, messages and the loop, focus, timers, metrics
//   gdi.h        device contexts, fonts, pens, brushes, bitmaps, text and shapes, mapping modes
//   resources.h  string tables, bitmaps, icons and cursors by number
//
// Dialogs, standard controls, menus, message boxes, file dialogs, the clipboard and toolbars come
// from their own headers, added here as they land. They plug into windows through
// platform/window_p.h: a control class is registered with RegisterWidgetClass (a window procedure
// plus a factory for its Qt widget), so CreateWindowExA makes it a child HWND shown by a Qt widget
// instead of an image; modal dialogs and message boxes run RunModalLoop; class menus arrive
// through SetClassMenuHook. Qt headers stay inside platform/.
#pragma once

#include "platform/types.h"
#include "platform/application.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/gdi.h"
#include "platform/resources.h"
