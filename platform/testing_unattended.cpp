// The test driver's unattended answers, for harnesses that run the program's code without a
// person and without the dialog driver.
#include "platform/message_box.h"
#include "platform/modal_hooks_p.h"
#include "platform/testing.h"

void TestingAnswerEveryModalByDefault() {
    SetMessageBoxHook([](const MessageBoxRequest& request) -> std::optional<int> {
        switch (request.type & MB_TYPEMASK) {
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        case MB_YESNOCANCEL:
        case MB_YESNO:
            return IDYES;
        case MB_RETRYCANCEL:
            return IDRETRY;
        default:
            return IDOK;
        }
    });
    SetFileDialogHook([](const FileDialogRequest&) -> std::optional<FileDialogAnswer> {
        return FileDialogAnswer{}; // Cancel
    });
}
