// The "LISTBOX" class as a QListWidget (single selection). The item texts are kept as the
// program's bytes beside the shown strings, so LB_GETTEXT gives back exactly what was added.
// LBS_SORT inserts LB_ADDSTRING items in case-insensitive order; LB_INSERTSTRING never sorts.
// Selection the program makes (LB_SETCURSEL, LB_SELECTSTRING) sends no LBN_SELCHANGE.
#include "platform/controls_p.h"

#include "platform/codec_p.h"
#include "platform/gdi.h"

#include <QListWidget>
#include <QSignalBlocker>

#include <cstring>

namespace {

// Holds a list twice, as the program's bytes with their item data in items and as rows of the Qt
// widget, and answers LB_ messages from whichever side knows the answer. Row i of the widget
// belongs to items[i], so an insertion, removal or reset has to touch both. ListBoxProc checks an
// index with ValidIndex before using it on either side. Changes made by the program run with
// programChange raised, which the selection handler in CreateListBox tests before it notifies the
// parent.
class ListBoxWidget : public QListWidget {
public:
    ListBoxWidget(HWND control, QWidget* parent) : QListWidget(parent), control_(control) {}

    std::vector<ListItem> items;
    // A counter and not a flag, so that a change nested in another does not lift the guard too
    // early.
    int programChange = 0; // > 0 while the program changes the selection

    // An index outside the list means append: with 3 items, both -1 and 7 become 3. The callers
    // rely on this and pass -1 when the list is unsorted. Returns the index really used.
    int Insert(int index, const std::string& text) {
        if (index < 0 || index > static_cast<int>(items.size()))
            index = static_cast<int>(items.size());
        items.insert(items.begin() + index, ListItem{text, 0});
        ++programChange;
        // The font is looked up at each insertion, so it decides how this item is decoded; the
        // bytes in items stay as they came.
        insertItem(index, DecodeAnsi(text.c_str(), -1, OemFont()));
        --programChange;
        return index;
    }
    void Select(int index) {
        ++programChange;
        // Qt keeps the current row apart from the selection, so both are cleared.
        if (index < 0) {
            clearSelection();
            setCurrentRow(-1);
        } else {
            setCurrentRow(index);
        }
        --programChange;
    }

private:
    // Items of a list in an OEM font (the stock OEM_FIXED_FONT) are bytes of the OEM code page.
    bool OemFont() const {
        LOGFONTA font{};
        HFONT handle = GetControlFont(control_);
        return handle != nullptr && GetObjectA(handle, sizeof font, &font) != 0 &&
               font.lfCharSet == OEM_CHARSET;
    }

    HWND control_;
};

QWidget* CreateListBox(HWND control, QWidget* parent) {
    DWORD style = ControlStyle(control);
    auto* list = new ListBoxWidget(control, parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The style is read when the signal arrives, not when the list is created.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [control, list] {
        if (list->programChange == 0 && (ControlStyle(control) & LBS_NOTIFY))
            NotifyParent(control, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [control](QListWidgetItem*) {
        if (ControlStyle(control) & LBS_NOTIFY)
            NotifyParent(control, LBN_DBLCLK);
    });
    TrackControlFocus(control, list);
    return list;
}

// With 3 items 0 to 2 pass, while 3 and -1 fail; an empty list has no valid index.
bool ValidIndex(const ListBoxWidget* list, WPARAM index) {
    return static_cast<std::intptr_t>(index) >= 0 &&
           static_cast<std::size_t>(index) < list->items.size();
}

// Each name is placed against the list as it has grown so far, so a sorted list stays sorted
// between names. Returns the index given to the last name inserted, or LB_ERR when nothing
// matched.
LRESULT AddDirectory(HWND control, ListBoxWidget* list, const std::string& pattern, UINT fileType) {
    LRESULT last = LB_ERR;
    for (const std::string& name : DirectoryListing(pattern, fileType)) {
        int at = (ControlStyle(control) & LBS_SORT) ? SortedInsertIndex(list->items, name) : -1;
        last = list->Insert(at, name);
    }
    return last;
}

LRESULT ListBoxProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* data = FindWindowData(control);
    // ListBoxWidget has no Q_OBJECT macro, which qobject_cast would need, hence the dynamic_cast.
    auto* list = data ? dynamic_cast<ListBoxWidget*>(data->widget.data()) : nullptr;
    if (!list)
        return DefWindowProcA(control, message, wParam, lParam);
    switch (message) {
    case WM_SETFONT:
        SetControlFont(control, list, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetControlFont(control));
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return FocusNotification(control, message, wParam, lParam, LBN_SETFOCUS, LBN_KILLFOCUS);
    case LB_ADDSTRING: {
        std::string text = TextIn(lParam);
        int at = (ControlStyle(control) & LBS_SORT) ? SortedInsertIndex(list->items, text) : -1;
        return list->Insert(at, text);
    }
    case LB_INSERTSTRING:
        // The signed cast keeps -1 negative, which Insert takes as append.
        return list->Insert(static_cast<int>(static_cast<std::intptr_t>(wParam)), TextIn(lParam));
    case LB_DELETESTRING: {
        if (!ValidIndex(list, wParam))
            return LB_ERR;
        int index = static_cast<int>(wParam);
        list->items.erase(list->items.begin() + index);
        ++list->programChange;
        // takeItem hands the item over to the caller, so without the delete it would leak.
        // Removing the selected row can change the selection, hence the guard around it.
        delete list->takeItem(index);
        --list->programChange;
        return static_cast<LRESULT>(list->items.size());
    }
    case LB_RESETCONTENT:
        list->items.clear();
        // Emptying the widget drops its selection too, and the parent must not take that for a
        // choice of the user.
        ++list->programChange;
        list->clear();
        --list->programChange;
        return 0;
    case LB_GETCOUNT:
        return static_cast<LRESULT>(list->items.size());
    case LB_GETCURSEL: {
        int row = list->currentRow();
        // A row can be current without being selected; such a row counts as no selection.
        return row >= 0 && list->item(row)->isSelected() ? row : LB_ERR;
    }
    case LB_SETCURSEL:
        // Clearing the selection returns LB_ERR although it succeeds, the same value as for a bad
        // index, so the caller cannot tell them apart by the result.
        if (static_cast<std::intptr_t>(wParam) == -1) {
            list->Select(-1);
            return LB_ERR;
        }
        if (!ValidIndex(list, wParam))
            return LB_ERR;
        list->Select(static_cast<int>(wParam));
        list->scrollToItem(list->item(static_cast<int>(wParam)));
        return static_cast<LRESULT>(wParam);
    case LB_GETSEL:
        if (!ValidIndex(list, wParam))
            return LB_ERR;
        return list->item(static_cast<int>(wParam))->isSelected() ? 1 : 0;
    case LB_GETTEXT: {
        if (!ValidIndex(list, wParam))
            return LB_ERR;
        const std::string& text = list->items[wParam].text;
        // Copies the terminating zero as well: "abc" writes 4 bytes and returns 3. The buffer must
        // therefore hold one byte more than LB_GETTEXTLEN reports. With a null pointer only the
        // length is returned.
        if (char* out = reinterpret_cast<char*>(lParam))
            std::memcpy(out, text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case LB_GETTEXTLEN:
        return ValidIndex(list, wParam) ? static_cast<LRESULT>(list->items[wParam].text.size())
                                        : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        // One search serves three messages: only LB_FINDSTRINGEXACT asks for an exact match, and
        // only LB_SELECTSTRING goes on to select what was found.
        int found = FindListItem(list->items, static_cast<int>(static_cast<std::intptr_t>(wParam)),
                                 TextIn(lParam), message == LB_FINDSTRINGEXACT);
        if (found >= 0 && message == LB_SELECTSTRING)
            list->Select(found);
        return found >= 0 ? found : LB_ERR;
    }
    case LB_GETITEMDATA:
        return ValidIndex(list, wParam) ? list->items[wParam].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!ValidIndex(list, wParam))
            return LB_ERR;
        list->items[wParam].data = lParam;
        return LB_OKAY;
    case LB_GETTOPINDEX: {
        // Qt is asked which item lies near the top left corner of the visible area; when there is
        // none, as in an empty list, the answer is 0.
        QListWidgetItem* top = list->itemAt(2, 2);
        return top ? list->row(top) : 0;
    }
    case LB_SETTOPINDEX:
        if (!ValidIndex(list, wParam))
            return LB_ERR;
        list->scrollToItem(list->item(static_cast<int>(wParam)), QAbstractItemView::PositionAtTop);
        return LB_OKAY;
    case LB_DIR:
        return AddDirectory(control, list, TextIn(lParam), static_cast<UINT>(wParam));
    default:
        return DefWindowProcA(control, message, wParam, lParam);
    }
}

} // namespace

void RegisterListBoxClass() {
    RegisterWidgetClass("LISTBOX", ListBoxProc, CreateListBox);
}
