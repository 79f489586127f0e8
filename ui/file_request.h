// The record of an open or save file dialog, filled as every file dialog of the program fills it:
// owner, filter, the name buffer (holding the start name), the buffer of the chosen name's file
// part, and the caption.
#pragma once

#include "platform/file_dialogs.h"

#include <cstddef>

// Flags, filter index and default extension stay 0 for the caller to set.
template <std::size_t FileBytes, std::size_t TitleBytes>
OPENFILENAMEA FileDialogRecord(HWND owner, const char* filter, char (&file)[FileBytes],
                               char (&title)[TitleBytes], const char* caption) {
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = FileBytes;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = TitleBytes;
    ofn.lpstrTitle = caption;
    return ofn;
}
