// The work-file browser (dialog 30, "WORK FILE BROWSE & DELETE") and the browse-and-delete
// dialogs of raw-data files (*.COR, dialog 42) and raw-material files (*.INH, dialog 43). Each
// keeps the directory it lists itself and opens and deletes files by their absolute paths; the
// process's current directory is never changed.
#pragma once

#include "platform/win.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Runs dialog 30 over the owner: 0 after a successful LOAD, 1 after Cancel.
INT_PTR OpenBrowseDialog(HWND owner);
INT_PTR CALLBACK BrowseKel(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

INT_PTR OpenRawDataBrowser(HWND owner);
INT_PTR OpenRawMaterialBrowser(HWND owner);
INT_PTR CALLBACK BrowseRawDataProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BrowseRawMaterialProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Command 226 (What's Stored): the browser, then the update of an older workspace it loaded.
void RunWhatsStoredCommand(HWND window);

// The preview of a work file's header, as the dialog's fields show it.
struct WorkFilePreview {
    std::string date, time, id, lines[4], systemType, version;
};
// Reads the preview from the first bytes of a work file; fields beyond the end stay blank.
WorkFilePreview PreviewWorkFile(const std::uint8_t* bytes, std::size_t size);
// The version a header version V is shown as.
int ShownWorkFileVersion(int headerVersion);
