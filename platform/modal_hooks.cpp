// The test hooks for message boxes, modal dialogs and file dialogs, and the unattended guard.
#include "platform/modal_hooks_p.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

MessageBoxHook& MessageBoxHookSlot() {
    static MessageBoxHook hook;
    return hook;
}
ModalDialogHook& ModalDialogHookSlot() {
    static ModalDialogHook hook;
    return hook;
}
FileDialogHook& FileDialogHookSlot() {
    static FileDialogHook hook;
    return hook;
}
std::function<void(const std::string&)>& UnansweredHandlerSlot() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
// Not reset: switched on by the test dialog driver while a real modal window is awaited and
// back off when it comes or the wait gives up; the desktop layer is built without the engine's
// start values.
bool realModalWindowsAllowed = false;

} // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHookSlot() = std::move(hook);
}
void SetModalDialogHook(ModalDialogHook hook) {
    ModalDialogHookSlot() = std::move(hook);
}
void SetFileDialogHook(FileDialogHook hook) {
    FileDialogHookSlot() = std::move(hook);
}

bool ModalWindowsUnattended() {
    return !realModalWindowsAllowed && QGuiApplication::platformName() == "offscreen";
}

void SetRealModalWindowsAllowed(bool allowed) {
    realModalWindowsAllowed = allowed;
}

void ReportUnansweredModal(const std::string& what) {
    if (UnansweredHandlerSlot()) {
        UnansweredHandlerSlot()(what);
        return;
    }
    std::fprintf(stderr, "keldor: nobody answers %s on a headless display; stopping\n",
                 what.c_str());
    std::abort();
}

void SetUnansweredModalHandler(std::function<void(const std::string&)> handler) {
    UnansweredHandlerSlot() = std::move(handler);
}

std::optional<int> RunMessageBoxHook(const MessageBoxRequest& request) {
    if (MessageBoxHookSlot())
        return MessageBoxHookSlot()(request);
    return std::nullopt;
}

bool RunModalDialogHook(HWND dialog, int templateNumber) {
    return ModalDialogHookSlot() && ModalDialogHookSlot()(dialog, templateNumber);
}

std::optional<FileDialogAnswer> RunFileDialogHook(const FileDialogRequest& request) {
    if (FileDialogHookSlot())
        return FileDialogHookSlot()(request);
    return std::nullopt;
}
