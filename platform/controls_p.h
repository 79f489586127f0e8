// This file is not part of the layer's API. It exists purely as an implementation detail: what
// the standard controls share, and what the dialog manager needs of them.
#pragma once

#include "platform/controls.h"
#include "platform/window_p.h"

#include <QFont>

#include <string>

// Registers "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX" and "SCROLLBAR" once.
void EnsureStandardControlClasses();
void RegisterButtonClass();
void RegisterEditClass();
void RegisterStaticClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();

int ControlId(HWND control);
DWORD ControlStyle(HWND control);
// Sends WM_COMMAND (id, code, control) to the control's parent, unless either is being destroyed
// or the parent is a dialog that EndDialog has ended (the focus leaving an edit as the dialog
// closes must not reach a procedure that has already restored or saved its values).
void NotifyParent(HWND control, WORD code);
// True for a dialog on which EndDialog has been called (dialogs.cpp).
bool DialogHasEnded(HWND dialog);

// The control's widget as W, or null.
template <class W> W* ControlWidget(HWND control) {
    WindowData* data = FindWindowData(control);
    return data ? dynamic_cast<W*>(data->widget.data()) : nullptr;
}

// WM_GETTEXT: copies text into the buffer of lParam (at most size - 1 bytes and a NUL) and
// returns the count copied.
LRESULT CopyTextOut(const std::string& text, WPARAM size, LPARAM buffer);
// The bytes a WM_SETTEXT lParam points to ("" for null).
std::string TextIn(LPARAM text);
// Keeps the window record's text in step with what the control shows.
void StoreWindowText(HWND control, const std::string& text);

// WM_SETFONT and WM_GETFONT for a control widget.
void SetControlFont(HWND control, QWidget* widget, HFONT font, bool redraw);
HFONT GetControlFont(HWND control);

// Case-insensitive comparison of Windows-1252 strings, as sorted list boxes order their items.
int CompareNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// "&Name" to what a label shows without a buddy: "&&" becomes "&", other "&" vanish.
QString StripMnemonic(const QString& text);
// Gives every static with a mnemonic the next focusable control of the same parent as its buddy
// (called once a dialog's controls exist).
void LinkLabelBuddies(HWND parent);

// The list part shared by list boxes and combo boxes: the program's item texts (Windows-1252)
// and item data, kept beside the widget's display strings.
struct ListItem {
    std::string text;
    LPARAM data = 0;
};
// Where a sorted list puts text.
int SortedInsertIndex(const std::vector<ListItem>& items, const std::string& text);
// LB_FINDSTRING semantics: the first item after start (wrapping) whose text begins with prefix
// (exact: equals it), ignoring case; -1 when none.
int FindListItem(const std::vector<ListItem>& items, int start, const std::string& text,
                 bool exact);
// The LB_DIR / CB_DIR listing of pattern with the DDL_ attributes, as item texts.
std::vector<std::string> DirectoryListing(const std::string& pattern, UINT fileType);

// Installs on a control's widget (and its focus proxy) the filter that tells the layer about Qt
// focus changes, so that WM_SETFOCUS/WM_KILLFOCUS (and the controls' focus notifications) follow.
void TrackControlFocus(HWND control, QWidget* widget);
// Control procedures send focus notifications from WM_SETFOCUS/WM_KILLFOCUS with this helper;
// null code sends nothing. Returns DefWindowProcA's answer.
LRESULT FocusNotification(HWND control, UINT message, WPARAM wParam, LPARAM lParam, WORD setCode,
                          WORD killCode);

// Gives a combo box the field height of its font; the height it was created with (the field and
// its dropped-down list, as in a template) sets how many items the list shows.
void FitComboBoxHeight(HWND control);
