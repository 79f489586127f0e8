// Toolbars over QToolBar, tool tips over QToolTip, image lists as lists of QImages.
#include "platform/toolbar.h"

#include "platform/codec_p.h"
#include "platform/gdi_p.h"
#include "platform/resources.h"
#include "platform/toolbar_p.h"
#include "platform/window_p.h"

#include <QAction>
#include <QHelpEvent>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <cstring>
#include <map>
#include <memory>

namespace {

// --- Image lists -----------------------------------------------------------------------------

struct ImageListData {
    // The size of each image in pixels. ImageList_Add cuts strips with it, and TB_SETIMAGELIST
    // takes it over as the toolbar's icon size.
    int cx = 16;
    int cy = 16;
    std::vector<QImage> images;
};

// Owns the image lists, keyed by handle. A handle is just a number and not a pointer to the data,
// so an unknown, null or destroyed one is a failed lookup and not a bad read. The map is built on
// first use.
std::map<HIMAGELIST, std::unique_ptr<ImageListData>>& ImageLists() {
    static std::map<HIMAGELIST, std::unique_ptr<ImageListData>> lists;
    return lists;
}
// Not reset: the desktop layer's next handle number; a live image list may hold any number
// given so far, so the numbers never go back.
std::uintptr_t nextImageListId = 0x20000;

ImageListData* FindImageList(HIMAGELIST list) {
    auto it = ImageLists().find(list);
    return it == ImageLists().end() ? nullptr : it->second.get();
}

// --- Tool tips -------------------------------------------------------------------------------

struct Tool {
    // The window and id together identify a tool. For a toolbar button they are the toolbar and
    // the button's command id.
    HWND window;
    UINT_PTR id;
    HINSTANCE instance;
    LPSTR text;         // as given: a pointer, a string id, or LPSTR_TEXTCALLBACKA
    std::string copied; // the text when it was a pointer
};

// The tools held by each tool-tip window, in the order they were added. The tool-tip window draws
// nothing itself; ToolbarTipText searches this map when a tip is due.
std::map<HWND, std::vector<Tool>>& ToolsOf() {
    static std::map<HWND, std::vector<Tool>> tools;
    return tools;
}

LRESULT ToolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
    switch (message) {
    case TTM_ADDTOOLA: {
        if (!info)
            return FALSE;
        // The text pointer is kept as given because ToolText later needs it to tell the three
        // kinds of text apart. The callback marker is -1, which IS_INTRESOURCE does not catch, so
        // it needs its own test before the text is read as a string.
        Tool tool{info->hwnd, info->uId, info->hinst, info->lpszText, {}};
        if (info->lpszText && info->lpszText != LPSTR_TEXTCALLBACKA &&
            !IS_INTRESOURCE(info->lpszText))
            tool.copied = info->lpszText;
        // Adding a tool that is already there replaces it, so a window and id pair occurs at most
        // once in the list.
        std::erase_if(ToolsOf()[window],
                      [&](const Tool& t) { return t.window == tool.window && t.id == tool.id; });
        ToolsOf()[window].push_back(tool);
        return TRUE;
    }
    case TTM_DELTOOLA:
        if (info)
            std::erase_if(ToolsOf()[window], [&](const Tool& t) {
                return t.window == info->hwnd && t.id == info->uId;
            });
        return 0;
    case TTM_SETDELAYTIME:
    case TTM_ACTIVATE:
        return 0;
    case WM_NCDESTROY:
        // Drops the tools along with their window. A toolbar that still names this tool-tip window
        // then finds no entry and asks its parent for the text.
        ToolsOf().erase(window);
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// --- Toolbars --------------------------------------------------------------------------------

struct Button {
    TBBUTTON record;
    // Set by Rebuild and null until then. As a QPointer it also turns null when Qt deletes the
    // action, so users test it first.
    QPointer<QAction> action;
};

// The records in buttons are the model, and the Qt actions are a view made from them. Adding,
// inserting or deleting buttons changes the records and then calls Rebuild; a change of state bits
// alone needs just ShowState.
class ToolbarWidget : public QToolBar {
public:
    ToolbarWidget(HWND window, QWidget* parent) : QToolBar(parent), window_(window) {
        setMovable(false);
        setFloatable(false);
        // Without a focus policy, a click on the bar does not take the keyboard focus from the
        // window the user is working in.
        setFocusPolicy(Qt::NoFocus);
        setIconSize(QSize(16, 16));
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    }

    std::vector<Button> buttons;
    std::vector<std::string> strings;
    // Handles of lists that the toolbar does not own. IconOf looks them up each time, so a
    // destroyed list simply yields no pictures.
    HIMAGELIST normal = nullptr, hot = nullptr, disabled = nullptr;
    // Invalid until TB_SETBUTTONSIZE arrives; until then Qt picks the button sizes.
    QSize buttonSize;
    HWND tooltip = nullptr;
    int maxTextRows = 1;

    HWND Window() const { return window_; }

    // Finds the position of a command, counting separators but not matching them. With command
    // 100, a separator and command 101, IndexOf(101) is 2. If ids repeat, the first button wins;
    // -1 means there is none.
    int IndexOf(int command) const {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (!(buttons[i].record.fsStyle & TBSTYLE_SEP) &&
                buttons[i].record.idCommand == command)
                return static_cast<int>(i);
        return -1;
    }

    // A small iString is an index into strings and a value above 0xFFFF is a pointer to the label.
    // With two strings added, 0 and 1 pick a string, while 2 or -1 gives an empty label. A pointer
    // is read again at each call and its text is not copied, so it must stay valid while the
    // button exists.
    std::string LabelOf(const TBBUTTON& b) const {
        if (b.iString >= 0 && static_cast<std::size_t>(b.iString) < strings.size())
            return strings[static_cast<std::size_t>(b.iString)];
        if (b.iString > 0xFFFF)
            return reinterpret_cast<const char*>(b.iString);
        return std::string();
    }

    // Collects one picture per mode from the three lists. A missing list or an index outside it
    // adds nothing for that mode, and Qt then derives the hot or disabled look from the normal
    // picture. The pixmaps are copies, so images added to a list later show after the next
    // Rebuild.
    QIcon IconOf(int image) const {
        QIcon icon;
        auto add = [&](HIMAGELIST list, QIcon::Mode mode) {
            ImageListData* data = FindImageList(list);
            if (data && image >= 0 && static_cast<size_t>(image) < data->images.size())
                icon.addPixmap(QPixmap::fromImage(data->images[static_cast<size_t>(image)]), mode);
        };
        add(normal, QIcon::Normal);
        add(hot, QIcon::Active);
        add(disabled, QIcon::Disabled);
        return icon;
    }

    bool AnyLabel() const {
        for (const Button& b : buttons)
            if (!(b.record.fsStyle & TBSTYLE_SEP) && !LabelOf(b.record).empty())
                return true;
        return false;
    }

    // Shows the model again: the buttons in order with their images, labels and states.
    void Rebuild() {
        // Starting from an empty bar keeps the order of the Qt actions equal to the order of the
        // records.
        clear();
        for (Button& b : buttons) {
            if (b.record.fsStyle & TBSTYLE_SEP) {
                b.action = addSeparator();
                b.action->setVisible(!(b.record.fsState & TBSTATE_HIDDEN));
                continue;
            }
            QAction* action =
                addAction(IconOf(b.record.iBitmap), DecodeAnsi(LabelOf(b.record).c_str()));
            action->setObjectName(QString("id%1").arg(b.record.idCommand));
            const int id = b.record.idCommand;
            // The connection captures the handle and id, not the widget or the record. Records
            // move when the vector changes, and ButtonClicked looks both up again at the time of
            // the click.
            HWND toolbar = window_;
            QObject::connect(action, &QAction::triggered,
                             [toolbar, id] { ButtonClicked(toolbar, id); });
            b.action = action;
            ShowState(b);
            // The button widget is new after each Rebuild, so the event filter, the command id
            // that eventFilter reads back and the minimum size must be set again here.
            if (QWidget* w = widgetForAction(action)) {
                w->installEventFilter(this);
                w->setProperty("keldorCommand", id);
                if (buttonSize.isValid())
                    w->setMinimumSize(buttonSize);
            }
        }
        // Labels show when at least one button has one and text rows are allowed, so
        // TB_SETMAXTEXTROWS with 0 leaves icons alone. The list style puts the text beside the
        // icon instead of under it.
        bool labels = AnyLabel() && maxTextRows > 0;
        const DWORD style = FindWindowData(window_) ? FindWindowData(window_)->style : 0;
        setToolButtonStyle(!labels                  ? Qt::ToolButtonIconOnly
                           : (style & TBSTYLE_LIST) ? Qt::ToolButtonTextBesideIcon
                                                    : Qt::ToolButtonTextUnderIcon);
    }

    // Copies the hidden, enabled and checked bits of a record to its action. The pressed bit stays
    // in the record, where TB_ISBUTTONPRESSED reads it.
    void ShowState(Button& b) {
        if (!b.action)
            return;
        const BYTE state = b.record.fsState;
        b.action->setVisible(!(state & TBSTATE_HIDDEN));
        b.action->setEnabled(state & TBSTATE_ENABLED);
        // An action must be checkable before it can show as checked, so a plain button with the
        // checked bit set is made checkable too. Calling setChecked does not emit triggered, so
        // this cannot lead back into ButtonClicked.
        const bool checkable = (b.record.fsStyle & TBSTYLE_CHECK) || (state & TBSTATE_CHECKED);
        b.action->setCheckable(checkable);
        b.action->setChecked(state & TBSTATE_CHECKED);
    }

    static void ButtonClicked(HWND toolbar, int id);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            auto* w = static_cast<QWidget*>(watched);
            // The text is fetched when the tip is due, so a parent that answers by callback can
            // give a different text each time.
            std::string tip = ToolbarTipText(window_, w->property("keldorCommand").toInt());
            if (tip.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), DecodeAnsi(tip.c_str()), w);
            // Reports the event as handled; otherwise Qt would go on to show its own tip made from
            // the action.
            return true;
        }
        return QToolBar::eventFilter(watched, e);
    }

private:
    HWND window_;
};

// Null when the handle has no window data or its widget is not a toolbar, so callers can pass any
// handle and test the result.
ToolbarWidget* Toolbar(HWND window) {
    WindowData* data = FindWindowData(window);
    return data ? dynamic_cast<ToolbarWidget*>(data->widget.data()) : nullptr;
}

// Handles a click from Qt. The record is updated first and the parent told afterwards, so a parent
// that queries the button while handling WM_COMMAND sees the new state.
void ToolbarWidget::ButtonClicked(HWND toolbar, int id) {
    ToolbarWidget* bar = Toolbar(toolbar);
    if (!bar)
        return;
    int index = bar->IndexOf(id);
    if (index >= 0) {
        Button& b = bar->buttons[static_cast<size_t>(index)];
        // Qt has already flipped a checkable action by now. For a check button the record is
        // flipped to match; for another button that merely has the checked bit, ShowState puts the
        // action back to the recorded state.
        if (b.record.fsStyle & TBSTYLE_CHECK)
            b.record.fsState ^= TBSTATE_CHECKED;
        bar->ShowState(b);
    }
    // The parent may change or destroy the toolbar while it handles the message, so neither the
    // bar nor the button is used after the send. The id travels in the low word, so just its low
    // 16 bits arrive.
    WindowData* data = FindWindowData(toolbar);
    if (data && data->parent)
        SendMessageA(data->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0),
                     reinterpret_cast<LPARAM>(toolbar));
}

// Fits the height to the buttons and keeps the width: a 640 x 20 window whose bar wants a height
// of 28 becomes 640 x 28. SWP_NOMOVE makes the zero position count for nothing.
void AutoSize(HWND window, ToolbarWidget* bar) {
    RECT r;
    GetWindowRect(window, &r);
    bar->adjustSize();
    int height = bar->sizeHint().height();
    SetWindowPos(window, nullptr, 0, 0, r.right - r.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sets a button state bit from a TB_ message; TRUE when the button exists.
LRESULT SetStateBit(ToolbarWidget* bar, WPARAM command, BYTE bit, bool on) {
    int index = bar->IndexOf(static_cast<int>(command));
    if (index < 0)
        return FALSE;
    Button& b = bar->buttons[static_cast<size_t>(index)];
    // Clearing keeps the other bits: for TBSTATE_ENABLED (0x04) the mask is 0xFB, so state 0x05
    // becomes 0x01. The cast is needed because ~ works on an int.
    if (on)
        b.record.fsState |= bit;
    else
        b.record.fsState &= static_cast<BYTE>(~bit);
    bar->ShowState(b);
    return TRUE;
}

// Three results: TRUE or FALSE for the bit, and -1 when no button has the command.
LRESULT StateBit(ToolbarWidget* bar, WPARAM command, BYTE bit) {
    int index = bar->IndexOf(static_cast<int>(command));
    if (index < 0)
        return -1;
    return (bar->buttons[static_cast<size_t>(index)].record.fsState & bit) ? TRUE : FALSE;
}

LRESULT ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that come while the window has no toolbar widget get the default handling.
    ToolbarWidget* bar = Toolbar(window);
    if (!bar)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case TB_BUTTONSTRUCTSIZE:
    case TB_SETMAXTEXTROWS:
        // TB_BUTTONSTRUCTSIZE is accepted without effect, since records are read with this layer's
        // own TBBUTTON layout.
        if (message == TB_SETMAXTEXTROWS) {
            bar->maxTextRows = static_cast<int>(wParam);
            bar->Rebuild();
        }
        return TRUE;
    case TB_ADDBUTTONSA:
    case TB_INSERTBUTTONA: {
        auto* records = reinterpret_cast<const TBBUTTON*>(lParam);
        if (!records)
            return FALSE;
        // TB_ADDBUTTONSA passes a count in wParam and appends; TB_INSERTBUTTONA passes a position
        // for one record. A position past the end is cut to the end: with 3 buttons, 10 becomes 3.
        std::size_t count = message == TB_ADDBUTTONSA ? wParam : 1;
        std::size_t at = message == TB_ADDBUTTONSA
                             ? bar->buttons.size()
                             : std::min<std::size_t>(wParam, bar->buttons.size());
        // Adding i keeps the records in the caller's order: two records appended to 3 buttons land
        // at 3 and 4. Their actions stay null until the Rebuild below.
        for (std::size_t i = 0; i < count; ++i)
            bar->buttons.insert(bar->buttons.begin() + static_cast<std::ptrdiff_t>(at + i),
                                Button{records[i], nullptr});
        bar->Rebuild();
        return TRUE;
    }
    case TB_DELETEBUTTON:
        // Here wParam is a position that counts separators, not a command id.
        if (wParam >= bar->buttons.size())
            return FALSE;
        bar->buttons.erase(bar->buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
        bar->Rebuild();
        return TRUE;
    case TB_BUTTONCOUNT:
        return static_cast<LRESULT>(bar->buttons.size());
    case TB_COMMANDTOINDEX:
        return bar->IndexOf(static_cast<int>(wParam));
    case TB_ADDSTRINGA: {
        // A NUL-separated list ending with an empty string; returns the first new index.
        const char* p = reinterpret_cast<const char*>(lParam);
        if (!p || IS_INTRESOURCE(p))
            return -1;
        // With 3 strings stored, the list "Cut", "Copy" goes to indexes 3 and 4 and the result is
        // 3. There is no Rebuild, so a button already shown picks up a new string at the next one.
        LRESULT first = static_cast<LRESULT>(bar->strings.size());
        while (*p) {
            bar->strings.emplace_back(p);
            p += std::strlen(p) + 1;
        }
        return first;
    }
    case TB_ENABLEBUTTON:
        return SetStateBit(bar, wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_CHECKBUTTON:
        return SetStateBit(bar, wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0);
    case TB_PRESSBUTTON:
        return SetStateBit(bar, wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0);
    case TB_HIDEBUTTON:
        return SetStateBit(bar, wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED:
        return StateBit(bar, wParam, TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED:
        return StateBit(bar, wParam, TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED:
        return StateBit(bar, wParam, TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN:
        return StateBit(bar, wParam, TBSTATE_HIDDEN);
    case TB_GETSTATE: {
        int index = bar->IndexOf(static_cast<int>(wParam));
        return index < 0 ? -1 : bar->buttons[static_cast<size_t>(index)].record.fsState;
    }
    case TB_SETSTATE: {
        int index = bar->IndexOf(static_cast<int>(wParam));
        if (index < 0)
            return FALSE;
        // Replaces the whole state byte, so bits that the caller leaves out are cleared,
        // TBSTATE_ENABLED among them.
        bar->buttons[static_cast<size_t>(index)].record.fsState = static_cast<BYTE>(LOWORD(lParam));
        bar->ShowState(bar->buttons[static_cast<size_t>(index)]);
        return TRUE;
    }
    case TB_CHANGEBITMAP: {
        int index = bar->IndexOf(static_cast<int>(wParam));
        if (index < 0)
            return FALSE;
        Button& b = bar->buttons[static_cast<size_t>(index)];
        b.record.iBitmap = static_cast<int>(LOWORD(lParam));
        // One picture changed, so the action gets a new icon without rebuilding the bar.
        if (b.action)
            b.action->setIcon(bar->IconOf(b.record.iBitmap));
        return TRUE;
    }
    case TB_GETBITMAP: {
        int index = bar->IndexOf(static_cast<int>(wParam));
        return index < 0 ? -1 : bar->buttons[static_cast<size_t>(index)].record.iBitmap;
    }
    case TB_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (wParam >= bar->buttons.size() || !rect)
            return FALSE;
        QAction* action = bar->buttons[wParam].action;
        QWidget* w = action ? bar->widgetForAction(action) : nullptr;
        // A hidden button, or one without a widget, gives an empty rectangle and FALSE, so the
        // caller's RECT is still filled in.
        if (!w || !action->isVisible()) {
            *rect = RECT{0, 0, 0, 0};
            return FALSE;
        }
        // QRect's right() and bottom() name the last pixel inside, while RECT ends one past it. A
        // button at x 2 with width 23 has right() 24 and gives 25.
        QRect g = w->geometry();
        *rect = RECT{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
        return TRUE;
    }
    case TB_SETBUTTONSIZE:
        // The width is in the low word and the height in the high word: 0x00160018 means 24 x 22.
        // Rebuild applies it as a minimum, so a button may still grow.
        bar->buttonSize = QSize(LOWORD(lParam), HIWORD(lParam));
        bar->Rebuild();
        return TRUE;
    case TB_GETBUTTONSIZE: {
        // Without a set size, the size hint of the first entry that has a widget is used. With no
        // such entry the size is still -1 x -1, which the max calls turn into 0 x 0.
        QSize size = bar->buttonSize;
        for (const Button& b : bar->buttons)
            if (QWidget* w = b.action ? bar->widgetForAction(b.action) : nullptr;
                w && !size.isValid())
                size = w->sizeHint();
        return MAKELONG(static_cast<WORD>(std::max(0, size.width())),
                        static_cast<WORD>(std::max(0, size.height())));
    }
    case TB_SETBITMAPSIZE:
        bar->setIconSize(QSize(LOWORD(lParam), HIWORD(lParam)));
        return TRUE;
    case TB_AUTOSIZE:
        AutoSize(window, bar);
        return 0;
    case TB_SETIMAGELIST:
    case TB_SETHOTIMAGELIST:
    case TB_SETDISABLEDIMAGELIST: {
        auto list = reinterpret_cast<HIMAGELIST>(lParam);
        // A reference to the matching member, so the old handle can be read and the new one stored
        // in the same place. The old one is returned because the caller still owns it.
        HIMAGELIST& slot = message == TB_SETIMAGELIST      ? bar->normal
                           : message == TB_SETHOTIMAGELIST ? bar->hot
                                                           : bar->disabled;
        HIMAGELIST old = slot;
        slot = list;
        // Just the normal list sets the icon size, and it replaces a size given earlier by
        // TB_SETBITMAPSIZE.
        if (message == TB_SETIMAGELIST)
            if (ImageListData* data = FindImageList(list))
                bar->setIconSize(QSize(data->cx, data->cy));
        bar->Rebuild();
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(bar->normal);
    case TB_SETTOOLTIPS:
        bar->tooltip = reinterpret_cast<HWND>(wParam);
        return 0;
    case TB_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(bar->tooltip);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void RegisterCommonControlClasses() {
    // Both init calls come here and a program may make them repeatedly, so the classes are
    // registered the first time and later calls do nothing.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterWidgetClass(TOOLBARCLASSNAMEA, ToolbarProc, [](HWND window, QWidget* parent) {
        return static_cast<QWidget*>(new ToolbarWidget(window, parent));
    });
    // The tool-tip window gets a hidden, empty widget: it exists to have a handle and receive
    // messages, while QToolTip draws the tips.
    RegisterWidgetClass(TOOLTIPS_CLASSA, ToolTipProc, [](HWND, QWidget* parent) {
        auto* w = new QWidget(parent);
        w->hide();
        return w;
    });
}

// A tool's text: its own, a string-table entry, or (callback) the parent's answer.
std::string ToolText(HWND toolbar, HWND tooltip, const Tool* tool, int command) {
    // A tool without text, or with the callback marker, falls through to the parent, as does a
    // button with no tool at all.
    if (tool && tool->text && tool->text != LPSTR_TEXTCALLBACKA) {
        if (!IS_INTRESOURCE(tool->text))
            return tool->copied;
        // Zero-filled, so it reads as an empty string if nothing is loaded into it.
        char buffer[256] = {};
        LoadStringA(tool->instance, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(tool->text)),
                    buffer, sizeof buffer);
        return buffer;
    }
    WindowData* data = FindWindowData(toolbar);
    if (!data || !data->parent)
        return std::string();
    // All fields start at zero, so a parent that does not answer leaves both lpszText and szText
    // empty and the tip is empty.
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = tooltip ? tooltip : toolbar;
    info.hdr.idFrom = static_cast<UINT_PTR>(command);
    info.hdr.code = TTN_NEEDTEXTA;
    SendMessageA(data->parent, WM_NOTIFY, static_cast<WPARAM>(command),
                 reinterpret_cast<LPARAM>(&info));
    // The answer is tried as a string-table id, then as a pointer, then as szText. The id must
    // come before the pointer, since a small number must not be read as an address.
    if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
        char buffer[256] = {};
        LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(info.lpszText)),
                    buffer, sizeof buffer);
        return buffer;
    }
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKA)
        return info.lpszText;
    // The length is bounded because a text that fills all 80 bytes has no closing NUL.
    return std::string(info.szText, strnlen(info.szText, sizeof info.szText));
}

} // namespace

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) {
    RegisterCommonControlClasses();
    return TRUE;
}

void InitCommonControls() {
    RegisterCommonControlClasses();
}

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
    // A positive width is also what moves the loop in ImageList_Add forward and lets it end.
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto list = reinterpret_cast<HIMAGELIST>(nextImageListId);
    nextImageListId += 4;
    auto data = std::make_unique<ImageListData>();
    data->cx = cx;
    data->cy = cy;
    ImageLists()[list] = std::move(data);
    return list;
}

// Images are deep copies, so the list does not depend on the bitmap afterwards. The mask is
// ignored.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) {
    ImageListData* data = FindImageList(list);
    auto* bitmap = FindGdi<GdiBitmap>(image, GdiObject::Kind::Bitmap);
    if (!data || !bitmap || bitmap->image.isNull())
        return -1;
    int first = static_cast<int>(data->images.size());
    const QImage& strip = bitmap->image;
    // Takes whole images and leaves the rest: a strip 50 wide with cx 16 is cut at 0, 16 and 32,
    // and the last 2 columns are dropped.
    for (int x = 0; x + data->cx <= strip.width(); x += data->cx)
        data->images.push_back(strip.copy(x, 0, data->cx, data->cy));
    return first;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    return ImageLists().erase(list) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    ImageListData* data = FindImageList(list);
    return data ? static_cast<int>(data->images.size()) : 0;
}

// --- For the test driver (toolbar_p.h) -------------------------------------------------------

std::string ToolbarTipText(HWND toolbar, int command) {
    ToolbarWidget* bar = Toolbar(toolbar);
    if (!bar || bar->IndexOf(command) < 0)
        return std::string();
    const Tool* tool = nullptr;
    // Looks for the tool that the toolbar's tool-tip window holds for this button. If none is
    // found, tool stays null and ToolText asks the parent.
    if (auto it = ToolsOf().find(bar->tooltip); bar->tooltip && it != ToolsOf().end())
        for (const Tool& t : it->second)
            if (t.window == toolbar && t.id == static_cast<UINT_PTR>(command))
                tool = &t;
    return ToolText(toolbar, bar->tooltip, tool, command);
}

// Goes through the real Qt button, so a test click takes the same path as a user's: triggered,
// ButtonClicked, then WM_COMMAND, which the parent has handled by the time this returns.
bool ClickToolbarButton(HWND toolbar, int command) {
    ToolbarWidget* bar = Toolbar(toolbar);
    int index = bar ? bar->IndexOf(command) : -1;
    if (index < 0)
        return false;
    QAction* action = bar->buttons[static_cast<size_t>(index)].action;
    QWidget* w = action ? bar->widgetForAction(action) : nullptr;
    auto* button = dynamic_cast<QToolButton*>(w);
    // The action's own flags are tested, so a button counts as visible even while the toolbar
    // itself is not on screen.
    if (!button || !action->isVisible() || !action->isEnabled())
        return false;
    button->click();
    return true;
}

std::string DescribeToolbar(HWND toolbar) {
    ToolbarWidget* bar = Toolbar(toolbar);
    std::string out;
    if (!bar)
        return out;
    for (const Button& b : bar->buttons) {
        // Tested before the separator case, so hidden separators are left out as well.
        if (b.record.fsState & TBSTATE_HIDDEN)
            continue;
        if (b.record.fsStyle & TBSTYLE_SEP) {
            out += "|\n";
            continue;
        }
        // A button without a label is named by its command id. A disabled one may read "#100
        // (disabled)", and a labelled, checked one "Cut (checked)".
        std::string label = bar->LabelOf(b.record);
        // '#' as a char: "#" + a string trips GCC 12's false -Wrestrict (GCC bug 105651).
        out += label.empty() ? '#' + std::to_string(b.record.idCommand) : label;
        if (!(b.record.fsState & TBSTATE_ENABLED))
            out += " (disabled)";
        if (b.record.fsState & TBSTATE_CHECKED)
            out += " (checked)";
        out += "\n";
    }
    return out;
}
