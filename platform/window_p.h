// This file is not part of the layer's API. It exists purely as an implementation detail: the
// window records behind HWNDs, the Qt widgets that show them, and the hooks through which the
// dialog, control and menu code of the layer plugs into windows and the message loop.
#pragma once

#include "platform/user.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PaintTarget;

// One text output, kept per window for the test driver: where the text's cell starts (device
// pixels of the client area), the font's cell size, and the bytes drawn.
struct TextRecord {
    int x;
    int y;
    int cellWidth;
    int cellHeight;
    QRect bounds;
    std::string text;
    std::uint64_t sequence = 0; // drawing order
    double angle = 0.0;         // degrees counter-clockwise; bounds then hold the turned cell
};

// Creates the Qt widget of a new child window of a widget class (a standard control). The layer
// positions and shows it; the widget must not be deleted by anyone but the layer.
using WidgetFactory = std::function<QWidget*(HWND window, QWidget* parentWidget)>;

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    bool menuIsNumber = false;
    int menuNumber = 0;
    std::string menuName;
    WidgetFactory factory; // set for widget classes; null for image-backed classes
    std::vector<BYTE> classExtra;
};

struct WindowData {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // WS_CHILD windows
    HWND owner = nullptr;  // top-level windows
    HMENU menu = nullptr;  // top-level: the menu bar; child: the control id
    HINSTANCE instance = nullptr;
    std::string text;
    RECT rect{}; // screen coordinates (top-level) or the parent's client coordinates (child)
    std::vector<BYTE> extra;
    LONG_PTR userData = 0;
    bool visible = false;
    bool maximized = false;
    bool destroying = false;
    bool created = false;  // WM_CREATE has returned; WM_SIZE is sent from then on
    int menuBarHeight = 0; // nominal height of the menu bar in the non-client area

    QPointer<QWidget> frame;  // the Qt window of a top-level window; null for a child
    QPointer<QWidget> widget; // the client area: image-backed, or a control's widget

    // Image-backed windows only. The image is made when first needed (WindowImage).
    QImage image;
    QRegion invalid;
    bool eraseNeeded = false;
    std::multimap<std::pair<int, int>, TextRecord> texts; // by (top, left) of their bounds
    std::unique_ptr<PaintTarget> target;

    bool ImageBacked() const { return !cls->factory; }
};

// --- Shared by the window sources (window.cpp, window_geometry.cpp, window_data.cpp) -------------

namespace window_impl {

// Live windows by handle number (window.cpp).
std::map<std::uintptr_t, std::unique_ptr<WindowData>>& Windows();
// The active top-level window (window.cpp).
extern HWND activeWindow;
bool IsChild(const WindowData& data);
// The colour that the class background brush paints (white without one).
QColor ClassBackgroundColor(const WindowData& data);

// Raises a top-level window and then the visible windows it owns, so that owned windows stay in
// front of their owner also where no window manager keeps them there (window_geometry.cpp).
void RaiseWithOwned(const WindowData& data, int depth = 0);
// Nominal non-client insets: left, top, right, bottom.
QMargins NonClient(const WindowData& data);
// The primary screen and its work area.
QRect ScreenRect();
QRect WorkArea();
// The client area changed size: resize the backing image, invalidate as the class style asks and
// tell the window.
void ClientResized(HWND window, QSize oldSize);
// Sends WM_MOVE with the client area's origin.
void SendMove(HWND window);

} // namespace window_impl

// --- Window registry (window.cpp) ----------------------------------------------------------------

WindowData* FindWindowData(HWND window);
// Live windows in creation order.
std::vector<HWND> AllWindows();
HWND WindowFromWidget(const QWidget* widget);
// The client rectangle size of a window record.
QSize ClientSize(const WindowData& data);
// The backing image of an image-backed window, made at the client area's size and filled with the
// class background when first drawn on or painted: a window is often created, given its menu and
// sized before anything is drawn, and each of those sizes would otherwise get an image of its own.
QImage& WindowImage(WindowData& data);
// Client origin in screen coordinates.
QPoint ClientOrigin(const WindowData& data);

// Registers an internal class whose windows are Qt widgets (standard controls, dialogs).
ATOM RegisterWidgetClass(const char* name, WNDPROC proc, WidgetFactory factory, UINT style = 0,
                         int cbWndExtra = 0);
// Called for a new top-level window (before WM_CREATE) that was given a menu handle or whose class
// names a menu (classMenuName, a name or MAKEINTRESOURCE number; null when menu is given). The
// menu code loads the class menu if needed, stores it in WindowData::menu and shows it with
// SetWindowMenuBar.
using MenuHook = void (*)(HWND window, HMENU menu, LPCSTR classMenuName);
void SetClassMenuHook(MenuHook hook);
// Puts menuBar above the client area of a top-level window (null removes it); the client area
// shrinks by the nominal menu height (SM_CYMENU), the window rectangle stays.
void SetWindowMenuBar(HWND window, QWidget* menuBar);

// Chooses the item of the window's menu bar whose "&" mnemonic is key (either case), as the
// system menu key does: a popup opens, a command on the bar is chosen; with several items of that
// mnemonic each call highlights the next one. False when no enabled item of the bar has it: the
// items inside its popups are chosen by their letters only once their popup is open.
bool ChooseMenuBarMnemonic(HWND window, char key);

// Caption of a window (WM_SETTEXT's default handling; window_data.cpp).
void SetWindowCaption(WindowData& data, const char* text);
// Qt moved or resized a top-level window (the desktop, the user; window_geometry.cpp):
// clientOnScreen is where its client area now is. The window record follows and WM_SIZE/WM_MOVE
// are sent.
void OnFrameGeometryChanged(HWND window, const QRect& clientOnScreen, bool maximized);
// Qt focus changes reaching the layer.
void OnWidgetFocusIn(HWND window);
void OnWindowDeactivated(HWND window);
// A mouse button pressed in a window activates its top-level window when another one is active,
// as a click does on the original platform (also without a window manager that would).
void OnWindowClicked(HWND window);
// The desktop activated a top-level window (its caption clicked, a window manager's switch): it
// becomes the active window and, when the focus lies outside it, its client area takes the focus,
// so that its keys reach its window procedure even when it was shown without being activated.
void OnWindowActivatedByDesktop(HWND window);
// Opens the window's menu bar from the keyboard (Alt alone, F10): its first popup that can be
// chosen opens with its first item selected, or its first command is highlighted. False when the
// window has no menu bar.
bool OpenMenuBarFromKeyboard(HWND window);
// Whether the Alt key went down with no key or button after it: the client widgets set it, and
// the default handling of Alt's WM_SYSKEYUP takes it (true once, then false).
void SetAltAlone(bool alone);
bool TakeAltAlone();

// --- Invalid regions (window_geometry.cpp) -------------------------------------------------------

void InvalidateClient(WindowData& data, const QRegion& region, bool erase);
// Text records of data lying wholly inside region are dropped (the region was painted over).
void ForgetTextsIn(WindowData& data, const QRegion& region);
// Keeps a text output of the window, replacing records it covers.
void AddTextRecord(WindowData& data, TextRecord record);

// --- Event delivery (application.cpp) ------------------------------------------------------------

// True while Qt delivers an event to some object (the layer runs inside a Qt handler).
bool InEventDelivery();
// True while Qt delivers an event to the object or to one of its children: a handler of theirs is
// on the stack, so they must not be deleted yet.
bool InEventDelivery(const QObject* object);

// --- Destroyed windows' widgets (window.cpp) -----------------------------------------------------

// Deletes the Qt widget of a destroyed window now, with its X window and backing store, or, while
// one of its own handlers runs, as soon as that has returned (DeleteReleasedWidgets).
void ReleaseWidget(QWidget* widget);
// Deletes the released widgets whose handlers have returned; outside every Qt handler it also
// carries out the deletions the layer left to Qt (deleteLater), as Qt's own event loop would.
// The message loop calls it before it takes the next message.
void DeleteReleasedWidgets();

// --- Loops (message.cpp) -------------------------------------------------------------------------

// Runs a nested loop (for modal dialogs and message boxes) until done() is true. Posted messages
// and paints are dispatched as in GetMessageA. A WM_QUIT ends the loop and is posted again, so
// that the outer loop ends too (as nested modal loops do).
void RunModalLoop(const std::function<bool()>& done);
// Dispatches every posted message and pending paint now, leaving WM_QUIT queued.
void DispatchPendingMessages();
// While a Qt loop that is not ours runs (QDialog::exec, QFileDialog), posted messages and paints
// are dispatched from Qt events. Hold one of these around such a loop.
class QtModalScope {
public:
    QtModalScope();
    ~QtModalScope();
    QtModalScope(const QtModalScope&) = delete;
    QtModalScope& operator=(const QtModalScope&) = delete;
};
// Whether such a loop runs now.
bool QtModalLoopRunning();
// Timers of a destroyed window.
void KillWindowTimers(HWND window);
// Wakes whatever loop waits, and schedules a drain when a Qt modal loop runs.
void WakeMessageLoop();
// True when a posted message (other than WM_QUIT), a due timer or an invalid visible window waits.
bool HasPendingMessages();
// Sends WM_PAINT to the first window with an invalid region; false when there was none.
bool PaintOneInvalidWindow();

// --- Widgets (window_widgets.cpp) ----------------------------------------------------------------

// The Qt window of a top-level window, and the image-backed client widget.
QWidget* CreateFrameWidget(WindowData& data, QWidget* ownerFrame);
QWidget* CreateClientWidget(WindowData& data, QWidget* parentWidget);
// Places the Qt widgets where the window record says.
void ApplyGeometry(WindowData& data);
// Copies a changed part of the backing image to the screen.
void UpdateScreen(WindowData& data, const QRect& clientRect);
