// The test driver's user actions on dialog controls, menus and toolbars.
#include "platform/testing_dialogs.h"

#include "platform/codec_p.h"
#include "platform/controls.h"
#include "platform/dialog_template_p.h"
#include "platform/dialogs.h"
#include "platform/gdi_p.h"
#include "platform/menus_p.h"
#include "platform/testing.h"
#include "platform/toolbar_p.h"
#include "platform/window_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Plays a person's actions on controls and reads back what they show, by going from a window
// handle and control id to the Qt widget behind it. Most control functions start with
// ControlWidgetOf, which records a test failure and gives null when no widget is found, then cast
// the widget to the kind they can handle. Those that click, type or press keys first call
// Activate, since Qt gives focus to the active window. Input goes through QTest events where
// possible and otherwise through the widget call closest to the user's action. The menu and
// toolbar functions mostly hand over to the platform's own helpers.
QWidget* ControlWidgetOf(HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    WindowData* data = FindWindowData(control);
    if (!data || !data->widget) {
        ADD_FAILURE() << "no control " << controlId << " in the window";
        return nullptr;
    }
    return data->widget;
}

// Makes the dialog the active window, so that Qt delivers focus and keys to it.
void Activate(HWND dialog) {
    // Climbs the parent links to the outermost window, because only a top-level frame can be
    // activated. An unknown handle ends the loop at once and nothing happens.
    HWND top = dialog;
    while (WindowData* data = FindWindowData(top)) {
        if (!data->parent)
            break;
        top = data->parent;
    }
    WindowData* data = FindWindowData(top);
    if (data && data->frame) {
        data->frame->activateWindow();
        // Lets the activation take effect before the caller looks at the focus or sends keys.
        QApplication::processEvents();
    }
}

// The widget that has the keyboard focus in the dialog.
QWidget* FocusedWidget(HWND dialog) {
    Activate(dialog);
    WindowData* data = FindWindowData(dialog);
    QWidget* root = data ? (data->frame ? data->frame.data() : data->widget.data()) : nullptr;
    // Qt remembers a focus widget for each window, so this finds the right child even if the
    // activation has not come through yet. When no child has had the focus, the window's own
    // widget gets the key.
    QWidget* focus = root ? root->focusWidget() : nullptr;
    return focus ? focus : (data ? data->widget.data() : nullptr);
}

} // namespace

std::vector<int> TestingDialogTemplateNumbers() {
    return RegisteredDialogTemplateNumbers();
}

std::vector<std::string> TestingClippedTexts(HWND dialog) {
    std::vector<std::string> clipped;
    // Windows of the program's own classes inside the dialog: the texts their last paint drew
    // with DrawTextA and their rectangle cut off.
    for (HWND w : AllWindows()) {
        WindowData* child = FindWindowData(w);
        // Only direct children count here, while the Qt pass below searches the whole widget tree.
        if (!child || child->parent != dialog || !IsWindowVisible(w))
            continue;
        // Paints what is still due, so that the texts read next belong to the window's current
        // state.
        UpdateWindow(w);
        for (const std::string& text : CutDrawnTexts(w))
            clipped.push_back(text);
    }
    WindowData* data = FindWindowData(dialog);
    QWidget* root = data ? (data->frame ? data->frame.data() : data->widget.data()) : nullptr;
    if (!root)
        return clipped;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QString text;
        // Stays false for widgets that are none of the three kinds below, so edits and lists are
        // not reported by this pass.
        bool cut = false;
        if (auto* box = dynamic_cast<QGroupBox*>(w)) {
            text = box->title();
            // The caption sits on the frame's top left with a blank after it.
            cut = box->fontMetrics().horizontalAdvance(text + QLatin1Char(' ')) > box->width();
        } else if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
            text = button->text();
            // Drops each "&" that is not followed by another one: "&Save" is measured as "Save"
            // and "A && B" as "A & B", which is what the button draws.
            const QString shown = QString(text).remove(QRegularExpression("&(?!&)"));
            const int textWidth = button->fontMetrics().horizontalAdvance(shown);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            const bool radio = dynamic_cast<QRadioButton*>(button) != nullptr;
            const bool check = dynamic_cast<QCheckBox*>(button) != nullptr;
            if (radio || check) {
                // The style says how much room is left for the label beside the box or circle.
                // Measuring against the full width would miss labels cut by the space the
                // indicator takes.
                const QRect label = button->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                    button);
                cut = textWidth > label.width();
            } else {
                cut = textWidth > button->contentsRect().width();
            }
        } else if (auto* label = dynamic_cast<QLabel*>(w)) {
            text = label->text();
            // The wrapped lines' own height: Qt's wrapped bounding box is a pixel taller than its
            // lines, and the leading under the last line holds no ink.
            const QFontMetrics fm = label->fontMetrics();
            // Whole division drops the extra pixel, and at least one line is assumed. With a line
            // spacing of 15, a leading of 1 and a wrapped height of 46 this gives 3 lines, which
            // need 45 - 1 = 44 pixels: a label 44 high shows whole, one 43 high is cut.
            const int lines = std::max(1, label->heightForWidth(label->width()) / fm.lineSpacing());
            cut = label->wordWrap() ? lines * fm.lineSpacing() - fm.leading() > label->height()
                                    : label->sizeHint().width() > label->width();
        }
        if (cut && !text.isEmpty())
            clipped.push_back(QString(text).remove(QRegularExpression("&(?!&)")).toStdString());
    }
    return clipped;
}

void TestingClickButton(HWND dialog, int controlId) {
    // The cast of a null widget is null too, so a missing control records a second failure here
    // and the function still ends cleanly.
    auto* button = dynamic_cast<QAbstractButton*>(ControlWidgetOf(dialog, controlId));
    if (!button) {
        ADD_FAILURE() << "control " << controlId << " is not a button";
        return;
    }
    Activate(dialog);
    // Check boxes and radio buttons take clicks on their box and label, which start at the left.
    bool box = dynamic_cast<QCheckBox*>(button) || dynamic_cast<QRadioButton*>(button);
    // The middle of a wide check box can lie to the right of a short label, where a click does
    // nothing. In a control 200 wide with a label ending at 80, x = 100 would miss, while x = 6
    // hits the box.
    QPoint at = box ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

void TestingTypeText(HWND dialog, int controlId, const char* text) {
    QWidget* widget = ControlWidgetOf(dialog, controlId);
    if (!widget)
        return;
    Activate(dialog);
    // The focus calls work on handles, so the control is looked up again as a window besides its
    // widget.
    HWND control = GetDlgItem(dialog, controlId);
    SetFocus(control);
    QApplication::processEvents();
    QString typed = DecodeAnsi(text);
    if (auto* line = dynamic_cast<QLineEdit*>(widget)) {
        // Selecting all and pressing Delete clears the field through key events, so its change
        // signals come as they do for a person. With an empty text this is all that happens and
        // the field ends up empty.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, typed);
    } else if (auto* plain = dynamic_cast<QPlainTextEdit*>(widget)) {
        plain->selectAll();
        QTest::keyClick(plain, Qt::Key_Delete);
        QTest::keyClicks(plain, typed);
    } else if (auto* combo = dynamic_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
        // Only an editable combo box has a line edit. A plain drop-down list fails the condition
        // above and ends in the failure below.
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo->lineEdit(), typed);
    } else {
        ADD_FAILURE() << "control " << controlId << " does not take typing";
        return;
    }
    // Leaving the field, as a person does before pressing a button.
    if (HWND next = GetNextDlgTabItem(dialog, control, FALSE); next && next != control)
        SetFocus(next);
    else
        SetFocus(nullptr);
    // Delivers the events of the focus change before the caller goes on to its next action.
    QApplication::processEvents();
}

void TestingPressEnter(HWND dialog) {
    // The key is handled before this returns and may close the dialog, so nothing looks at the
    // dialog afterwards.
    QTest::keyClick(FocusedWidget(dialog), Qt::Key_Return);
}

void TestingPressEscape(HWND dialog) {
    QTest::keyClick(FocusedWidget(dialog), Qt::Key_Escape);
}

int TestingPressTab(HWND dialog) {
    QTest::keyClick(FocusedWidget(dialog), Qt::Key_Tab);
    // The focus is read only after pending events have run, so that a move caused by them counts
    // too.
    QApplication::processEvents();
    return GetDlgCtrlID(GetFocus());
}

bool TestingControlShowsFocus(HWND dialog, int controlId) {
    QWidget* widget = ControlWidgetOf(dialog, controlId);
    // The dialog is not activated here, so a control in an inactive window counts as not showing
    // the focus.
    if (!widget || !widget->hasFocus())
        return false;
    // The style draws the cue while the window marks the focus as moved by the keyboard.
    QWidget* window = widget->window();
    const bool marked = window->testAttribute(Qt::WA_KeyboardFocusChange);
    // Draws the control twice, first as it stands and then with the keyboard mark off, and
    // compares the pictures. If the mark was off already, both are drawn under the same conditions
    // and no cue is found.
    const QImage shown = widget->grab().toImage();
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    const QImage unmarked = widget->grab().toImage();
    // Puts back the value found, not simply true, so that asking does not change how the window
    // draws its focus.
    window->setAttribute(Qt::WA_KeyboardFocusChange, marked);
    return shown != unmarked;
}

std::string TestingListItemShown(HWND dialog, int controlId, int index) {
    auto* list = dynamic_cast<QListWidget*>(ControlWidgetOf(dialog, controlId));
    QListWidgetItem* item = list != nullptr ? list->item(index) : nullptr;
    // A wrong kind of control or an index out of range gives an empty string without a failure of
    // its own, the same result as an item with no text.
    return item != nullptr ? item->text().toStdString() : std::string();
}

void TestingSelectItem(HWND dialog, int controlId, int index, bool doubleClick) {
    QWidget* widget = ControlWidgetOf(dialog, controlId);
    Activate(dialog);
    if (auto* list = dynamic_cast<QListWidget*>(widget)) {
        QListWidgetItem* item = list->item(index);
        if (!item) {
            ADD_FAILURE() << "list " << controlId << " has no item " << index;
            return;
        }
        // Must come before the rectangle is read: visualItemRect is relative to the visible part,
        // and an item scrolled out of view would be clicked outside it.
        list->scrollToItem(item);
        QPoint at = list->visualItemRect(item).center();
        // The viewport, not the list widget, receives the mouse events, and the item's rectangle
        // is in the viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (doubleClick)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else if (auto* combo = dynamic_cast<QComboBox*>(widget)) {
        if (index < 0 || index >= combo->count()) {
            ADD_FAILURE() << "combo box " << controlId << " has no item " << index;
            return;
        }
        // What choosing from the dropped-down list does.
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // it is sent by hand. It also goes out when the item was already the current one, as with
        // a real choice.
        emit combo->activated(index);
    } else if (widget) {
        // Reached only for a control that exists, since ControlWidgetOf has already reported a
        // missing one.
        ADD_FAILURE() << "control " << controlId << " is not a list";
    }
}

void TestingScroll(HWND dialog, int controlId, int code, int position) {
    auto* bar = dynamic_cast<QScrollBar*>(ControlWidgetOf(dialog, controlId));
    if (!bar) {
        ADD_FAILURE() << "control " << controlId << " is not a scroll bar";
        return;
    }
    switch (code) {
    case SB_LINEUP:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case SB_LINEDOWN:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case SB_PAGEUP:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case SB_PAGEDOWN:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case SB_THUMBPOSITION:
        // Dragging the thumb to the position and letting it go.
        bar->setSliderDown(true);
        // While the slider counts as held down, this reports a drag, and letting go then reports
        // the release. Qt keeps the position within the bar's range. No other code uses the
        // position argument.
        bar->setSliderPosition(position);
        bar->setSliderDown(false);
        break;
    default:
        ADD_FAILURE() << "scroll code " << code << " is not a user action";
    }
}

bool TestingChooseMenuItem(HWND window, UINT id) {
    if (!ChooseMenuCommand(window, id))
        return false;
    // Runs what the command set off before the test looks at the result. A refused command returns
    // above without pumping.
    TestingPumpUntilIdle();
    return true;
}

std::string TestingMenuText(HWND window) {
    return DescribeMenuBar(window);
}

std::string TestingOpenMenuPopup() {
    auto* menu = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
    // The active popup can be something other than a menu, such as a combo box's list, and then
    // the answer is empty. The title comes back in the program's ANSI encoding, not in UTF-8.
    return menu ? EncodeAnsi(menu->title()) : std::string();
}

std::string TestingOpenMenuItem() {
    auto* menu = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* item = menu ? menu->activeAction() : nullptr;
    return item ? EncodeAnsi(item->text()) : std::string();
}

void TestingCloseMenuPopups() {
    // Asks again after each close because Qt names only the innermost popup: with a submenu open,
    // the submenu goes first and its parent menu next.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    TestingPumpUntilIdle();
}

bool TestingClickToolbarButton(HWND toolbar, int commandId) {
    return ClickToolbarButton(toolbar, commandId);
}

std::string TestingToolbarTip(HWND toolbar, int commandId) {
    return ToolbarTipText(toolbar, commandId);
}

std::string TestingToolbarText(HWND toolbar) {
    return DescribeToolbar(toolbar);
}
