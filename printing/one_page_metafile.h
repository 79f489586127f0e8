// The one-page report on the clipboard as an enhanced metafile.
#pragma once

#include "platform/win.h"

// Draws the one-page report into an enhanced metafile framed in the proportions of `window` and
// puts it on the clipboard. A metafile that cannot be made or that the clipboard does not take
// is deleted and the user is told. The landscape flag is the orientation word of the copy; the
// page is laid out by the window's rectangle either way.
void CopyOnePageMetafile(HDC reference, HWND window, int landscape);
