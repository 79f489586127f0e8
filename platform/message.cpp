// The message queue and loop: posted messages behind a lock, WM_QUIT, WM_PAINT from invalid
// regions, WM_TIMER, GetMessageA/PeekMessageA pumping Qt's events, nested modal loops and the
// drain of posted messages while a Qt modal loop runs.
#include "platform/window_p.h"

#include "platform/kernel.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <deque>
#include <mutex>

namespace {

// Not reset: the desktop layer's message queue and timers, which belong to the live windows
// they name (a posted quit included); a reset would drop messages and orphan running timers.
std::mutex queueMutex;
std::deque<MSG> queue; // guarded by queueMutex
bool quitPending = false;
int quitCode = 0;

struct Timer {
    HWND window;
    UINT_PTR id;
    TIMERPROC proc;
    QTimer* timer;
    bool due;
};
// Not reset: the desktop layer's message queue and timers, which belong to the live windows
// they name (a posted quit included); a reset would drop messages and orphan running timers.
std::vector<Timer> timers;
UINT_PTR nextTimerId = 0x7F00;

// Not reset: the desktop layer's message queue and timers, which belong to the live windows
// they name (a posted quit included); a reset would drop messages and orphan running timers.
int qtModalDepth = 0;
bool drainScheduled = false;
const QEvent::Type kDrainEvent = static_cast<QEvent::Type>(QEvent::User + 0x4B4C);

// Receives the drain events that dispatch posted messages inside Qt's own modal loops.
class Drainer : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != kDrainEvent)
            return QObject::event(e);
        drainScheduled = false;
        if (qtModalDepth > 0)
            DispatchPendingMessages();
        return true;
    }
};

Drainer* TheDrainer() {
    static Drainer* drainer = new Drainer;
    return drainer;
}

bool InRange(UINT message, UINT low, UINT high) {
    return (low == 0 && high == 0) || (message >= low && message <= high);
}

MSG MakeMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{window, message, wParam, lParam, GetTickCount(), POINT{0, 0}};
}

// The next message by Win32's order, or false. WM_PAINT is never removed: it stays until the
// window's invalid region is validated.
bool Retrieve(MSG* out, HWND window, UINT low, UINT high, bool remove, bool allowQuit,
              bool allowPaint = true) {
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if ((window && it->hwnd != window) || !InRange(it->message, low, high))
                continue;
            *out = *it;
            if (remove)
                queue.erase(it);
            return true;
        }
    }
    if (allowQuit && quitPending) {
        *out = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
        if (remove)
            quitPending = false;
        return true;
    }
    if (allowPaint && InRange(WM_PAINT, low, high)) {
        for (HWND w : AllWindows()) {
            WindowData* data = FindWindowData(w);
            if ((window && w != window) || data->invalid.isEmpty() || !IsWindowVisible(w))
                continue;
            *out = MakeMsg(w, WM_PAINT, 0, 0);
            return true;
        }
    }
    if (InRange(WM_TIMER, low, high)) {
        for (Timer& t : timers) {
            if (!t.due || (window && t.window != window))
                continue;
            *out = MakeMsg(t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
            if (remove)
                t.due = false;
            return true;
        }
    }
    return false;
}

void ProcessQtEvents(bool wait) {
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

} // namespace

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    WNDPROC proc = data->proc;
    if (!proc)
        return DefWindowProcA(window, message, wParam, lParam);
    return proc(window, message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !IsWindow(window))
        return FALSE;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        queue.push_back(MakeMsg(window, message, wParam, lParam));
    }
    WakeMessageLoop();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    quitPending = true;
    quitCode = exitCode;
    WakeMessageLoop();
}

BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
    // Windows destroyed in the last message (or in Qt's events) are gone before the next one.
    ProcessQtEvents(false);
    DeleteReleasedWidgets();
    while (!Retrieve(msg, window, filterMin, filterMax, true, true)) {
        ProcessQtEvents(true);
        DeleteReleasedWidgets();
    }
    return msg->message != WM_QUIT;
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    ProcessQtEvents(false);
    DeleteReleasedWidgets();
    return Retrieve(msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0, true);
}

BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// --- Timers --------------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (window && !IsWindow(window))
        return 0;
    if (!window)
        id = nextTimerId++;
    KillTimer(window, id);
    auto* timer = new QTimer(TheDrainer());
    timer->setInterval(static_cast<int>(std::max(elapseMs, 1u)));
    timers.push_back(Timer{window, id, proc, timer, false});
    QObject::connect(timer, &QTimer::timeout, [window, id] {
        for (Timer& t : timers)
            if (t.window == window && t.id == id)
                t.due = true;
        WakeMessageLoop();
    });
    timer->start();
    return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->window == window && it->id == id) {
            it->timer->stop();
            it->timer->deleteLater();
            timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

void KillWindowTimers(HWND window) {
    std::vector<UINT_PTR> ids;
    for (const Timer& t : timers)
        if (t.window == window)
            ids.push_back(t.id);
    for (UINT_PTR id : ids)
        KillTimer(window, id);
}

// --- Nested loops --------------------------------------------------------------------------------

void RunModalLoop(const std::function<bool()>& done) {
    while (!done()) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (!done()) {
            ProcessQtEvents(true);
        }
    }
}

void DispatchPendingMessages() {
    size_t posted;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        posted = queue.size();
    }
    // Messages posted while these run wait for the next round, so a handler that posts to
    // itself cannot keep this loop busy forever.
    for (size_t i = 0; i < posted; ++i) {
        MSG msg;
        if (!Retrieve(&msg, nullptr, 0, 0, true, false, false))
            break;
        DispatchMessageA(&msg);
    }
    // Each window that is invalid now gets one WM_PAINT.
    for (HWND w : AllWindows()) {
        WindowData* data = FindWindowData(w);
        if (data && !data->invalid.isEmpty() && IsWindowVisible(w))
            SendMessageA(w, WM_PAINT, 0, 0);
    }
    DeleteReleasedWidgets();
}

bool HasPendingMessages() {
    MSG msg;
    return Retrieve(&msg, nullptr, 0, 0, false, false);
}

QtModalScope::QtModalScope() {
    ++qtModalDepth;
    WakeMessageLoop();
}

QtModalScope::~QtModalScope() {
    --qtModalDepth;
}

bool QtModalLoopRunning() {
    return qtModalDepth > 0;
}

void WakeMessageLoop() {
    if (QCoreApplication* app = QCoreApplication::instance())
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread()))
            d->wakeUp();
    if (qtModalDepth > 0 && !drainScheduled) {
        drainScheduled = true;
        QCoreApplication::postEvent(TheDrainer(), new QEvent(kDrainEvent));
    }
}
