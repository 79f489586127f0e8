// The open and save file dialogs: GetOpenFileNameA and GetSaveFileNameA over Qt's own file dialog
// (never the desktop's native one, so every desktop behaves alike).
//
// Filters come in the program's form: pairs of NUL-terminated description and pattern strings
// ("Work files (*.sim)\0*.sim\0\0"), several patterns separated by ';'. A pattern may carry a
// program directory ("\ZEPO\INHIB\*.inh"): the directory then serves as the initial directory
// when none is given. Program paths (initial directory, initial file) resolve through ResolvePath
// (platform/kernel.h); the chosen file comes back as a native absolute path.
// Implemented: lpstrFilter, nFilterIndex, lpstrFile/nMaxFile (initial name in, path out),
// lpstrFileTitle, lpstrInitialDir, lpstrTitle, lpstrDefExt, nFileOffset, nFileExtension;
// OFN_OVERWRITEPROMPT, OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST, OFN_NOCHANGEDIR,
// OFN_HIDEREADONLY (always hidden); CommDlgExtendedError.
// Left out: multiple selection, hooks and custom templates, the custom filter.
#pragma once

#include "platform/types.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;

constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1-based; 0 takes the first
    LPSTR lpstrFile;    // in: initial name (may be empty); out: the chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle; // out: the file name alone
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;    // out: where the file name starts in lpstrFile
    WORD nFileExtension; // out: where the extension starts (after the dot), else at the NUL
    LPCSTR lpstrDefExt;  // added (after a dot) to a name typed without an extension
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAMEA = OPENFILENAMEA*;

// True with the chosen path in lpstrFile; false on Cancel or error (CommDlgExtendedError tells
// which: 0 for Cancel). Unless OFN_NOCHANGEDIR is set, the chosen file's directory becomes the
// current directory, as the program expects.
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
DWORD CommDlgExtendedError();
