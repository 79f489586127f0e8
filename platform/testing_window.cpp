// The test driver's window side: text read back as cells, images, lookup, pumping and input.
#include "platform/testing.h"

#include "platform/gdi_p.h"
#include "platform/window_p.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <strings.h>

namespace {

// Reads windows back as text, pixels and counts, and sends them mouse and key input through Qt.
// The readers work on the text records and the image kept in WindowData, looked up from the handle
// on each call; an unknown handle gives an empty result or no input. Input goes either straight to
// the client widget or, for the desktop keys, to the top-level window. TestingClick,
// TestingDoubleClick, TestingDrag and TestingKey do not pump afterwards, unlike the Alt and
// desktop keys, so posted work may still be waiting when they return.
Qt::Key QtKeyOf(int vk) {
    // Virtual key codes of digits and letters equal their ASCII characters, and Qt's keys run in
    // the same order, so an offset is enough: 'C' becomes Qt::Key_A + 2.
    if (vk >= '0' && vk <= '9')
        return static_cast<Qt::Key>(Qt::Key_0 + (vk - '0'));
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
    if (vk >= VK_F1 && vk <= VK_F24)
        return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
    switch (vk) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    case VK_MENU:
        return Qt::Key_Alt;
    default:
        return Qt::Key_unknown;
    }
}

// Null when the handle has no data or the data has no widget. Input functions that send several
// events ask again between them, because a handler may have destroyed the window.
QWidget* ClientWidgetOf(HWND window) {
    WindowData* data = FindWindowData(window);
    return data ? data->widget.data() : nullptr;
}

} // namespace

// Rebuilds a grid of characters from the recorded texts: each is placed by its pixel position
// divided by its own cell size. Texts that start outside the client area are left out, but one
// that starts inside keeps its full length.
std::vector<std::string> TestingWindowLines(HWND window) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return {};
    QSize client = ClientSize(*data);
    std::vector<const TextRecord*> drawn;
    for (const auto& [position, record] : data->texts)
        drawn.push_back(&record);
    // In order of sequence, so that where two texts share cells the one with the higher number
    // stays.
    std::sort(drawn.begin(), drawn.end(),
              [](const TextRecord* a, const TextRecord* b) { return a->sequence < b->sequence; });
    std::map<int, std::string> grid;
    for (const TextRecord* record : drawn) {
        const TextRecord& t = *record;
        if (t.angle != 0.0)
            continue; // TestingWindowTurnedTexts
        if (t.cellWidth <= 0 || t.cellHeight <= 0 || t.x < 0 || t.y < 0 || t.y >= client.height() ||
            t.x >= client.width())
            continue;
        int line = static_cast<int>(std::lround(double(t.y) / t.cellHeight));
        int column = static_cast<int>(std::lround(double(t.x) / t.cellWidth));
        std::string& row = grid[line];
        // The row only grows here; a longer row keeps what stands to the right of the new text.
        if (row.size() < column + t.text.size())
            row.resize(column + t.text.size(), ' ');
        row.replace(static_cast<size_t>(column), t.text.size(), t.text);
    }
    std::vector<std::string> lines;
    for (auto& [line, text] : grid) {
        // The grid has entries only for lines with text. Resizing fills the gaps with empty
        // strings, so the index in the result is the line number.
        if (lines.size() < static_cast<size_t>(line) + 1)
            lines.resize(static_cast<size_t>(line) + 1);
        // In a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, which erases
        // the whole row.
        text.erase(text.find_last_not_of(' ') + 1);
        lines[static_cast<size_t>(line)] = text;
    }
    return lines;
}

// The texts that TestingWindowLines skips, ordered by sequence and without positions, since a
// turned text has no place in the grid.
std::vector<std::string> TestingWindowTurnedTexts(HWND window) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return {};
    std::vector<const TextRecord*> drawn;
    for (const auto& [position, record] : data->texts)
        if (record.angle != 0.0)
            drawn.push_back(&record);
    std::sort(drawn.begin(), drawn.end(),
              [](const TextRecord* a, const TextRecord* b) { return a->sequence < b->sequence; });
    std::vector<std::string> texts;
    for (const TextRecord* record : drawn)
        texts.push_back(record->text);
    return texts;
}

std::vector<TestingDrawnText> TestingWindowTexts(HWND window) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return {};
    std::vector<const TextRecord*> drawn;
    for (const auto& [position, record] : data->texts)
        drawn.push_back(&record);
    std::sort(drawn.begin(), drawn.end(),
              [](const TextRecord* a, const TextRecord* b) { return a->sequence < b->sequence; });
    std::vector<TestingDrawnText> texts;
    // The right and bottom edges are exclusive: left 10 and width 5 give 15, where QRect::right()
    // would give 14.
    for (const TextRecord* r : drawn)
        texts.push_back({r->text, r->bounds.left(), r->bounds.top(),
                         r->bounds.left() + r->bounds.width(), r->bounds.top() + r->bounds.height(),
                         r->angle});
    return texts;
}

// Looks within one line at a time, so a text that runs over two lines is not found. A window
// without lines gives false even for an empty text.
bool TestingWindowShows(HWND window, const std::string& text) {
    for (const std::string& line : TestingWindowLines(window))
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

bool TestingSaveWindowImage(HWND window, const std::string& path) {
    WindowData* data = FindWindowData(window);
    if (!data || WindowImage(*data).isNull())
        return false;
    return data->image.save(QString::fromStdString(path), "PNG");
}

COLORREF TestingWindowPixel(HWND window, int x, int y) {
    WindowData* data = FindWindowData(window);
    // The check keeps pixel() inside the image; a point beyond its edge gives CLR_INVALID.
    if (!data || !WindowImage(*data).valid(x, y))
        return CLR_INVALID;
    return FromQColor(QColor::fromRgb(data->image.pixel(x, y)));
}

std::vector<HWND> TestingFindWindows(const char* className) {
    std::vector<HWND> found;
    for (HWND w : AllWindows()) {
        WindowData* data = FindWindowData(w);
        // Class names compare without regard to case, and a window already being destroyed does
        // not count as found.
        if (data && !data->destroying && strcasecmp(data->cls->name.c_str(), className) == 0)
            found.push_back(w);
    }
    return found;
}

HWND TestingFindWindow(const char* className) {
    std::vector<HWND> found = TestingFindWindows(className);
    return found.empty() ? nullptr : found.front();
}

// The window count takes in every handle listed, also one being destroyed. The widget and desktop
// window counts are Qt's for the whole process, so they can include objects that belong to no
// HWND.
TestingWindowCounts TestingLiveWindowObjects() {
    TestingWindowCounts counts{};
    for (HWND w : AllWindows()) {
        ++counts.windows;
        if (WindowData* data = FindWindowData(w); data && !data->image.isNull())
            ++counts.images;
    }
    counts.widgets = static_cast<int>(QApplication::allWidgets().size());
    counts.desktopWindows = static_cast<int>(QGuiApplication::allWindows().size());
    return counts;
}

// Takes turns between Qt's events and the message queue, because handling one can bring work for
// the other, and stops after the first round that leaves no message pending.
void TestingPumpUntilIdle() {
    // Bounded, so that a window that never validates cannot hang a test.
    for (int round = 0; round < 100; ++round) {
        QApplication::processEvents(QEventLoop::AllEvents);
        // processEvents can leave objects given to deleteLater() alive, as their deletion waits
        // for the event loop; sending these events explicitly deletes them now.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!HasPendingMessages())
            return;
        DispatchPendingMessages();
    }
}

void TestingClick(HWND window, int x, int y, bool right) {
    if (QWidget* w = ClientWidgetOf(window))
        QTest::mouseClick(w, right ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, y));
}

void TestingDoubleClick(HWND window, int x, int y) {
    QWidget* w = ClientWidgetOf(window);
    if (!w)
        return;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    // QTest's double click is the double-click event alone; the release follows it as with a user.
    if ((w = ClientWidgetOf(window)) != nullptr)
        QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    if ((w = ClientWidgetOf(window)) != nullptr)
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

void TestingDrag(HWND window, int fromX, int fromY, int toX, int toY) {
    QWidget* w = ClientWidgetOf(window);
    if (!w)
        return;
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(fromX, fromY));
    // QTest's mouseMove carries no button state: send the move event itself.
    QPoint to(toX, toY);
    // NoButton says that no button changed with this event, LeftButton that the left one is held
    // down during it; a handler needs the second to tell a drag from a plain move.
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    if ((w = ClientWidgetOf(window)) != nullptr)
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

// The key goes to the client widget whether or not it has the focus. TestingDesktopKey lets Qt
// find the receiver instead.
void TestingKey(HWND window, int virtualKey) {
    if (QWidget* w = ClientWidgetOf(window))
        QTest::keyClick(w, QtKeyOf(virtualKey));
}

namespace {

// The top-level window that holds `window`.
HWND TopLevelOf(HWND window) {
    // Follows the parent links up to a window without a parent. An unknown handle comes back
    // unchanged, so callers still have to check the lookup of the result.
    HWND top = window;
    while (WindowData* data = FindWindowData(top)) {
        if (!data->parent)
            break;
        top = data->parent;
    }
    return top;
}

// Makes the frame of the top-level window that holds `window` the active window.
void ActivateTopLevel(HWND window) {
    if (WindowData* data = FindWindowData(TopLevelOf(window)); data && data->frame) {
        // The result of the wait is dropped: if the desktop does not activate the frame in time,
        // the caller goes on without being told.
        data->frame->activateWindow();
        (void)QTest::qWaitForWindowActive(data->frame);
    }
}

} // namespace

// Qt matches shortcuts against the active window, so the window is activated and its widget given
// the focus before the key is sent. The widget is looked up after the activation, since waiting
// for it runs events.
void TestingAltKey(HWND window, int virtualKey) {
    ActivateTopLevel(window);
    if (QWidget* w = ClientWidgetOf(window)) {
        w->setFocus();
        QTest::keyClick(w, QtKeyOf(virtualKey), Qt::AltModifier);
    }
    TestingPumpUntilIdle();
}

namespace {

// A key as the desktop delivers it: to the top-level window that holds `window`.
void DesktopKeyClick(HWND window, int virtualKey, Qt::KeyboardModifiers modifiers) {
    WindowData* data = FindWindowData(TopLevelOf(window));
    // A top-level window without a frame is its own desktop window, so its client widget serves
    // instead.
    QWidget* frame = data ? (data->frame ? data->frame.data() : data->widget.data()) : nullptr;
    // The key goes to the QWindow and not to a widget, so Qt itself picks the widget with the
    // focus. Without a native window nothing is sent, and only the pumping below takes place.
    if (frame && frame->windowHandle())
        QTest::keyClick(frame->windowHandle(), QtKeyOf(virtualKey), modifiers);
    TestingPumpUntilIdle();
}

} // namespace

void TestingDesktopKey(HWND window, int virtualKey) {
    DesktopKeyClick(window, virtualKey, Qt::NoModifier);
}

void TestingDesktopAltKey(HWND window, int virtualKey) {
    DesktopKeyClick(window, virtualKey, Qt::AltModifier);
}

void TestingActivateFromDesktop(HWND window) {
    ActivateTopLevel(window);
    TestingPumpUntilIdle();
}

// On false the two output values are left as they were.
bool TestingScreenPoint(HWND window, int x, int y, int* screenX, int* screenY) {
    QWidget* w = ClientWidgetOf(window);
    if (!w)
        return false;
    const QPoint at = w->mapToGlobal(QPoint(x, y));
    *screenX = at.x();
    *screenY = at.y();
    return true;
}

unsigned long TestingDesktopWindowId(HWND window) {
    WindowData* data = FindWindowData(TopLevelOf(window));
    QWidget* top = data ? (data->frame ? data->frame.data() : data->widget.data()) : nullptr;
    // winId() creates the native window if the widget has none yet, so asking for the id can
    // change the widget's state.
    return top ? static_cast<unsigned long>(top->winId()) : 0;
}

HWND TestingDesktopActiveWindow() {
    QWidget* active = QApplication::activeWindow();
    return active ? WindowFromWidget(active) : nullptr;
}

HWND TestingDesktopFocusWindow() {
    // The focus may be on a Qt widget inside a window, so the parents are searched until one
    // belongs to an HWND.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (HWND window = WindowFromWidget(w))
            return window;
    return nullptr;
}

bool TestingDesktopShows(HWND window) {
    WindowData* data = FindWindowData(TopLevelOf(window));
    QWidget* top = data ? (data->frame ? data->frame.data() : data->widget.data()) : nullptr;
    // Exposed is more than shown: a window that was just shown stays unexposed until the desktop's
    // expose event has been handled.
    return top && top->windowHandle() && top->windowHandle()->isExposed();
}

void TestingSyncWithDesktop() {
    // Brings Qt level with the window system first, so that the pumping handles what the desktop
    // has sent in reply.
    QGuiApplication::sync();
    TestingPumpUntilIdle();
}

void TestingRunNestedLoop(const std::function<bool()>& done) {
    RunModalLoop(done);
}

int TestingDestroyAllWindows() {
    int open = 0;
    // Child windows are left to go with their parents. Each handle is looked up when its turn
    // comes, because destroying an earlier window may have taken this one along; such a window is
    // not counted.
    for (HWND w : AllWindows()) {
        WindowData* data = FindWindowData(w);
        if (data && !(data->style & WS_CHILD)) {
            ++open;
            DestroyWindow(w);
        }
    }
    TestingPumpUntilIdle();
    return open;
}
