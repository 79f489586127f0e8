// This file is not part of the layer's API. It exists purely as an implementation detail: what
// the dialog, menu, clipboard and toolbar code needs of the window core, in one place.
#pragma once

#include "platform/types.h"

class QWidget;
class QDialog;
class QFont;

// The top-level widget that shows owner (the window itself or its top-level parent); null for
// a null or unknown handle.
QWidget* WidgetForOwner(HWND owner);
// Runs a Qt modal widget (message box, file dialog) in a nested loop that also dispatches the
// program's posted messages; returns the widget's result code.
int RunModalWidget(QDialog& dialog);

// The Qt font of a font handle made by CreateFontA and friends; the application font for null.
QFont QtFontOfHandle(HFONT font);
// The font of a dialog template: the face through the layer's face-name table, the size in
// points at 96 pixels per inch.
QFont DialogTemplateFont(int points, const char* face);
