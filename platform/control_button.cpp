// The "BUTTON" class: push buttons (QPushButton), check boxes (QCheckBox), radio buttons
// (QRadioButton) and group boxes (QGroupBox). Manual check boxes and radio buttons
// (BS_CHECKBOX, BS_RADIOBUTTON, BS_3STATE) only report the click; the program checks them.
// Automatic radio buttons check themselves and uncheck the other automatic radio buttons of
// their group (the run of siblings from a WS_GROUP control to the next), as the platform does;
// BM_SETCHECK never touches the others.
#include "platform/controls_p.h"

#include "platform/codec_p.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Builds Qt widgets for button windows and answers their window messages. CreateButton picks the
// widget from the type bits of the style, and ButtonProc then looks that widget up through the
// window data for each message. The check box and radio widgets override Qt's nextCheckState hook,
// so the style read at the time of a click decides whether the mark changes. Qt runs that hook
// before it emits the clicked signal, so an automatic button already shows its new state when the
// parent gets BN_CLICKED.
DWORD ButtonType(DWORD style) {
    return style & BS_TYPEMASK;
}

bool IsAutomatic(DWORD style) {
    DWORD type = ButtonType(style);
    return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

// The automatic radio buttons of control's group, control included.
std::vector<HWND> RadioGroupOf(HWND control) {
    // The control must have window data and be listed by AllWindows: its parent is read without a
    // check, and both scans start from its place among the siblings. The order of AllWindows
    // decides which controls are neighbours.
    WindowData* data = FindWindowData(control);
    std::vector<HWND> siblings;
    for (HWND w : AllWindows()) {
        WindowData* other = FindWindowData(w);
        if (other && other->parent == data->parent)
            siblings.push_back(w);
    }
    auto at = std::find(siblings.begin(), siblings.end(), control);
    auto first = at;
    // Walks back until a control with WS_GROUP, which may be the starting one, or the first
    // sibling.
    while (first != siblings.begin() && !(ControlStyle(*first) & WS_GROUP))
        --first;
    // Starts one past the control, so its own WS_GROUP does not end the run. With siblings A
    // (WS_GROUP), B, C (WS_GROUP), D, asking for B gives the run A, B.
    auto last = at + 1;
    while (last != siblings.end() && !(ControlStyle(*last) & WS_GROUP))
        ++last;
    std::vector<HWND> group;
    for (auto it = first; it != last; ++it) {
        // The run may hold labels, check boxes or manual radio buttons; these neither end it nor
        // join the group.
        if (ControlWidget<QRadioButton>(*it) && ButtonType(ControlStyle(*it)) == BS_AUTORADIOBUTTON)
            group.push_back(*it);
    }
    return group;
}

// A push button that shows the keyboard focus as a dotted frame inside its edge once the focus
// has moved by the keyboard, for the default button as well: the style's own cue for a focused
// button is the highlighted outline that a default button wears anyway.
class PushButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override {
        QPushButton::paintEvent(e);
        if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, hence 4
        // against 3. On a button 80 wide the frame covers columns 3 to 76, leaving three free on
        // either side.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
};

class CheckBoxWidget : public QCheckBox {
public:
    CheckBoxWidget(HWND control, QWidget* parent) : QCheckBox(parent), control_(control) {}

protected:
    // Qt calls this on a click. Doing nothing keeps a manual box's mark as it was, while the
    // clicked signal still reaches the parent.
    void nextCheckState() override {
        if (IsAutomatic(ControlStyle(control_)))
            QCheckBox::nextCheckState();
    }

private:
    HWND control_;
};

class RadioButtonWidget : public QRadioButton {
public:
    RadioButtonWidget(HWND control, QWidget* parent) : QRadioButton(parent), control_(control) {
        // Qt's own exclusivity works on all radio buttons under one parent widget. It would ignore
        // WS_GROUP borders and would also uncheck others on BM_SETCHECK.
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override {
        if (!IsAutomatic(ControlStyle(control_)))
            return;
        // setChecked does not emit clicked, so the buttons that lose their mark send no
        // BN_CLICKED; only the one clicked does.
        for (HWND other : RadioGroupOf(control_)) {
            if (auto* radio = ControlWidget<QRadioButton>(other))
                radio->setChecked(other == control_);
        }
    }

private:
    HWND control_;
};

QWidget* CreateButton(HWND control, QWidget* parent) {
    DWORD style = ControlStyle(control);
    QAbstractButton* button = nullptr;
    switch (ButtonType(style)) {
    case BS_GROUPBOX: {
        auto* box = new QGroupBox(parent);
        box->setFocusPolicy(Qt::NoFocus);
        // A group box usually surrounds other controls, so mouse events pass through it. It
        // returns early because it is no QAbstractButton and has neither a click to report nor
        // focus to track.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* box = new CheckBoxWidget(control, parent);
        box->setTristate(ButtonType(style) == BS_3STATE || ButtonType(style) == BS_AUTO3STATE);
        button = box;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        button = new RadioButtonWidget(control, parent);
        break;
    default: {
        auto* push = new PushButtonWidget(parent);
        // With auto-default on, Qt would make a button in a dialog the default as soon as it got
        // the focus. Here only the style decides.
        push->setAutoDefault(false);
        push->setDefault(ButtonType(style) == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    button->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    QObject::connect(button, &QAbstractButton::clicked,
                     [control] { NotifyParent(control, BN_CLICKED); });
    TrackControlFocus(control, button);
    return button;
}

void SetButtonText(QWidget* widget, const std::string& text) {
    QString qt = DecodeAnsi(text.c_str());
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        box->setTitle(qt);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(qt);
}

LRESULT ButtonProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* data = FindWindowData(control);
    QWidget* widget = data ? data->widget.data() : nullptr;
    // Null for a group box, so the check and push messages below leave it alone and return 0.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    switch (message) {
    case WM_CREATE:
        SetButtonText(widget, data->text);
        return 0;
    case WM_SETTEXT:
        StoreWindowText(control, TextIn(lParam));
        SetButtonText(widget, TextIn(lParam));
        return TRUE;
    case WM_SETFONT:
        SetControlFont(control, widget, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetControlFont(control));
    case BM_GETCHECK:
    case BM_GETSTATE: {
        auto* check = qobject_cast<QCheckBox*>(widget);
        // Must come before the plain test, because Qt also reports a partially checked box as
        // checked and the answer would be 1.
        if (check && check->checkState() == Qt::PartiallyChecked)
            return 2; // BST_INDETERMINATE
        LRESULT checked = button && button->isCheckable() && button->isChecked() ? 1 : 0;
        // The pushed bit is added to the check state: a checked button held down gives 5.
        if (message == BM_GETSTATE && button && button->isDown())
            checked |= 0x0004; // BST_PUSHED
        return checked;
    }
    case BM_SETCHECK:
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            // The value 2 counts as indeterminate only on a three-state box; on a two-state box it
            // checks like any other nonzero value.
            check->setCheckState(wParam == 2 && check->isTristate() ? Qt::PartiallyChecked
                                 : wParam                           ? Qt::Checked
                                                                    : Qt::Unchecked);
        } else if (button && button->isCheckable()) {
            button->setChecked(wParam != 0);
        }
        return 0;
    case BM_SETSTATE:
        if (button)
            button->setDown(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        if (data) {
            // Only the low 16 bits, the button's own styles, are replaced; window styles such as
            // WS_TABSTOP and WS_GROUP in the high word survive. The widget chosen at creation
            // stays, so a new type does not turn a push button into a check box.
            data->style = (data->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
            if (auto* push = qobject_cast<QPushButton*>(widget))
                push->setDefault(ButtonType(data->style) == BS_DEFPUSHBUTTON);
        }
        return 0;
    case BM_CLICK:
        // Takes the same path as a user's click: the check state moves on first if the type is
        // automatic, then BN_CLICKED goes out.
        if (button && button->isEnabled())
            button->click();
        return 0;
    default:
        return DefWindowProcA(control, message, wParam, lParam);
    }
}

} // namespace

void RegisterButtonClass() {
    RegisterWidgetClass("BUTTON", ButtonProc, CreateButton);
}
