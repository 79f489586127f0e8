// Application start-up: Qt's application object with the fixed style (Fusion), the application
// font from the face-name table, no high-DPI scaling (the backing images are 1:1 with the
// screen's pixels) and no quitting when windows close (WM_QUIT ends the program).
#include "platform/application.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <cstdlib>

HINSTANCE CreateApplication(int& argc, char** argv) {
    static const HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x400000);
    if (QApplication::instance())
        return instance;
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    new QApplication(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // "MS Sans Serif" 8 pt at 96 pixels per inch, through the face-name table.
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
    QApplication::setQuitOnLastWindowClosed(false);
    return instance;
}
