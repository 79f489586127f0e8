// The bridge from the dialog, menu, clipboard and toolbar code to the window core and GDI.
#include "platform/window_bridge_p.h"

#include "platform/gdi_p.h"
#include "platform/window_p.h"

#include <QApplication>
#include <QDialog>

QWidget* WidgetForOwner(HWND owner) {
    WindowData* data = FindWindowData(owner);
    // Climbs to the top-level window; a parent handle that is not found ends the climb with null.
    while (data && data->parent)
        data = FindWindowData(data->parent);
    if (!data)
        return nullptr;
    return data->frame ? data->frame.data() : data->widget.data();
}

int RunModalWidget(QDialog& dialog) {
    QtModalScope scope;
    return dialog.exec();
}

QFont QtFontOfHandle(HFONT font) {
    auto* gdiFont = FindGdi<GdiFont>(font, GdiObject::Kind::Font);
    if (!gdiFont)
        return QApplication::font();
    return ResolveFont(*gdiFont, gdiFont->log.lfHeight).font;
}

QFont DialogTemplateFont(int points, const char* face) {
    QFont font(QString::fromStdString(MapFaceName(face, 0)));
    // Adding 36, half of 72, rounds to the nearest pixel instead of down: 8 points give 804 / 72 =
    // 11, where 768 / 72 would give 10.
    font.setPixelSize((points * 96 + 36) / 72);
    return font;
}
