// The desktop layer as the program sees it: include this one header to get every layer call.
//
//   application.h  the application object, created first by the program's entry
//   types.h      integer, handle and geometry types, RGB, LOWORD ...
//   kernel.h     files, paths under the drive root, profile strings, memory blocks, time
//   user.h       window classes, windows, messages and the loop, focus, timers, metrics
//   gdi.h        device contexts, fonts, pens, brushes, bitmaps, text and shapes, mapping modes
//   resources.h  string tables, bitmaps, icons and cursors by number
//   dialogs.h, dialog_template.h, controls.h   dialogs from templates and the standard controls
//   menus.h, menu_resource.h                   menus from resource tables
//   message_box.h, file_dialogs.h              message boxes, open and save dialogs
//   clipboard.h, toolbar.h                     the clipboard, toolbars with tool tips
//
// Dialogs, controls and menus plug into windows through
// platform/window_p.h: a control class is registered with RegisterWidgetClass (a window procedure
// plus a factory for its Qt widget), so CreateWindowExA makes it a child HWND shown by a Qt widget
// instead of an image; modal dialogs and message boxes run RunModalLoop; class menus arrive
// through SetClassMenuHook. Qt headers stay inside platform/.
#pragma once

#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/dib.h"
#include "platform/file_dialogs.h"
#include "platform/gdi.h"
#include "platform/help.h"
#include "platform/imaging.h"
#include "platform/kernel.h"
#include "platform/menu_resource.h"
#include "platform/menus.h"
#include "platform/message_box.h"
#include "platform/metafile.h"
#include "platform/printer.h"
#include "platform/resources.h"
#include "platform/toolbar.h"
#include "platform/types.h"
#include "platform/user.h"
