// The Qt widgets behind windows: the top-level frame (caption, close box, menu bar above the client
// area) and the image-backed client area, which turns Qt's mouse, key and focus events into the
// window's messages and only copies the backing image on Qt's paint events.
#include "platform/window_p.h"

#include "platform/codec_p.h"
#include "platform/menus_p.h"
#include "platform/resources_p.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QBackingStore>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Makes the rows of the window's backing store that `area` (in `widget`'s coordinates) covers
// resident and writable in one call, before the paint writes them: a backing store is new after
// every resize, and taking its pages one fault at a time cost a whole-window paint more than the
// copy itself.
void PrefaultBackingRows(QWidget* widget, const QRect& area) {
#ifdef MADV_POPULATE_WRITE
    QBackingStore* store = widget->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto* image = static_cast<const QImage*>(device);
    const QRect rows = QRect(widget->mapTo(widget->window(), area.topLeft()), area.size())
                           .intersected(image->rect());
    if (rows.isEmpty() || image->devicePixelRatio() != 1.0)
        return;
    constexpr std::uintptr_t kPage = 4096;
    const auto first =
        reinterpret_cast<std::uintptr_t>(image->constScanLine(rows.top())) & ~(kPage - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(image->constScanLine(rows.bottom())) +
                      static_cast<std::uintptr_t>(image->bytesPerLine());
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)widget;
    (void)area;
#endif
}

// Not reset: set only while the desktop layer applies a geometry and cleared when it is done.
bool applyingGeometry = false;

int KeyToVk(const QKeyEvent* e) {
    int key = e->key();
    bool keypad = (e->modifiers() & Qt::KeypadModifier) != 0;
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + (key - Qt::Key_0);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    case Qt::Key_Asterisk:
        return keypad ? VK_MULTIPLY : '8';
    case Qt::Key_Plus:
        return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus:
        return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period:
        return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash:
        return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    // Shifted digits of a US keyboard.
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return 0;
    }
}

// A key the original platform delivers as a system key: with Alt (not AltGr's Ctrl+Alt), not a
// modifier key alone.
bool IsSystemKey(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier))
        return false;
    const int vk = KeyToVk(e);
    return vk != 0 && vk != VK_MENU && vk != VK_SHIFT && vk != VK_CONTROL;
}

WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

LPARAM PointParam(QPoint p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x())),
                      static_cast<WORD>(static_cast<SHORT>(p.y())));
}

int MenuBarHeight(QWidget* frame) {
    QWidget* bar = frame->findChild<QWidget*>("menuBar", Qt::FindDirectChildrenOnly);
    return bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

void LayOutFrame(QWidget* frame, QWidget* client) {
    int menuH = MenuBarHeight(frame);
    if (QWidget* bar = frame->findChild<QWidget*>("menuBar", Qt::FindDirectChildrenOnly))
        bar->setGeometry(0, 0, frame->width(), menuH);
    if (client)
        client->setGeometry(0, menuH, frame->width(), std::max(0, frame->height() - menuH));
}

class FrameWidget : public QWidget {
public:
    FrameWidget(HWND window, QWidget* owner, Qt::WindowFlags flags)
        : QWidget(owner, flags), window_(window) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        SendMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void resizeEvent(QResizeEvent*) override { GeometryChanged(); }
    void moveEvent(QMoveEvent*) override { GeometryChanged(); }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowDeactivate)
            OnWindowDeactivated(window_);
        else if (e->type() == QEvent::WindowActivate)
            OnWindowActivatedByDesktop(window_);
        return QWidget::event(e);
    }

private:
    void GeometryChanged() {
        WindowData* data = FindWindowData(window_);
        LayOutFrame(this, data ? data->widget.data() : nullptr);
        if (applyingGeometry || !data)
            return;
        int menuH = MenuBarHeight(this);
        QRect client(geometry().topLeft() + QPoint(0, menuH),
                     QSize(width(), std::max(0, height() - menuH)));
        OnFrameGeometryChanged(window_, client, isMaximized());
    }

    HWND window_;
};

class ClientWidget : public QWidget {
public:
    ClientWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::ClickFocus);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        PrefaultBackingRows(this, e->rect());
        QPainter painter(this);
        WindowData* data = FindWindowData(window_);
        if (!data) {
            painter.fillRect(e->rect(), Qt::white);
            return;
        }
        // The desktop may make the widget larger than the client area for a moment.
        const QImage& image = WindowImage(*data);
        if (!image.rect().contains(e->rect()))
            painter.fillRect(e->rect(), Qt::white);
        painter.drawImage(QPoint(0, 0), image);
    }
    void mousePressEvent(QMouseEvent* e) override {
        SetAltAlone(false);
        OnWindowClicked(window_);
        if (!FindWindowData(window_))
            return;
        Mouse(e, e->button() == Qt::LeftButton    ? WM_LBUTTONDOWN
                 : e->button() == Qt::RightButton ? WM_RBUTTONDOWN
                                                  : WM_MBUTTONDOWN);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        WindowData* data = FindWindowData(window_);
        bool dbl = data && (data->cls->style & CS_DBLCLKS);
        UINT down = e->button() == Qt::LeftButton    ? WM_LBUTTONDOWN
                    : e->button() == Qt::RightButton ? WM_RBUTTONDOWN
                                                     : WM_MBUTTONDOWN;
        // The double-click message follows its button-down message by 2.
        Mouse(e, dbl ? down + 2 : down);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        Mouse(e, e->button() == Qt::LeftButton    ? WM_LBUTTONUP
                 : e->button() == Qt::RightButton ? WM_RBUTTONUP
                                                  : WM_MBUTTONUP);
    }
    void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, WM_MOUSEMOVE); }
    void wheelEvent(QWheelEvent* e) override {
        WPARAM state = MouseKeyState(e->buttons(), e->modifiers());
        WPARAM wParam = MAKEWPARAM(static_cast<WORD>(state),
                                   static_cast<WORD>(static_cast<SHORT>(e->angleDelta().y())));
        SendMessageA(window_, WM_MOUSEWHEEL, wParam, PointParam(e->globalPosition().toPoint()));
    }
    bool event(QEvent* e) override {
        // A system key belongs to the window procedure first: the menu bar's mnemonic shortcuts
        // must not take it. Its mnemonic follows through WM_SYSCHAR's default processing.
        if (e->type() == QEvent::ShortcutOverride && IsSystemKey(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int vk = KeyToVk(e);
        // The Alt key itself is a system key, pressed or released, whatever the desktop reports
        // of its modifier; it is "alone" until another key comes.
        bool alt = (e->modifiers() & Qt::AltModifier) != 0 || vk == VK_MENU;
        if (!e->isAutoRepeat())
            SetAltAlone(vk == VK_MENU);
        if (vk) {
            LPARAM lp = 1 | (alt ? (1 << 29) : 0) | (e->isAutoRepeat() ? (1 << 30) : 0);
            // F10 is a system key too: the menu bar's key.
            const bool system = alt || (vk == VK_F10 && !(e->modifiers() & Qt::ControlModifier));
            SendMessageA(window_, system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vk),
                         lp);
        }
        std::string chars = EncodeAnsi(e->text());
        // Some desktops give Alt+letter no text; the character is the key's own then.
        if (alt && chars.empty() && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
            const bool upper = (e->modifiers() & Qt::ShiftModifier) != 0;
            chars.assign(1, static_cast<char>(upper ? vk : std::tolower(vk)));
        }
        for (char c : chars) {
            if (!IsWindow(window_))
                break;
            SendMessageA(window_, alt ? WM_SYSCHAR : WM_CHAR,
                         static_cast<WPARAM>(static_cast<unsigned char>(c)),
                         1 | (alt ? (1 << 29) : 0));
        }
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (int vk = KeyToVk(e)) {
            const bool alt = (e->modifiers() & Qt::AltModifier) != 0 || vk == VK_MENU;
            const bool system = alt || (vk == VK_F10 && !(e->modifiers() & Qt::ControlModifier));
            LPARAM lp = 1 | (alt ? (1 << 29) : 0) | (1 << 30) | (1u << 31);
            SendMessageA(window_, system ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), lp);
        }
    }
    void focusInEvent(QFocusEvent*) override { OnWidgetFocusIn(window_); }
    void focusOutEvent(QFocusEvent* e) override {
        if (e->reason() == Qt::ActiveWindowFocusReason)
            OnWindowDeactivated(window_);
    }
    // Tab belongs to the window procedure, as in a window of the program's own class.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void Mouse(QMouseEvent* e, UINT message) {
        // A window that has the capture gets the mouse wherever it is.
        HWND target = window_;
        QPoint pos = e->position().toPoint();
        HWND capture = GetCapture();
        if (capture && capture != window_) {
            if (WindowData* data = FindWindowData(capture); data && data->widget) {
                target = capture;
                pos = data->widget->mapFromGlobal(e->globalPosition().toPoint());
            }
        }
        SendMessageA(target, message, MouseKeyState(e->buttons(), e->modifiers()), PointParam(pos));
    }

    HWND window_;
};

} // namespace

namespace {

// A popup opened from the keyboard shows its first item selected, so that Return chooses it and
// the arrow keys start from there, as on every desktop.
void SelectFirstItem(QMenu* popup) {
    if (!popup->isVisible())
        return;
    for (QAction* action : popup->actions()) {
        if (MenuItemChoosable(action)) {
            popup->setActiveAction(action);
            return;
        }
    }
}

// The menu bar on show in the frame of `window`, or null.
QMenuBar* ShownMenuBar(HWND window) {
    WindowData* data = FindWindowData(window);
    if (!data || !data->frame)
        return nullptr;
    QMenuBar* bar = nullptr;
    for (auto* b : data->frame->findChildren<QMenuBar*>("menuBar", Qt::FindDirectChildrenOnly))
        if (!b->isHidden())
            bar = b;
    return bar;
}

} // namespace

bool OpenMenuBarFromKeyboard(HWND window) {
    QMenuBar* bar = ShownMenuBar(window);
    if (!bar)
        return false;
    for (QAction* title : bar->actions()) {
        if (!MenuItemChoosable(title))
            continue;
        bar->setActiveAction(title); // opens a popup, highlights a command
        if (QMenu* popup = title->menu())
            SelectFirstItem(popup);
        return true;
    }
    return false;
}

bool ChooseMenuBarMnemonic(HWND window, char key) {
    QMenuBar* bar = ShownMenuBar(window);
    if (!bar)
        return false;
    const QChar wanted = DecodeAnsi(std::string(1, key).c_str()).front().toUpper();
    std::vector<QAction*> matches;
    for (QAction* action : bar->actions())
        if (MenuItemChoosable(action) && MenuMnemonic(action->text()) == wanted)
            matches.push_back(action);
    // Only the titles of the bar answer: the items of a closed popup are reached through their
    // popup, never straight from the bar (Alt+O opens "&OPTIONS"; its CL&OSE does not fire).
    if (matches.empty())
        return false;
    // Several items of one mnemonic: each press moves on to the next, and none is chosen.
    QAction* chosen = matches.front();
    auto active = std::find(matches.begin(), matches.end(), bar->activeAction());
    if (active != matches.end() && active + 1 != matches.end())
        chosen = *(active + 1);
    if (chosen->menu() || matches.size() > 1)
        bar->setActiveAction(chosen); // opens a popup, highlights a command
    else
        chosen->trigger();
    if (QMenu* popup = chosen->menu())
        SelectFirstItem(popup);
    return true;
}

namespace {

// An owned window stays in front of its owner: the desktop must know its owner. Qt tells an X
// window manager (WM_TRANSIENT_FOR) only for a window of a dialog's type, and a window manager
// may put a dialog whole on the screen where the program placed it partly beyond the screen's
// edge (a long page). So the window is of a dialog's type for Qt and of the normal type for the
// window manager, through the window-type property that Qt's X platform reads (1: normal); the
// native window is made now, so that the type is set before the window is first shown.
void MakeOwnedWindow(QWidget* frame) {
    frame->winId();
    QWindow* window = frame->windowHandle();
    if (!window)
        return;
    window->setProperty("_q_xcb_wm_window_type", 0x000001);
    // The platform reads the property again when the flags change.
    const Qt::WindowFlags flags = window->flags();
    window->setFlags(flags ^ Qt::WindowDoesNotAcceptFocus);
    window->setFlags(flags);
}

} // namespace

QWidget* CreateFrameWidget(WindowData& data, QWidget* ownerFrame) {
    Qt::WindowFlags flags = ownerFrame ? Qt::Dialog : Qt::Window;
    if ((data.style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (data.style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (data.style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (data.style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (data.exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    auto* frame = new FrameWidget(data.handle, ownerFrame, flags);
    frame->setObjectName(QString::fromStdString(data.cls->name));
    if (ownerFrame)
        MakeOwnedWindow(frame);
    return frame;
}

QWidget* CreateClientWidget(WindowData& data, QWidget* parentWidget) {
    auto* client = new ClientWidget(data.handle, parentWidget);
    client->setObjectName(QString::fromStdString(data.cls->name));
    if (data.cls->cursor)
        client->setCursor(CursorShapeOf(data.cls->cursor));
    if (data.style & WS_CHILD)
        client->setVisible(false);
    return client;
}

void ApplyGeometry(WindowData& data) {
    applyingGeometry = true;
    QSize size = ClientSize(data);
    if (data.frame) {
        QPoint origin = ClientOrigin(data);
        int menuH = MenuBarHeight(data.frame);
        data.frame->setGeometry(origin.x(), origin.y() - menuH, std::max(1, size.width()),
                                std::max(1, size.height() + menuH));
        LayOutFrame(data.frame, data.widget);
    } else if (data.widget) {
        WindowData* parent = FindWindowData(data.parent);
        QPoint offset = parent ? ClientOrigin(data) - ClientOrigin(*parent) : QPoint();
        data.widget->setGeometry(QRect(offset, size));
    }
    applyingGeometry = false;
}

void UpdateScreen(WindowData& data, const QRect& clientRect) {
    if (data.widget)
        data.widget->update(clientRect);
}
