// Window geometry and invalidation: non-client insets, the screen and its work area, visibility,
// sizes and positions, stacking, and the invalid regions and text records of image-backed windows.
#include "platform/window_p.h"

#include "platform/codec_p.h"
#include "platform/gdi_p.h"
#include "platform/win.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <strings.h>

using namespace window_impl;

namespace {

// The headless platform cannot stack windows and says so on every try.
void Raise(QWidget* widget) {
    if (widget && QGuiApplication::platformName() != "offscreen")
        widget->raise();
}

} // namespace

namespace window_impl {

// Raises a top-level window and then the visible windows it owns, so that owned windows stay in
// front of their owner also where no window manager keeps them there.
void RaiseWithOwned(const WindowData& data, int depth) {
    // The owner goes up first and its owned windows after it, so each of them ends above it.
    Raise(data.frame ? data.frame.data() : data.widget.data());
    // The depth limit ends the recursion should owner links form a ring. A window reached at depth
    // 9 is still raised, but the windows it owns are not visited.
    if (IsChild(data) || depth > 8)
        return;
    for (auto& [id, other] : Windows())
        if (!IsChild(*other) && other->owner == data.handle && other->visible)
            RaiseWithOwned(*other, depth + 1);
}

// Nominal non-client insets: left, top, right, bottom.
QMargins NonClient(const WindowData& data) {
    // The frame styles are tested from the widest claim down, and the first match wins: a window
    // with both WS_THICKFRAME and WS_BORDER gets the sizing frame only.
    int frame = 0;
    if (data.style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXSIZEFRAME);
    else if ((data.style & WS_DLGFRAME) || (data.exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    else if (data.style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    int top = frame;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so both must be compared; a plain
    // nonzero test would give a caption to a window that only has a border.
    if ((data.style & WS_CAPTION) == WS_CAPTION)
        top += GetSystemMetrics(SM_CYCAPTION);
    // The menu bar counts as non-client space above the client. With a frame of 4, a caption of 20
    // and a menu bar of 19, the insets are 4, 43, 4, 4.
    top += data.menuBarHeight;
    return QMargins(frame, top, frame, frame);
}

QRect ScreenRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // The fixed size stands in when Qt reports no primary screen, so callers always get a usable
    // rectangle.
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

QRect WorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// The client area changed size: resize the backing image, invalidate as the class style asks and
// tell the window.
void ClientResized(HWND window, QSize oldSize) {
    // Callers measure oldSize before they change the rectangle or the maximised flag; measured
    // afterwards, both sizes would be equal and the window would hear nothing.
    WindowData* data = FindWindowData(window);
    if (!data)
        return;
    QSize size = ClientSize(*data);
    if (size == oldSize)
        return;
    // The image is kept at least 1 by 1, because a QImage with a zero side is null and cannot be
    // painted on.
    if (data->ImageBacked() && QSize(data->image.size()) != size.expandedTo(QSize(1, 1))) {
        // An image not made yet is made at the size the window has when it is first needed.
        if (!data->image.isNull()) {
            QImage image = NewRgb32Image(size.expandedTo(QSize(1, 1)));
            // The old picture is kept at the top left and any newly gained area starts in the
            // class background colour, so no uninitialised pixels show before the window paints.
            image.fill(ClassBackgroundColor(*data));
            QPainter painter(&image);
            painter.drawImage(0, 0, data->image);
            // Painting has to end before the image is assigned, since copying a QImage that is
            // still being painted on copies its pixels.
            painter.end();
            data->image = image;
        }
        // Growing from 100 by 50 to 120 by 50 normally exposes only the strip from x 100 to 119.
        // With CS_HREDRAW the whole 120 by 50 becomes invalid. Shrinking without these styles
        // exposes nothing, and InvalidateClient then returns early.
        bool whole = ((data->cls->style & CS_HREDRAW) && size.width() != oldSize.width()) ||
                     ((data->cls->style & CS_VREDRAW) && size.height() != oldSize.height());
        QRegion exposed = whole ? QRegion(0, 0, size.width(), size.height())
                                : QRegion(0, 0, size.width(), size.height()) -
                                      QRegion(0, 0, oldSize.width(), oldSize.height());
        InvalidateClient(*data, exposed, true);
    }
    // Until creation is done the image and region are kept up to date, but the procedure gets no
    // WM_SIZE.
    if (!data->created)
        return;
    WPARAM kind = data->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessageA(window, WM_SIZE, kind,
                 MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
}

void SendMove(HWND window) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return;
    // WM_MOVE carries the corner of the client area, not of the window, hence the insets.
    QMargins nc = NonClient(*data);
    int x = data->rect.left + nc.left();
    int y = data->rect.top + nc.top();
    // The SHORT step keeps negative positions readable: -8 is packed as 0xFFF8, which the receiver
    // gets back as -8 when it takes the word as signed.
    SendMessageA(window, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)),
                            static_cast<WORD>(static_cast<SHORT>(y))));
}

} // namespace window_impl

namespace {

// Climbs from child to parent and stops at the first hidden window or after the top-level one. The
// owner of a top-level window is not consulted.
bool VisibleWithAncestors(const WindowData* data) {
    while (data) {
        if (!data->visible)
            return false;
        data = IsChild(*data) ? FindWindowData(data->parent) : nullptr;
    }
    return true;
}

} // namespace

// --- Invalid regions -----------------------------------------------------------------------------

void InvalidateClient(WindowData& data, const QRegion& region, bool erase) {
    if (!data.ImageBacked())
        return;
    QSize size = ClientSize(data);
    // Clipping keeps the region inside the client area, so a rectangle wholly outside it causes no
    // paint.
    QRegion clipped = region.intersected(QRect(0, 0, size.width(), size.height()));
    if (clipped.isEmpty())
        return;
    data.invalid += clipped;
    // Once one caller has asked for erasing, later calls without it do not cancel the request; it
    // lasts until the region is validated.
    data.eraseNeeded = data.eraseNeeded || erase;
    // Invalidating sends no WM_PAINT itself; the message loop is woken so that it does not sleep
    // on while a paint is due.
    WakeMessageLoop();
}

void ForgetTextsIn(WindowData& data, const QRegion& region) {
    QRect box = region.boundingRect();
    // A region of one rectangle equals its bounding box, so the costlier region test below can be
    // skipped.
    bool simple = region.rectCount() == 1;
    // Records are ordered by their top edge: only those starting inside the box can be covered.
    auto it = data.texts.lower_bound({box.top(), INT_MIN});
    while (it != data.texts.end() && it->first.first <= box.bottom()) {
        const QRect& b = it->second.bounds;
        // A record goes only when it is covered completely. In an L-shaped region, text in the
        // open corner lies inside the box but outside the region, and so stays.
        if (box.contains(b) && (simple || region.intersected(b) == QRegion(b)))
            it = data.texts.erase(it);
        else
            ++it;
    }
}

void AddTextRecord(WindowData& data, TextRecord record) {
    // One counter serves all windows, so a higher number means a record added later, whichever
    // window it belongs to.
    static std::uint64_t sequence = 0;
    const QRect& bounds = record.bounds;
    // Text drawn again over the same place replaces what was there, so that repainting without
    // erasing does not pile up records.
    auto it = data.texts.lower_bound({bounds.top(), INT_MIN});
    while (it != data.texts.end() && it->first.first <= bounds.bottom()) {
        // Only records wholly inside the new bounds are replaced, and rotated and unrotated text
        // never replace each other, as the bounds of rotated text also take in space it does not
        // cover.
        if (bounds.contains(it->second.bounds) &&
            (it->second.angle == 0.0) == (record.angle == 0.0))
            it = data.texts.erase(it);
        else
            ++it;
    }
    record.sequence = ++sequence;
    // The key is built from bounds, which refers into record, before emplace moves the record into
    // the map. Records with the same corner can only be told apart by their other fields.
    data.texts.emplace(std::make_pair(bounds.top(), bounds.left()), std::move(record));
}

// Sends at most one WM_PAINT and tells whether it did. Nothing here clears the invalid region: a
// window whose paint does not validate it is found again on the next call.
bool PaintOneInvalidWindow() {
    for (auto& [id, data] : Windows()) {
        if (!data->invalid.isEmpty() && VisibleWithAncestors(data.get())) {
            SendMessageA(data->handle, WM_PAINT, 0, 0);
            // Leaving at once also protects the loop, since the procedure may have created or
            // destroyed windows and so changed the map being walked.
            return true;
        }
    }
    return false;
}

// --- Visibility and geometry ---------------------------------------------------------------------

BOOL ShowWindow(HWND window, int command) {
    // Returns whether the window was visible before, not whether the call worked. Messages sent on
    // the way can run code that destroys the window, so the data is looked up again after them.
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    bool wasVisible = data->visible;
    QWidget* qt = data->frame ? data->frame.data() : data->widget.data();
    if (command == SW_HIDE) {
        if (wasVisible)
            SendMessageA(window, WM_SHOWWINDOW, FALSE, 0);
        if ((data = FindWindowData(window)) == nullptr)
            return wasVisible;
        // The widget is fetched again, because the pointer taken at the top may be stale after the
        // message.
        if (QWidget* w = data->frame ? data->frame.data() : data->widget.data())
            w->hide();
        data->visible = false;
        data->style &= ~WS_VISIBLE;
        return wasVisible;
    }
    if (!wasVisible) {
        SendMessageA(window, WM_SHOWWINDOW, TRUE, 0);
        if ((data = FindWindowData(window)) == nullptr)
            return wasVisible;
        qt = data->frame ? data->frame.data() : data->widget.data();
    }
    bool activate = command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
                    command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
    // Qt reads this attribute when the widget is shown, so it must be set before show().
    if (qt)
        qt->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    data->visible = true;
    data->style |= WS_VISIBLE;
    // Only these three commands decide the maximised state; SW_SHOW, for one, leaves it as it was.
    // Children are never maximised here.
    if (!IsChild(*data) &&
        (command == SW_SHOWMAXIMIZED || command == SW_RESTORE || command == SW_SHOWNORMAL)) {
        // Measured before the flag and the rectangle change, as ClientResized compares against it.
        QSize old = ClientSize(*data);
        data->maximized = command == SW_SHOWMAXIMIZED;
        if (data->maximized) {
            // As on the original platform, the frame border of a maximised window lies outside
            // the work area and the caption and menu inside it.
            QRect work = WorkArea();
            int border = NonClient(*data).left();
            // QRect's right() and bottom() are the last pixels inside, RECT's edges lie one past
            // them. A work area of 1920 by 1040 at 0, 0 with a border of 4 gives -4, -4, 1924,
            // 1044.
            data->rect = RECT{work.left() - border, work.top() - border, work.right() + 1 + border,
                              work.bottom() + 1 + border};
        }
        ApplyGeometry(*data);
        // The headless platform would stretch the client over the caption's place.
        bool headless = QGuiApplication::platformName() == "offscreen";
        if (qt && !(data->maximized && headless))
            qt->setWindowState(data->maximized ? Qt::WindowMaximized : Qt::WindowNoState);
        ClientResized(window, old);
        // The WM_SIZE sent by ClientResized may have destroyed the window, and data and qt are
        // used again below.
        if (!IsWindow(window))
            return wasVisible;
    }
    if (qt) {
        if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
            qt->showMinimized();
        else
            qt->show();
        if (activate && data->frame)
            RaiseWithOwned(*data);
    }
    // A window that was hidden gets its whole client area marked, with erasing, so that it paints
    // itself afresh once shown.
    if (!wasVisible && (data = FindWindowData(window)) != nullptr)
        InvalidateClient(*data, QRegion(QRect(QPoint(0, 0), ClientSize(*data))), true);
    if (activate && (data = FindWindowData(window)) != nullptr && !IsChild(*data))
        SetActiveWindow(window);
    return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
    return VisibleWithAncestors(FindWindowData(window));
}
BOOL IsZoomed(HWND window) {
    WindowData* data = FindWindowData(window);
    return data && data->maximized;
}
// The minimised state is not stored in the window data but asked of the Qt frame, so a window
// without a frame is never iconic.
BOOL IsIconic(HWND window) {
    WindowData* data = FindWindowData(window);
    return data && data->frame && data->frame->isMinimized();
}

BOOL UpdateWindow(HWND window) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    // Paints at once, inside the call, instead of waiting for the message loop. With nothing
    // invalid, or while hidden, no message is sent and the result is still TRUE.
    if (!data->invalid.isEmpty() && VisibleWithAncestors(data))
        SendMessageA(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    // A null handle means every window, each with its whole client area.
    if (!window) {
        for (HWND w : AllWindows())
            InvalidateRect(w, nullptr, erase);
        return TRUE;
    }
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    QSize size = ClientSize(*data);
    // RECT excludes its right and bottom edges while a QRect built from two points includes both,
    // hence the -1: 10 to 20 becomes pixels 10 to 19, a width of 10.
    QRect r = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                   : QRect(QPoint(0, 0), size);
    InvalidateClient(*data, QRegion(r), erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    if (!rect) {
        data->invalid = QRegion();
    } else {
        data->invalid -= QRegion(
            QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    }
    // The erase request belongs to the invalid region and ends with it; while a part is still
    // invalid it is kept.
    if (data->invalid.isEmpty())
        data->eraseNeeded = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    // The region is reported as one bounding box, which can include valid parts between separate
    // pieces.
    QRect r = data->invalid.boundingRect();
    if (rect)
        *rect =
            r.isEmpty() ? RECT{0, 0, 0, 0} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return !r.isEmpty();
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!rect)
        return FALSE;
    if (window == GetDesktopWindow()) {
        // The desktop has no window data here, so its size comes from the screen.
        QRect s = ScreenRect();
        *rect = RECT{0, 0, s.width(), s.height()};
        return TRUE;
    }
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    QSize size = ClientSize(*data);
    *rect = RECT{0, 0, size.width(), size.height()};
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!rect)
        return FALSE;
    if (window == GetDesktopWindow()) {
        QRect s = ScreenRect();
        *rect = RECT{s.left(), s.top(), s.right() + 1, s.bottom() + 1};
        return TRUE;
    }
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    *rect = data->rect;
    // A child's stored rectangle is relative to its parent's client area. A child at 10, 20 in a
    // parent whose client starts at 104, 143 on the screen is reported at 114, 163.
    if (IsChild(*data))
        if (WindowData* parent = FindWindowData(data->parent)) {
            QPoint origin = ClientOrigin(*parent);
            rect->left += origin.x();
            rect->right += origin.x();
            rect->top += origin.y();
            rect->bottom += origin.y();
        }
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // SWP_NOZORDER is needed because the null insertAfter equals HWND_TOP and would otherwise
    // raise the window.
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Updates the stored rectangle first, then the Qt side, then tells the window: WM_SIZE before
// WM_MOVE, and showing, hiding and activation last. For a child, x and y are relative to the
// parent's client area.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    QSize oldSize = ClientSize(*data);
    RECT old = data->rect;
    if (!(flags & SWP_NOMOVE)) {
        // The far edges shift by the distance before left and top are overwritten, which keeps the
        // size. Moving 10..110 to x = 30 adds 20 to the right edge and gives 30..130.
        data->rect.right += x - data->rect.left;
        data->rect.bottom += y - data->rect.top;
        data->rect.left = x;
        data->rect.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        // Runs after the move, so the size is counted from the new corner. Negative sizes become
        // 0.
        data->rect.right = data->rect.left + std::max(0, width);
        data->rect.bottom = data->rect.top + std::max(0, height);
    }
    bool moved = old.left != data->rect.left || old.top != data->rect.top;
    ApplyGeometry(*data);
    if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)) {
        RaiseWithOwned(*data);
    }
    ClientResized(window, oldSize);
    if (moved)
        SendMove(window);
    // Tested against the visibility including ancestors, and SW_SHOWNA carries the wish not to
    // activate on to ShowWindow.
    if ((flags & SWP_SHOWWINDOW) && !IsWindowVisible(window))
        ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(window, SW_HIDE);
    // The messages sent above may have destroyed the window, so the old pointer must not be used
    // any more.
    data = FindWindowData(window);
    if (data && !IsChild(*data) && !(flags & SWP_NOACTIVATE) && data->visible &&
        activeWindow != window)
        SetActiveWindow(window);
    return TRUE;
}

BOOL BringWindowToTop(HWND window) {
    // The two flags make the zeros for position and size meaningless. Without SWP_NOACTIVATE a
    // visible top-level window is activated as well as raised.
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ClientToScreen(HWND window, POINT* point) {
    WindowData* data = FindWindowData(window);
    if (!data || !point)
        return FALSE;
    QPoint origin = ClientOrigin(*data);
    point->x += origin.x();
    point->y += origin.y();
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    WindowData* data = FindWindowData(window);
    if (!data || !point)
        return FALSE;
    QPoint origin = ClientOrigin(*data);
    point->x -= origin.x();
    point->y -= origin.y();
    return TRUE;
}

// The way back from Qt: takes over a client rectangle that the frame reports and adds the insets
// to get the window rectangle. ApplyGeometry is not called, since the frame already has this
// geometry.
void OnFrameGeometryChanged(HWND window, const QRect& clientOnScreen, bool maximized) {
    WindowData* data = FindWindowData(window);
    if (!data || data->destroying)
        return;
    QSize oldSize = ClientSize(*data);
    QMargins nc = NonClient(*data);
    RECT old = data->rect;
    // Width and height are used rather than right() and bottom(), so no + 1 is needed. A client of
    // 800 by 600 at 100, 100 with insets 4, 43, 4, 4 gives 96, 57, 904, 704.
    data->rect = RECT{clientOnScreen.left() - nc.left(), clientOnScreen.top() - nc.top(),
                      clientOnScreen.left() + clientOnScreen.width() + nc.right(),
                      clientOnScreen.top() + clientOnScreen.height() + nc.bottom()};
    if (std::memcmp(&old, &data->rect, sizeof old) == 0)
        return;
    data->maximized = maximized;
    ClientResized(window, oldSize);
    if (old.left != data->rect.left || old.top != data->rect.top)
        SendMove(window);
}
