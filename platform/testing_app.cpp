// Headless application start-up for the tests.
#include "platform/testing.h"

#include <QApplication>
#include <QStyleFactory>

void TestingInitApplication(int& argc, char** argv) {
    static QApplication* app = nullptr;
    if (app)
        return;
    app = new QApplication(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}
