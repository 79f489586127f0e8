// The clipboard over Qt's (the real X clipboard on a desktop, per process when headless).
//
// Formats: CF_TEXT as text/plain (Windows-1252 in the program, UTF-8 outside, "\r\n" line ends
// in the program, "\n" outside); the registered "rich text format" as text/rtf; CF_DIB as an
// image; CF_ENHMETAFILE as an image (through the metafile converter of the drawing code); every
// other registered format as application/x-keldor-NAME with the block's raw bytes.
// CF_BITMAP: a bitmap handle, which the clipboard takes over (it is deleted) and keeps as CF_DIB.
// Data is handed over as GlobalAlloc blocks (platform/kernel.h): SetClipboardData takes the block
// over (the program must not free it); GetClipboardData returns a block that the clipboard keeps
// and that stays valid until the clipboard is next opened.
// Implemented: OpenClipboard, CloseClipboard, EmptyClipboard, SetClipboardData,
// GetClipboardData, IsClipboardFormatAvailable, RegisterClipboardFormatA.
// Left out: delayed rendering (a null data handle), clipboard viewers, other standard formats.
#pragma once

#include "platform/types.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_ENHMETAFILE = 14;

// False when the clipboard is already open.
BOOL OpenClipboard(HWND owner);
// Publishes what was set since the clipboard was opened; false when it was not open.
BOOL CloseClipboard();
// Drops the clipboard's contents (and frees the blocks it owned); needs an open clipboard.
BOOL EmptyClipboard();
// Takes the block over; returns it, or null when the clipboard is not open or the format or
// block is unusable (the block then still belongs to the caller).
HANDLE SetClipboardData(UINT format, HANDLE data);
// Null when the clipboard is not open or holds nothing in that format.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// The same name (ignoring case) gives the same number, from 0xC000 up; 0 for an empty name.
UINT RegisterClipboardFormatA(LPCSTR name);
