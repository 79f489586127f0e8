// Application start-up: Qt's application object with the fixed style (Fusion), the application
// font from the face-name table, no high-DPI scaling (the backing images are 1:1 with the
// screen's pixels) and no quitting when windows close (WM_QUIT ends the program).
#include "platform/application.h"

#include "platform/menus_p.h"
#include "platform/window_p.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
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

// An icon of the style made when it is first drawn. Qt reads a style icon from its file at once,
// and the first image file Qt reads makes it load every image-format plugin it has, with the
// libraries they bring.
class DeferredStyleIcon : public QIconEngine {
public:
    DeferredStyleIcon(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredStyleIcon(style_, which_); }

private:
    const QIcon& Icon() {
        if (icon_.isNull() && style_)
            icon_ = style_->standardIcon(which_);
        return icon_;
    }
    QPointer<const QStyle> style_; // null once the style is replaced
    QStyle::StandardPixmap which_;
    QIcon icon_;
};

// Fusion, with the icons of a menu bar's overflow button made when first drawn: every menu bar
// asks for them when it is made, and they are drawn only when the menus do not fit; and without the
// style's own Alt-key navigation of menu bars.
class LayerStyle : public QProxyStyle {
public:
    LayerStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredStyleIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Alt alone and F10 go to the window procedure, whose default opens its own window's bar;
        // the style's own Alt navigation took the focus from the window procedure into a bar.
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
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
    QApplication::setStyle(new LayerStyle);
    // "MS Sans Serif" 8 pt at 96 pixels per inch, through the face-name table.
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
    QApplication::setQuitOnLastWindowClosed(false);
    // The window core attaches class menus through the menu module.
    InstallClassMenuHook();
    return instance;
}
