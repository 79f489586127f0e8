// Dialogs built from templates (platform/dialog_template.h): modal and modeless dialogs, the
// dialog manager's calls and the keyboard interface (Enter presses the default button, Esc sends
// IDCANCEL, Tab and Shift+Tab follow the template's tab order).
//
// Implemented: DialogBoxParamA/DialogBoxA (modal, nested loop), CreateDialogParamA/CreateDialogA
// (modeless), EndDialog, IsDialogMessageA (always FALSE: the layer handles dialog keys itself),
// GetDlgItem, GetDlgCtrlID, SetDlgItemTextA, GetDlgItemTextA, SetDlgItemInt, GetDlgItemInt,
// CheckDlgButton, IsDlgButtonChecked, CheckRadioButton, SendDlgItemMessageA, EnableWindow,
// IsWindowEnabled, MapDialogRect, GetDialogBaseUnits, GetNextDlgTabItem, DM_GETDEFID/DM_SETDEFID,
// and the layer's own ModalWindowUp.
// The dialog procedure gets WM_INITDIALOG (its lParam the creation parameter; a non-zero result
// lets the layer put the focus on the first tab stop), WM_COMMAND from every control and from
// Enter/Esc/the close box (IDOK or the default button's id, IDCANCEL), and WM_HSCROLL/WM_VSCROLL
// from scroll bars. Dialog units convert to pixels from the template font's average character
// width and height, the way the platform does. The client area is backed by an image like the
// program's own windows, so a procedure may paint it on WM_PAINT; keys the controls leave reach
// the procedure as WM_KEYDOWN before the dialog manager acts on Enter, Esc and Tab.
// Left out: DS_ styles other than DS_CENTER, DS_MODALFRAME, DS_SETFONT; dialog resources in
// memory (DialogBoxIndirect).
#pragma once

#include "platform/message_box.h"
#include "platform/types.h"
#include "platform/user.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x0800;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// Runs the dialog of that template number (MAKEINTRESOURCEA) or name modally over owner (owner
// disabled meanwhile) and returns the EndDialog result; -1 when there is no such template.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param);
inline INT_PTR DialogBoxA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParamA(instance, templateName, owner, proc, 0);
}
// Creates the dialog modelessly; shown when the template has WS_VISIBLE. Null on failure.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param);
inline HWND CreateDialogA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParamA(instance, templateName, owner, proc, 0);
}
// Whether a modal window of the program is up: a dialog that DialogBoxParamA runs and that has not
// ended, or a message box, file dialog or print dialog. Its loop takes the keys until it closes
// (not a Win32 call: a window that would put up a box of its own meanwhile waits for it).
bool ModalWindowUp();
// Marks a modal dialog to end with result once its procedure returns; hides a modeless dialog
// (which the program then destroys with DestroyWindow).
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL IsDialogMessageA(HWND dialog, MSG* msg);

HWND GetDlgItem(HWND dialog, int controlId);
int GetDlgCtrlID(HWND control);
BOOL SetDlgItemTextA(HWND dialog, int controlId, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int controlId, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int controlId, UINT value, BOOL isSigned);
// Reads a decimal number (leading and trailing blanks allowed); *translated FALSE and 0 when the
// text is not one or does not fit.
UINT GetDlgItemInt(HWND dialog, int controlId, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessageA(HWND dialog, int controlId, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;
BOOL CheckDlgButton(HWND dialog, int controlId, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int controlId);
// Checks checkId and unchecks every other button from firstId to lastId.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// Returns whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// Dialog units of the dialog's font to pixels, in place.
BOOL MapDialogRect(HWND dialog, RECT* rect);
// The base units of the default dialog font: width in the low word, height in the high word.
LONG GetDialogBaseUnits();
// The next (or previous) control with WS_TABSTOP after control, wrapping around: visible (shown
// itself, also while its dialog is not shown yet) and enabled.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
