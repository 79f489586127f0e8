// The "COMBOBOX" class as a QComboBox: CBS_DROPDOWNLIST is a plain drop-down, CBS_DROPDOWN and
// CBS_SIMPLE are editable. The template's height includes the dropped-down list, so the control
// takes the field's own height and the rest becomes the number of visible items. CBN_SELCHANGE
// comes only from the user's choice, never from CB_SETCURSEL.
#include "platform/controls_p.h"

#include "platform/codec_p.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cstring>

namespace {

// Runs a combo box on two parallel lists: Qt's items for display, and a list of the program's byte
// strings with their data values, from which item queries are answered. Both must change together
// and at the same index, so insertions go through Insert, while deleting and resetting edit the
// two side by side. The selection lives in Qt alone. Changes to items, selection or text made by
// the program run with the widget's signals blocked; the user's choices and typing arrive through
// Qt signals and become notifications to the parent.
class ComboBoxWidget : public QComboBox {
public:
    ComboBoxWidget(HWND control, QWidget* parent) : QComboBox(parent), control_(control) {}

    std::vector<ListItem> items;

    int Insert(int index, const std::string& text) {
        // Any index out of range appends, which is how callers use -1.
        if (index < 0 || index > static_cast<int>(items.size()))
            index = static_cast<int>(items.size());
        items.insert(items.begin() + index, ListItem{text, 0});
        QSignalBlocker quiet(this);
        // Qt makes the first item added to an empty box current and would put its text into the
        // edit field. What stood there is saved and put back.
        QString edit = isEditable() ? currentText() : QString();
        insertItem(index, DecodeAnsi(text.c_str()));
        if (isEditable())
            setEditText(edit);
        else if (count() == 1)
            setCurrentIndex(-1); // a new list has no selection until one is made
        return index;
    }
    // Passing -1 removes the selection and empties the edit field as well.
    void Select(int index) {
        QSignalBlocker quiet(this);
        setCurrentIndex(index);
        if (index < 0 && isEditable())
            setEditText(QString());
    }

    void showPopup() override {
        // Sent before Qt opens the list, so the notification precedes the popup.
        NotifyParent(control_, CBN_DROPDOWN);
        dropped_ = true;
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        // hidePopup can be called with no list open, as CB_SHOWDROPDOWN with zero does. The flag
        // limits CBN_CLOSEUP to one for each opening.
        if (dropped_) {
            dropped_ = false;
            NotifyParent(control_, CBN_CLOSEUP);
        }
    }

private:
    HWND control_;
    bool dropped_ = false;
};

// With three items 0 to 2 pass; a -1 packed into the unsigned parameter is seen as negative and
// fails.
bool ValidIndex(const ComboBoxWidget* combo, WPARAM index) {
    return static_cast<std::intptr_t>(index) >= 0 &&
           static_cast<std::size_t>(index) < combo->items.size();
}

QWidget* CreateComboBox(HWND control, QWidget* parent) {
    DWORD style = ControlStyle(control);
    auto* combo = new ComboBoxWidget(control, parent);
    combo->setEditable((style & 0x3) != CBS_DROPDOWNLIST);
    // By default Qt adds typed text as a new item on Enter, which would put its list out of step
    // with items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // activated comes only from the user, and also when the current item is picked again.
    QObject::connect(combo, &QComboBox::activated,
                     [control](int) { NotifyParent(control, CBN_SELCHANGE); });
    if (QLineEdit* edit = combo->lineEdit()) {
        // textEdited is not emitted for text set by code. The new text is stored before the
        // notification, so a parent reading it then does not get the old one.
        QObject::connect(edit, &QLineEdit::textEdited, [control](const QString& text) {
            StoreWindowText(control, EncodeAnsi(text));
            NotifyParent(control, CBN_EDITCHANGE);
        });
    }
    TrackControlFocus(control, combo);
    return combo;
}

// A drop-down list returns the program's original bytes instead of encoding the shown text again;
// without a selection the result is empty.
std::string CurrentText(ComboBoxWidget* combo) {
    if (combo->isEditable())
        return EncodeAnsi(combo->currentText());
    int index = combo->currentIndex();
    return index >= 0 && index < static_cast<int>(combo->items.size()) ? combo->items[index].text
                                                                       : std::string();
}

} // namespace

// Splits the created height into field and list. With a created height of 120, a field of 24 and
// items of 16, (120 - 24) / 16 shows 6 items and the control shrinks to 24.
void FitComboBoxHeight(HWND control) {
    auto* combo = ControlWidget<ComboBoxWidget>(control);
    if (!combo)
        return;
    RECT r;
    GetWindowRect(control, &r);
    // Remembered on the first call only, because the move below shrinks the window. A later call
    // would otherwise take the field's height for the whole and leave one visible item.
    if (!combo->property("keldorCreatedHeight").isValid())
        combo->setProperty("keldorCreatedHeight", static_cast<int>(r.bottom - r.top));
    int templateHeight = combo->property("keldorCreatedHeight").toInt();
    int field = combo->sizeHint().height();
    int itemHeight = std::max(1, combo->fontMetrics().height() + 2);
    combo->setMaxVisibleItems(std::max(1, (templateHeight - field) / itemHeight));
    POINT topLeft{r.left, r.top};
    WindowData* data = FindWindowData(control);
    // GetWindowRect gives screen coordinates, but MoveWindow places a child relative to its
    // parent's client area.
    if (data && data->parent)
        ScreenToClient(data->parent, &topLeft);
    MoveWindow(control, topLeft.x, topLeft.y, r.right - r.left, field, FALSE);
}

namespace {

LRESULT ComboBoxProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* data = FindWindowData(control);
    // The class has no Q_OBJECT macro, so qobject_cast cannot be used for it. Without a widget the
    // default handling takes over.
    auto* combo = data ? dynamic_cast<ComboBoxWidget*>(data->widget.data()) : nullptr;
    if (!combo)
        return DefWindowProcA(control, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        FitComboBoxHeight(control);
        return 0;
    case WM_SETTEXT: {
        std::string text = TextIn(lParam);
        if (combo->isEditable()) {
            StoreWindowText(control, text);
            QSignalBlocker quiet(combo);
            combo->setEditText(DecodeAnsi(text.c_str()));
            return TRUE;
        }
        // A drop-down list has no free text, so setting the text selects the item that matches it
        // in full. Without a match the selection is cleared and CB_ERR returned.
        int found = FindListItem(combo->items, -1, text, true);
        combo->Select(found);
        return found >= 0 ? TRUE : CB_ERR;
    }
    case WM_GETTEXT:
        return CopyTextOut(CurrentText(combo), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(CurrentText(combo).size());
    case WM_SETFONT:
        SetControlFont(control, combo, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetControlFont(control));
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return FocusNotification(control, message, wParam, lParam, CBN_SETFOCUS, CBN_KILLFOCUS);
    case CB_ADDSTRING: {
        std::string text = TextIn(lParam);
        int at = (ControlStyle(control) & CBS_SORT) ? SortedInsertIndex(combo->items, text) : -1;
        return combo->Insert(at, text);
    }
    case CB_INSERTSTRING:
        // The inner cast keeps the sign, so -1 appends. CBS_SORT is not consulted here, unlike in
        // CB_ADDSTRING.
        return combo->Insert(static_cast<int>(static_cast<std::intptr_t>(wParam)), TextIn(lParam));
    case CB_DELETESTRING: {
        if (!ValidIndex(combo, wParam))
            return CB_ERR;
        // Both lists lose the same index; the answer is the number of items left, 2 after deleting
        // one of 3.
        combo->items.erase(combo->items.begin() + static_cast<int>(wParam));
        QSignalBlocker quiet(combo);
        combo->removeItem(static_cast<int>(wParam));
        return static_cast<LRESULT>(combo->items.size());
    }
    case CB_RESETCONTENT: {
        combo->items.clear();
        QSignalBlocker quiet(combo);
        combo->clear();
        return CB_OKAY;
    }
    case CB_GETCOUNT:
        return static_cast<LRESULT>(combo->items.size());
    case CB_GETCURSEL:
        return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
    case CB_SETCURSEL:
        // Passing -1 is the usual way to clear the selection, and it too returns CB_ERR.
        if (!ValidIndex(combo, wParam)) {
            combo->Select(-1);
            return CB_ERR;
        }
        combo->Select(static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
    case CB_GETLBTEXT: {
        if (!ValidIndex(combo, wParam))
            return CB_ERR;
        const std::string& text = combo->items[wParam].text;
        // The terminating NUL is copied but not counted: "abc" writes 4 bytes and returns 3, so
        // the buffer needs one byte more than CB_GETLBTEXTLEN reports. A null pointer just gets
        // the length.
        if (char* out = reinterpret_cast<char*>(lParam))
            std::memcpy(out, text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case CB_GETLBTEXTLEN:
        return ValidIndex(combo, wParam) ? static_cast<LRESULT>(combo->items[wParam].text.size())
                                         : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
        // wParam is the index handed to the search as its start, with -1 kept negative. Only
        // CB_SELECTSTRING changes the selection.
        int found = FindListItem(combo->items, static_cast<int>(static_cast<std::intptr_t>(wParam)),
                                 TextIn(lParam), message == CB_FINDSTRINGEXACT);
        if (found >= 0 && message == CB_SELECTSTRING)
            combo->Select(found);
        return found >= 0 ? found : CB_ERR;
    }
    case CB_GETITEMDATA:
        return ValidIndex(combo, wParam) ? combo->items[wParam].data : CB_ERR;
    case CB_SETITEMDATA:
        if (!ValidIndex(combo, wParam))
            return CB_ERR;
        combo->items[wParam].data = lParam;
        return CB_OKAY;
    case CB_LIMITTEXT:
        // Zero lifts the limit to 32767 characters. A drop-down list has no edit field, so nothing
        // happens there, yet the answer is still TRUE.
        if (QLineEdit* edit = combo->lineEdit())
            edit->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (wParam)
            combo->showPopup();
        else
            combo->hidePopup();
        return TRUE;
    case CB_DIR: {
        // Stays CB_ERR when the listing is empty; otherwise it ends as the index at which the last
        // name went in.
        LRESULT last = CB_ERR;
        for (const std::string& name :
             DirectoryListing(TextIn(lParam), static_cast<UINT>(wParam))) {
            int at =
                (ControlStyle(control) & CBS_SORT) ? SortedInsertIndex(combo->items, name) : -1;
            last = combo->Insert(at, name);
        }
        return last;
    }
    default:
        return DefWindowProcA(control, message, wParam, lParam);
    }
}

} // namespace

void RegisterComboBoxClass() {
    RegisterWidgetClass("COMBOBOX", ComboBoxProc, CreateComboBox);
}
