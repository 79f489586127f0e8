// Application start-up: Qt's application object with the fixed style (Fusion), the application
// font from the face-name table, no high-DPI scaling (the backing images are 1:1 with the
// screen's pixels) and no quitting when windows close (WM_QUIT ends the program).
#include "platform/application.h"

#include "platform/menus_p.h"
#include "platform/window_p.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The objects Qt is delivering an event to now, innermost last: their handlers are on the stack.
std::vector<const QObject*>& Deliveries() {
    static std::vector<const QObject*> deliveries;
    return deliveries;
}

class LayerApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        Deliveries().push_back(receiver);
        struct Pop {
            ~Pop() { Deliveries().pop_back(); }
        } pop;
        return QApplication::notify(receiver, event);
    }
};

} // namespace

bool InEventDelivery() {
    return !Deliveries().empty();
}

bool InEventDelivery(const QObject* object) {
    const auto& deliveries = Deliveries();
    if (deliveries.empty())
        return false;
    // Only pointers are compared: an object on the stack may be gone by now. A widget's desktop
    // window (QWindow) is no child of it, yet goes with it.
    std::vector<const QObject*> tree{object};
    for (const QObject* child : object->findChildren<QObject*>())
        tree.push_back(child);
    for (std::size_t i = 0, n = tree.size(); i < n; ++i)
        if (const auto* widget = qobject_cast<const QWidget*>(tree[i]))
            if (const QWindow* window = widget->windowHandle())
                tree.push_back(window);
    return std::any_of(deliveries.begin(), deliveries.end(), [&](const QObject* receiver) {
        return std::find(tree.begin(), tree.end(), receiver) != tree.end();
    });
}

HINSTANCE CreateApplication(int& argc, char** argv) {
    static const HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x400000);
    if (QApplication::instance())
        return instance;
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    // Qt keeps glyphs up to 64 pixels rendered and draws larger ones from their outlines at every
    // paint; the titles of a graph shown full screen are larger.
    ::setenv("QT_MAX_CACHED_GLYPH_SIZE", "256", 0);
    new LayerApplication(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // "MS Sans Serif" 8 pt at 96 pixels per inch, through the face-name table.
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
    QApplication::setQuitOnLastWindowClosed(false);
    // The window core attaches class menus through the menu module.
    InstallClassMenuHook();
    return instance;
}
