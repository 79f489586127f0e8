// The "EDIT" class: single-line edits as QLineEdit, ES_MULTILINE edits as QPlainTextEdit.
// EN_CHANGE follows every change of the text, the program's own WM_SETTEXT included (as the
// platform does for single-line edits); EN_SETFOCUS/EN_KILLFOCUS follow the focus.
#include "platform/controls_p.h"

#include "platform/codec_p.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

// Keeps the stored window text and the Qt field in step in both directions. What the user types
// travels from the widget's textChanged signal through ProgramText into the store, and the parent
// is notified only afterwards, so a handler that reads the text gets the new one. What the program
// sets arrives as a message in EditProc, which fills the widget through SetEditText and so can set
// off the same signal. CreateEdit connects that signal before any text is put in, which is why the
// first fill has to be silenced.
std::string ProgramText(const QString& shown, bool multiLine) {
    std::string text = EncodeAnsi(shown);
    if (!multiLine)
        return text;
    std::string out;
    for (char c : text) {
        // Qt separates lines with LF alone, the program expects CR LF: a shown "a\nb" (3
        // characters) is stored as "a\r\nb" (4 bytes).
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The way back from ProgramText: dropping CR turns "a\r\nb" into "a\nb". If CR stayed, ProgramText
// would add a second one on the next change.
QString ShownText(const std::string& text) {
    QString shown = DecodeAnsi(text.c_str());
    shown.remove('\r');
    return shown;
}

QWidget* CreateEdit(HWND control, QWidget* parent) {
    DWORD style = ControlStyle(control);
    QWidget* widget = nullptr;
    if (style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(style & ES_READONLY);
        // Without this the Tab key would insert a tab character and the user could not leave the
        // field by keyboard.
        edit->setTabChangesFocus(true);
        QObject::connect(edit, &QPlainTextEdit::textChanged, [control, edit] {
            StoreWindowText(control, ProgramText(edit->toPlainText(), true));
            NotifyParent(control, EN_CHANGE);
        });
        widget = edit;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(style & ES_READONLY);
        edit->setAlignment((style & ES_RIGHT)    ? Qt::AlignRight | Qt::AlignVCenter
                           : (style & ES_CENTER) ? Qt::AlignHCenter | Qt::AlignVCenter
                                                 : Qt::AlignLeft | Qt::AlignVCenter);
        if (style & ES_PASSWORD)
            edit->setEchoMode(QLineEdit::Password);
        // The pattern also accepts no digits, so the field can be emptied. The edit is the
        // validator's parent and deletes it.
        if (style & ES_NUMBER)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        QObject::connect(edit, &QLineEdit::textChanged, [control, edit] {
            StoreWindowText(control, ProgramText(edit->text(), false));
            NotifyParent(control, EN_CHANGE);
        });
        widget = edit;
    }
    widget->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    TrackControlFocus(control, widget);
    return widget;
}

// QLineEdit cuts text beyond maxLength, so the limit has to rise before setText. It stays raised
// for later typing: with a limit of 10, setting 25 bytes leaves a limit of 25.
void SetEditText(QWidget* widget, const std::string& text) {
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // The platform keeps text longer than the limit when the program sets it.
        if (line->maxLength() < static_cast<int>(text.size()))
            line->setMaxLength(static_cast<int>(text.size()));
        line->setText(ShownText(text));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(ShownText(text));
    }
}

LRESULT EditProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* data = FindWindowData(control);
    QWidget* widget = data ? data->widget.data() : nullptr;
    auto* line = qobject_cast<QLineEdit*>(widget);
    switch (message) {
    case WM_CREATE: {
        // The text a control is created with is no change.
        QSignalBlocker quiet(widget);
        if (line)
            line->setMaxLength(30000);
        SetEditText(widget, data->text);
        return 0;
    }
    case WM_SETTEXT: {
        std::string text = TextIn(lParam);
        // Stores the program's own bytes first. If the shown text changes, textChanged stores it
        // once more, re-encoded, and sends EN_CHANGE; if a single-line edit already shows this
        // text, Qt emits nothing and this store is the one that remains.
        StoreWindowText(control, text);
        SetEditText(widget, text);
        return TRUE;
    }
    case WM_SETFONT:
        SetControlFont(control, widget, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetControlFont(control));
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return FocusNotification(control, message, wParam, lParam, EN_SETFOCUS, EN_KILLFOCUS);
    // A limit of 0 does not block input, it selects 32767.
    case EM_LIMITTEXT:
        if (line)
            line->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return 0;
    case EM_SETSEL:
        if (line) {
            // The program passes -1 as a WPARAM with all bits set; going through the signed type
            // makes it negative again for the test below.
            auto start = static_cast<int>(static_cast<std::intptr_t>(wParam));
            auto end = static_cast<int>(lParam);
            int length = static_cast<int>(line->text().size());
            if (start < 0) {
                line->deselect();
            } else {
                // A negative end means the end of the text: with 5 characters, 2 and -1 become
                // setSelection(2, 3), and 0 and -1 select everything.
                if (end < 0 || end > length)
                    end = length;
                // QLineEdit refuses a start beyond its text, so it is brought back to the last
                // caret position.
                start = std::min(start, length);
                line->setSelection(start, end - start);
            }
        }
        return 0;
    case EM_GETSEL: {
        int start = 0, end = 0;
        if (line) {
            // With nothing selected selectionStart is -1, so the caret position is used and start
            // equals end.
            start = line->hasSelectedText() ? static_cast<int>(line->selectionStart())
                                            : line->cursorPosition();
            end = start + static_cast<int>(line->selectedText().size());
        }
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // The result has room for 16 bits of each position; the two optional pointers receive them
        // in full.
        return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_SETREADONLY:
        if (line)
            line->setReadOnly(wParam != 0);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            plain->setReadOnly(wParam != 0);
        return TRUE;
    default:
        return DefWindowProcA(control, message, wParam, lParam);
    }
}

} // namespace

void RegisterEditClass() {
    RegisterWidgetClass("EDIT", EditProc, CreateEdit);
}
