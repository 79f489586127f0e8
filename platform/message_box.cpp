// MessageBoxA over QMessageBox.
#include "platform/message_box.h"

#include "platform/codec_p.h"
#include "platform/modal_hooks_p.h"
#include "platform/window_bridge_p.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// The buttons of a button set, in their order on the box, with their results.
std::vector<std::pair<QMessageBox::StandardButton, int>> ButtonsOf(UINT type) {
    using B = QMessageBox::StandardButton;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{B::Ok, IDOK}, {B::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{B::Yes, IDYES}, {B::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}};
    default:
        return {{B::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    MessageBoxRequest request{owner, text ? text : "", caption ? caption : "Error", type};
    if (std::optional<int> answer = RunMessageBoxHook(request))
        return *answer;
    auto buttons = ButtonsOf(type);
    if (ModalWindowsUnattended()) {
        ReportUnansweredModal("the message box \"" + request.caption + "\": " + request.text);
        // The first button, as if Enter had been pressed on the default of a fresh box.
        return buttons.front().second;
    }

    // What the program has painted reaches the screen before the box is built: a window shown a
    // moment ago (the main window at start) would otherwise stay blank until the box's own loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QMessageBox box(IconOf(type), DecodeAnsi(request.caption.c_str()),
                    DecodeAnsi(request.text.c_str()), QMessageBox::NoButton, WidgetForOwner(owner));
    std::vector<QAbstractButton*> made;
    for (auto& [standard, id] : buttons)
        made.push_back(box.addButton(standard));
    size_t defaultIndex = ((type & MB_DEFMASK) >> 8);
    if (defaultIndex < made.size())
        box.setDefaultButton(static_cast<QPushButton*>(made[defaultIndex]));
    // Esc: Cancel where there is one, OK on an OK-only box (as the close box does).
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].second == IDCANCEL || buttons.size() == 1)
            box.setEscapeButton(made[i]);
    }
    RunModalWidget(box);
    QAbstractButton* pressed = box.clickedButton();
    for (size_t i = 0; i < made.size(); ++i) {
        if (made[i] == pressed)
            return buttons[i].second;
    }
    // Closed without a button: the escape button's answer, else Cancel.
    return buttons.size() == 1 ? IDOK : IDCANCEL;
}
