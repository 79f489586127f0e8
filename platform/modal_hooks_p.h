// This file is not part of the layer's API. It exists purely as an implementation detail: the
// hooks through which the test driver (platform/testing_dialogs.cpp) answers message boxes,
// modal dialogs and file dialogs instead of a person, and the guard that makes an unanswered
// modal window fail a headless run at once instead of waiting for a person who is not there.
#pragma once

#include "platform/types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a message box asks; texts as the program gave them (Windows-1252).
struct MessageBoxRequest {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
// Returns the answer (IDOK, IDYES ...), or nothing to show the real box.
using MessageBoxHook = std::function<std::optional<int>(const MessageBoxRequest&)>;
void SetMessageBoxHook(MessageBoxHook hook);

// Called with a modal dialog right after WM_INITDIALOG; returns true when it has taken the
// dialog over (a script ran, or will run inside the dialog's loop), false to let a person answer.
using ModalDialogHook = std::function<bool(HWND dialog, int templateNumber)>;
void SetModalDialogHook(ModalDialogHook hook);

// What a file dialog asks.
struct FileDialogRequest {
    bool save;
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters; // description, patterns
    int filterIndex;                                          // 1-based
    std::string initialDirectory;                             // native
    std::string initialName;
    std::string defaultExtension;
    DWORD flags;
};
// The answer: the typed name (native, absolute or relative to the initial directory) and the
// chosen filter index, or nothing for Cancel.
struct FileDialogAnswer {
    std::optional<std::string> typedName;
    int filterIndex = 0; // 0: keep the request's
};
// Returns an answer, or nothing to show the real dialog.
using FileDialogHook = std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)>;
void SetFileDialogHook(FileDialogHook hook);

// True when no person can answer a modal window: the headless (offscreen) platform, unless a
// test has asked for the real windows (SetRealModalWindowsAllowed).
bool ModalWindowsUnattended();
void SetRealModalWindowsAllowed(bool allowed);
// Reports a modal window that nobody answers. The test driver installs a handler that fails the
// running test; without one the process stops with a message, so a run never hangs.
void ReportUnansweredModal(const std::string& what);
void SetUnansweredModalHandler(std::function<void(const std::string&)> handler);

// Hooks called by the modal runners.
std::optional<int> RunMessageBoxHook(const MessageBoxRequest& request);
bool RunModalDialogHook(HWND dialog, int templateNumber);
std::optional<FileDialogAnswer> RunFileDialogHook(const FileDialogRequest& request);
