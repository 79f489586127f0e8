// This file is not part of the layer's API. It exists purely as an implementation detail: the
// images behind icon handles, for toolbars, dialogs and window icons.
#pragma once

#include "platform/resources.h"

#include <QImage>

// The image of an icon resource, or a null image (system icons have none).
QImage IconImage(HICON icon);
// The Qt shape of a cursor handle (system cursors; the arrow for anything else).
Qt::CursorShape CursorShapeOf(HCURSOR cursor);
// The image resource of that name, loaded and cached; null when there is none.
const QImage* FindImageResource(LPCSTR name);
