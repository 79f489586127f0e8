// Window classes and windows: the registry of windows and classes, creation and destruction,
// focus, activation and capture, lookup, system metrics and the default window procedure.
#include "platform/window_p.h"

#include "platform/codec_p.h"
#include "platform/gdi_p.h"
#include "platform/menus.h"
#include "platform/win.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <strings.h>

using namespace window_impl;

namespace window_impl {

std::map<std::uintptr_t, std::unique_ptr<WindowData>>& Windows() {
    static std::map<std::uintptr_t, std::unique_ptr<WindowData>> windows;
    return windows;
}

// Not reset: the desktop layer's window bookkeeping, which follows the live windows (the
// active, focused and capturing window, the next window number and atom, the menu hook of a
// running menu loop).
HWND activeWindow = nullptr;

bool IsChild(const WindowData& data) {
    return (data.style & WS_CHILD) != 0;
}

QColor ClassBackgroundColor(const WindowData& data) {
    HBRUSH brush = data.cls->background;
    if (!brush)
        return Qt::white;
    COLORREF c = BrushColor(brush, RGB(255, 255, 255));
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace window_impl

namespace {

// Handles are numbers that are never reused, so a stale handle never reaches a new window.
constexpr std::uintptr_t kFirstWindowId = 0x1000;
constexpr std::uintptr_t kDesktopId = 0x10;

// Not reset: the desktop layer's window bookkeeping, which follows the live windows (the
// active, focused and capturing window, the next window number and atom, the menu hook of a
// running menu loop).
std::uintptr_t nextWindowId = kFirstWindowId;

std::map<std::string, std::shared_ptr<WindowClass>>& Classes() {
    static std::map<std::string, std::shared_ptr<WindowClass>> classes;
    return classes;
}
// Not reset: the desktop layer's window bookkeeping, which follows the live windows (the
// active, focused and capturing window, the next window number and atom, the menu hook of a
// running menu loop).
ATOM nextAtom = 0xC000;

// Not reset: the desktop layer's window bookkeeping, which follows the live windows (the
// active, focused and capturing window, the next window number and atom, the menu hook of a
// running menu loop).
MenuHook menuHook = nullptr;
HWND focusWindow = nullptr;
HWND captureWindow = nullptr;

std::uintptr_t IdOf(HWND window) {
    return reinterpret_cast<std::uintptr_t>(window);
}

std::string Lower(const char* s) {
    std::string out(s ? s : "");
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Moves the keyboard focus and sends WM_KILLFOCUS and WM_SETFOCUS.
void ChangeFocus(HWND window, bool moveQtFocus) {
    HWND old = focusWindow;
    if (old == window)
        return;
    focusWindow = window;
    if (old && IsWindow(old))
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window && focusWindow == window && IsWindow(window)) {
        SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
        WindowData* data = FindWindowData(window);
        if (moveQtFocus && data && data->widget)
            data->widget->setFocus(Qt::OtherFocusReason);
    }
}

HWND TopLevelOf(HWND window) {
    WindowData* data = FindWindowData(window);
    while (data && IsChild(*data)) {
        window = data->parent;
        data = FindWindowData(window);
    }
    return data ? window : nullptr;
}

bool IsWithin(HWND window, HWND ancestor) {
    for (WindowData* data = FindWindowData(window); data;) {
        if (data->handle == ancestor)
            return true;
        data = IsChild(*data) ? FindWindowData(data->parent) : nullptr;
    }
    return false;
}

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> out;
    for (auto& [id, data] : Windows())
        if (IsChild(*data) && data->parent == parent)
            out.push_back(data->handle);
    return out;
}

void SendDestroy(HWND window) {
    SendMessageA(window, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(window))
        SendDestroy(child);
}

void SendNcDestroyAndForget(HWND window, std::vector<std::unique_ptr<WindowData>>& dead) {
    for (HWND child : ChildrenOf(window))
        SendNcDestroyAndForget(child, dead);
    SendMessageA(window, WM_NCDESTROY, 0, 0);
    auto it = Windows().find(IdOf(window));
    if (it != Windows().end()) {
        dead.push_back(std::move(it->second));
        Windows().erase(it);
    }
}

ATOM AddClass(std::shared_ptr<WindowClass> cls) {
    std::string key = Lower(cls->name.c_str());
    if (key.empty() || Classes().count(key))
        return 0;
    Classes()[key] = std::move(cls);
    return nextAtom++;
}

} // namespace

// --- Registry ------------------------------------------------------------------------------------

WindowData* FindWindowData(HWND window) {
    auto it = Windows().find(IdOf(window));
    return it == Windows().end() ? nullptr : it->second.get();
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> out;
    for (auto& [id, data] : Windows())
        out.push_back(data->handle);
    return out;
}

HWND WindowFromWidget(const QWidget* widget) {
    for (auto& [id, data] : Windows())
        if (data->widget == widget || data->frame == widget)
            return data->handle;
    return nullptr;
}

QSize ClientSize(const WindowData& data) {
    QMargins nc = NonClient(data);
    int w = data.rect.right - data.rect.left - nc.left() - nc.right();
    int h = data.rect.bottom - data.rect.top - nc.top() - nc.bottom();
    return QSize(std::max(0, w), std::max(0, h));
}

QImage& WindowImage(WindowData& data) {
    if (data.image.isNull() && data.ImageBacked()) {
        data.image = NewRgb32Image(ClientSize(data).expandedTo(QSize(1, 1)));
        data.image.fill(ClassBackgroundColor(data));
    }
    return data.image;
}

QPoint ClientOrigin(const WindowData& data) {
    QMargins nc = NonClient(data);
    QPoint origin(data.rect.left + nc.left(), data.rect.top + nc.top());
    if (IsChild(data))
        if (WindowData* parent = FindWindowData(data.parent))
            origin += ClientOrigin(*parent);
    return origin;
}

void SetClassMenuHook(MenuHook hook) {
    menuHook = hook;
}

void SetWindowMenuBar(HWND window, QWidget* menuBar) {
    WindowData* data = FindWindowData(window);
    if (!data || IsChild(*data) || !data->frame)
        return;
    QSize old = ClientSize(*data);
    if (menuBar) {
        menuBar->setParent(data->frame);
        menuBar->setObjectName("menuBar");
        menuBar->show();
    }
    for (QWidget* w : data->frame->findChildren<QWidget*>("menuBar", Qt::FindDirectChildrenOnly))
        if (w != menuBar)
            w->hide();
    data->menuBarHeight = menuBar ? GetSystemMetrics(SM_CYMENU) : 0;
    ApplyGeometry(*data);
    ClientResized(window, old);
}

ATOM RegisterWidgetClass(const char* name, WNDPROC proc, WidgetFactory factory, UINT style,
                         int cbWndExtra) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = name ? name : "";
    cls->proc = proc;
    cls->style = style;
    cls->cbWndExtra = cbWndExtra;
    cls->factory = std::move(factory);
    return AddClass(std::move(cls));
}

// --- Classes -------------------------------------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc)
        return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->cbClsExtra = std::max(0, wc->cbClsExtra);
    cls->cbWndExtra = std::max(0, wc->cbWndExtra);
    cls->classExtra.assign(static_cast<size_t>(cls->cbClsExtra), 0);
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    if (wc->lpszMenuName) {
        if (IS_INTRESOURCE(wc->lpszMenuName)) {
            cls->menuIsNumber = true;
            cls->menuNumber = static_cast<int>(reinterpret_cast<std::uintptr_t>(wc->lpszMenuName));
        } else {
            cls->menuName = wc->lpszMenuName;
        }
    }
    return AddClass(std::move(cls));
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    std::string key = Lower(className);
    auto it = Classes().find(key);
    if (it == Classes().end())
        return FALSE;
    for (auto& [id, data] : Windows())
        if (data->cls == it->second)
            return FALSE;
    Classes().erase(it);
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* wc) {
    auto it = Classes().find(Lower(className));
    if (it == Classes().end() || !wc)
        return FALSE;
    const WindowClass& cls = *it->second;
    *wc = WNDCLASSA{};
    wc->style = cls.style;
    wc->lpfnWndProc = cls.proc;
    wc->cbClsExtra = cls.cbClsExtra;
    wc->cbWndExtra = cls.cbWndExtra;
    wc->hInstance = cls.instance;
    wc->hIcon = cls.icon;
    wc->hCursor = cls.cursor;
    wc->hbrBackground = cls.background;
    wc->lpszMenuName = cls.menuIsNumber       ? MAKEINTRESOURCEA(cls.menuNumber)
                       : cls.menuName.empty() ? nullptr
                                              : cls.menuName.c_str();
    wc->lpszClassName = cls.name.c_str();
    return TRUE;
}

// --- Creation and destruction --------------------------------------------------------------------

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    auto classIt = Classes().find(Lower(className));
    if (classIt == Classes().end())
        return nullptr;
    bool child = (style & WS_CHILD) != 0;
    WindowData* parentData = FindWindowData(parent);
    if (child && !parentData)
        return nullptr;

    auto owned = std::make_unique<WindowData>();
    WindowData& data = *owned;
    HWND window = reinterpret_cast<HWND>(nextWindowId);
    nextWindowId += 4;
    data.handle = window;
    data.cls = classIt->second;
    data.proc = data.cls->proc;
    data.style = style & ~WS_VISIBLE;
    data.exStyle = exStyle;
    data.instance = instance;
    data.extra.assign(static_cast<size_t>(data.cls->cbWndExtra), 0);
    if (child) {
        data.parent = parent;
        data.menu = menu;
    } else {
        data.owner = parentData ? TopLevelOf(parent) : nullptr;
    }

    // Default placement: the top-left of the work area, three quarters of the screen.
    QRect work = WorkArea();
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : work.left();
        y = child ? 0 : work.top();
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : work.width() * 3 / 4;
        height = child ? 0 : work.height() * 3 / 4;
    }
    data.rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    Windows()[IdOf(window)] = std::move(owned);

    if (child) {
        QWidget* parentWidget = parentData->widget;
        data.widget = data.cls->factory ? data.cls->factory(window, parentWidget)
                                        : CreateClientWidget(data, parentWidget);
    } else {
        WindowData* ownerData = FindWindowData(data.owner);
        data.frame = CreateFrameWidget(data, ownerData ? ownerData->frame.data() : nullptr);
        data.widget = data.cls->factory ? data.cls->factory(window, data.frame)
                                        : CreateClientWidget(data, data.frame);
    }
    if (data.ImageBacked())
        data.target = std::make_unique<WindowPaintTarget>(window);
    if (!child && menuHook && (menu || data.cls->menuIsNumber || !data.cls->menuName.empty())) {
        LPCSTR classMenu = menu                     ? nullptr
                           : data.cls->menuIsNumber ? MAKEINTRESOURCEA(data.cls->menuNumber)
                                                    : data.cls->menuName.c_str();
        menuHook(window, menu, classMenu);
    }
    ApplyGeometry(data);

    CREATESTRUCTA cs{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    if (!SendMessageA(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(window);
        return nullptr;
    }
    if (!IsWindow(window) ||
        SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    if (!IsWindow(window))
        return nullptr;
    FindWindowData(window)->created = true;
    ClientResized(window, QSize(-1, -1));
    SendMove(window);
    if (IsWindow(window) && (style & WS_VISIBLE))
        ShowWindow(window, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return IsWindow(window) ? window : nullptr;
}

BOOL IsWindow(HWND window) {
    return window == reinterpret_cast<HWND>(kDesktopId) || FindWindowData(window) != nullptr;
}

namespace {

std::vector<QPointer<QWidget>>& ReleasedWidgets() {
    static std::vector<QPointer<QWidget>> released;
    return released;
}

} // namespace

void ReleaseWidget(QWidget* widget) {
    if (!widget)
        return;
    if (InEventDelivery(widget))
        ReleasedWidgets().emplace_back(widget);
    else
        delete widget;
}

void DeleteReleasedWidgets() {
    auto& released = ReleasedWidgets();
    // Deleting one widget may release or delete others: take the list first.
    std::vector<QPointer<QWidget>> waiting;
    waiting.swap(released);
    for (QPointer<QWidget>& widget : waiting) {
        if (!widget)
            continue;
        if (InEventDelivery(widget))
            released.push_back(widget);
        else
            delete widget.data();
    }
    if (!InEventDelivery())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BOOL DestroyWindow(HWND window) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    if (data->destroying)
        return TRUE;
    data->destroying = true;

    // Owned top-level windows go first.
    if (!IsChild(*data)) {
        std::vector<HWND> ownedWindows;
        for (auto& [id, other] : Windows())
            if (!IsChild(*other) && other->owner == window)
                ownedWindows.push_back(other->handle);
        for (HWND w : ownedWindows)
            DestroyWindow(w);
    }
    if ((data = FindWindowData(window)) == nullptr)
        return TRUE;
    if (data->frame)
        data->frame->hide();
    else if (data->widget)
        data->widget->hide();
    data->visible = false;
    if (focusWindow && IsWithin(focusWindow, window))
        focusWindow = nullptr;
    if (captureWindow && IsWithin(captureWindow, window))
        captureWindow = nullptr;
    if (activeWindow == window)
        activeWindow = nullptr;

    SendDestroy(window);
    // The menu bar goes with its window, as on the desktop the program was written for; a page's
    // menu left behind was never freed, and every menu change went through all of them.
    if ((data = FindWindowData(window)) != nullptr && !IsChild(*data) && data->menu != nullptr &&
        GetMenu(window) == data->menu)
        DestroyMenu(data->menu);
    std::vector<std::unique_ptr<WindowData>> dead;
    SendNcDestroyAndForget(window, dead);
    for (auto& d : dead) {
        KillWindowTimers(d->handle);
        if (d->frame)
            ReleaseWidget(d->frame);
        else if (d->widget)
            ReleaseWidget(d->widget);
    }
    if (focusWindow && !IsWindow(focusWindow))
        focusWindow = nullptr;
    return TRUE;
}

// --- Focus, activation, capture ------------------------------------------------------------------

HWND SetFocus(HWND window) {
    HWND old = focusWindow;
    if (window && !FindWindowData(window))
        return nullptr;
    HWND top = TopLevelOf(window);
    if (top && activeWindow != top) {
        activeWindow = top;
        if (WindowData* topData = FindWindowData(top); topData && topData->frame)
            topData->frame->activateWindow();
    }
    ChangeFocus(window, true);
    return old;
}

HWND GetFocus() {
    return focusWindow;
}

void OnWidgetFocusIn(HWND window) {
    if (FindWindowData(window)) {
        activeWindow = TopLevelOf(window);
        ChangeFocus(window, false);
    }
}

void OnWindowClicked(HWND window) {
    HWND top = TopLevelOf(window);
    WindowData* data = FindWindowData(top);
    if (top && top != activeWindow && data && data->visible && !(data->style & WS_DISABLED))
        SetActiveWindow(top);
}

namespace {
// Not reset: the state of a key press in progress, which the key's release clears.
bool altAlone = false;
} // namespace

void SetAltAlone(bool alone) {
    altAlone = alone;
}

bool TakeAltAlone() {
    const bool alone = altAlone;
    altAlone = false;
    return alone;
}

namespace {

// The window a Qt widget shows, or the window of the nearest parent that shows one (the edit
// inside a combo box belongs to the combo box's window).
HWND WindowOfWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (HWND window = WindowFromWidget(w))
            return window;
    return nullptr;
}

// The window that takes the keys when the top-level window `top` becomes active while the focus
// lies outside it. Qt keeps the widget that last had the focus in a window, and a click on a
// window that is not yet active makes the clicked field that widget before the activation comes
// (without a window manager the click itself asks for the activation): that window, when it is
// still in `top` and can take keys. Else `top` itself, so that a window shown without activation
// gets its keys too.
HWND FocusOnActivation(HWND top) {
    WindowData* data = FindWindowData(top);
    QWidget* shown = data ? (data->frame ? data->frame.data() : data->widget.data()) : nullptr;
    const QWidget* kept = shown ? shown->focusWidget() : nullptr;
    if (!kept || !kept->isVisible() || !kept->isEnabled())
        return top;
    HWND window = WindowOfWidget(kept);
    return window && IsWithin(window, top) && IsWindowEnabled(window) ? window : top;
}

} // namespace

void OnWindowActivatedByDesktop(HWND window) {
    WindowData* data = FindWindowData(window);
    if (!data || IsChild(*data) || !data->visible || (data->style & WS_DISABLED))
        return;
    activeWindow = window;
    // A page shown without activation had never taken the focus: activated by the desktop, its
    // keys went to no window procedure (Alt+O did not open its menu). Qt gives the focus to the
    // window's own focus widget right after this event; taking the window's client area instead
    // lost the field a click had just chosen.
    if (!focusWindow || !IsWithin(focusWindow, window))
        ChangeFocus(FocusOnActivation(window), true);
}

void OnWindowDeactivated(HWND window) {
    if (focusWindow && IsWithin(focusWindow, window))
        ChangeFocus(nullptr, false);
}

HWND SetActiveWindow(HWND window) {
    HWND old = activeWindow;
    WindowData* data = FindWindowData(window);
    if (!data || IsChild(*data))
        return nullptr;
    activeWindow = window;
    if (data->frame && data->visible) {
        RaiseWithOwned(*data);
        data->frame->activateWindow();
    }
    if (!focusWindow || !IsWithin(focusWindow, window))
        ChangeFocus(FocusOnActivation(window), true);
    return old;
}

HWND GetActiveWindow() {
    return activeWindow;
}

HWND SetCapture(HWND window) {
    HWND old = captureWindow;
    captureWindow = FindWindowData(window) ? window : nullptr;
    return old;
}

HWND GetCapture() {
    return captureWindow;
}

BOOL ReleaseCapture() {
    captureWindow = nullptr;
    return TRUE;
}

// --- Lookup --------------------------------------------------------------------------------------

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    for (auto& [id, data] : Windows()) {
        if (IsChild(*data) || data->destroying)
            continue;
        if (className && strcasecmp(className, data->cls->name.c_str()) != 0)
            continue;
        if (windowName && strcasecmp(windowName, data->text.c_str()) != 0)
            continue;
        return data->handle;
    }
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) {
    std::vector<HWND> tops;
    for (auto& [id, data] : Windows())
        if (!IsChild(*data))
            tops.push_back(data->handle);
    for (HWND w : tops)
        if (IsWindow(w) && !callback(w, param))
            break;
    return TRUE;
}

namespace {
bool EnumChildrenOf(HWND parent, WNDENUMPROC callback, LPARAM param) {
    for (HWND child : ChildrenOf(parent)) {
        if (!IsWindow(child))
            continue;
        if (!callback(child, param) || !EnumChildrenOf(child, callback, param))
            return false;
    }
    return true;
}
} // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param) {
    EnumChildrenOf(parent, callback, param);
    return TRUE;
}

int GetClassNameA(HWND window, LPSTR buffer, int size) {
    WindowData* data = FindWindowData(window);
    if (!data || !buffer || size <= 0)
        return 0;
    size_t n = std::min(data->cls->name.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, data->cls->name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HWND GetParent(HWND window) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return nullptr;
    return IsChild(*data) ? data->parent : data->owner;
}

HWND GetWindow(HWND window, UINT relation) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return nullptr;
    if (relation == GW_OWNER)
        return IsChild(*data) ? nullptr : data->owner;
    if (relation == GW_CHILD) {
        std::vector<HWND> children = ChildrenOf(window);
        return children.empty() ? nullptr : children.front();
    }
    return nullptr;
}

HWND GetDesktopWindow() {
    return reinterpret_cast<HWND>(kDesktopId);
}

// --- Metrics and colours -------------------------------------------------------------------------

int GetSystemMetrics(int index) {
    // Nominal sizes of a 96-dpi desktop with the classic frame; the layer lays out non-client
    // areas with them so that client sizes come out as the program computes them.
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
        return ScreenRect().width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return ScreenRect().height();
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        return WorkArea().width();
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
        return WorkArea().height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 17;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME:
        return 3;
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 19;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_MOUSEPRESENT:
        return 1;
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_MENU:
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_SCROLLBAR:
        return RGB(200, 200, 200);
    case COLOR_ACTIVECAPTION:
        return RGB(153, 180, 209);
    case COLOR_WINDOWFRAME:
        return RGB(100, 100, 100);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    default:
        return RGB(0, 0, 0);
    }
}

BOOL MessageBeep(UINT) {
    QApplication::beep();
    return TRUE;
}

// --- Default window procedure --------------------------------------------------------------------

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs && cs->lpszName)
            SetWindowCaption(*data, cs->lpszName);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = data->cls->background;
        if (!brush)
            return 0;
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT box;
        GetClipBox(dc, &box);
        FillRect(dc, &box, brush);
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageA(window, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(window, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(window, SW_SHOWMAXIMIZED);
            break;
        case SC_RESTORE:
            ShowWindow(window, SW_RESTORE);
            break;
        case SC_KEYMENU:
            // The character 0 is the keyboard's road to the bar itself (Alt alone, F10).
            if (lParam == 0)
                OpenMenuBarFromKeyboard(window);
            else
                ChooseMenuBarMnemonic(window, static_cast<char>(lParam));
            break;
        default:
            break;
        }
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // F10, and Alt pressed and released with no key between, open the menu bar of the
        // top-level window, as WM_SYSCHAR chooses its mnemonics.
        if ((message == WM_SYSKEYDOWN && wParam == VK_F10) ||
            (message == WM_SYSKEYUP && wParam == VK_MENU && TakeAltAlone())) {
            SendMessageA(TopLevelOf(window), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR: {
        // The character of a system key the window procedure left alone chooses the menu bar's
        // mnemonic; the menu bar is the top-level window's.
        HWND top = window;
        while (WindowData* d = FindWindowData(top)) {
            if (!d->parent)
                break;
            top = d->parent;
        }
        SendMessageA(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    }
    case WM_SETTEXT:
        SetWindowCaption(*data, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        size_t n = std::min(data->text.size(), static_cast<size_t>(wParam - 1));
        std::memcpy(buffer, data->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(data->text.size());
    case WM_MOUSEACTIVATE:
        return 1; // MA_ACTIVATE
    default:
        return 0;
    }
}
