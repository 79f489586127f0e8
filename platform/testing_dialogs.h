// The test driver for dialogs, message boxes, file dialogs, menus, toolbars and the clipboard,
// for tests only. Answers are queued before the code under test runs; a message box, dialog or
// file dialog that finds no answer fails the running test at once (and gets Cancel, or its first
// button) instead of waiting for a person.
#pragma once

#include "platform/types.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Installs the driver's hooks and its failure handler. Every function below installs them too;
// call it in a fixture's SetUp to make sure an unexpected box fails the test.
void TestingInstallDialogDriver();
// Forgets every queued answer and every record; a queued answer left unused fails the test.
void TestingResetDialogDriver();

// --- Message boxes ---------------------------------------------------------------------------

struct TestingMessageBox {
    HWND owner;
    std::string caption; // Windows-1252, as the program gave it
    std::string text;
    UINT type;
};
// Answers the next message boxes in order with these results (IDOK, IDYES, IDNO ...).
void TestingAnswerMessageBoxes(std::initializer_list<int> answers);
// Answers the next message box (after those queued before) with what the function returns; it
// runs while the box is up, so it can look at the program's state at that moment.
using TestingMessageBoxAnswer = std::function<int(const TestingMessageBox& box)>;
void TestingAnswerNextMessageBoxWith(TestingMessageBoxAnswer answer);
// Answers every message box for which no answer is queued with `answer`, till the next reset: for a
// run that says one box or none.
void TestingAnswerEveryMessageBox(int answer);
// Every message box shown since the last reset, in order.
const std::vector<TestingMessageBox>& TestingMessageBoxesShown();

// For the few tests of the real Qt windows: the next message box or file dialog shows itself
// (headless) instead of failing, and once it is up the driver presses a key in it (VK_RETURN,
// VK_ESCAPE, or a letter 'A'..'Z' for a button's mnemonic). For a file dialog, fileName is typed
// into its name field first. A window that does not come up within five seconds fails the test.
void TestingPressKeyInRealModal(int virtualKey, const std::string& fileName = std::string());
// The title of the last real modal window the driver pressed a key in (UTF-8).
std::string TestingLastRealModalTitle();
// For tests on a real desktop: once the next real message box (or another modal window of Qt's
// own) is up and the desktop has made it active, calls action from inside its loop, e.g. to press
// a real key in it. A window that is not up and active within ten seconds, or still up five
// seconds after the action, fails the test and is closed.
void TestingWhenRealModalActive(std::function<void()> action);

// --- Modal dialogs ---------------------------------------------------------------------------

// Runs inside the dialog's loop after WM_INITDIALOG; it sets controls and presses buttons. A
// script that leaves the dialog open fails the test, and the dialog then ends with IDCANCEL.
using TestingDialogScript = std::function<void(HWND dialog)>;
// Queues a script for the next modal dialog; templateNumber 0 accepts any template, another
// number fails the test when a different dialog opens.
void TestingScriptNextDialog(int templateNumber, TestingDialogScript script);
// Template numbers of the modal dialogs opened since the last reset, in order.
const std::vector<int>& TestingDialogsOpened();

// User actions on a control of a dialog (or any window), as a person would do them: each sends
// the notifications that the real action sends.
void TestingClickButton(HWND dialog, int controlId);
// Gives the edit the focus, replaces its text as typed, then moves the focus on.
void TestingTypeText(HWND dialog, int controlId, const char* text);
// Enter and Esc on the dialog.
void TestingPressEnter(HWND dialog);
void TestingPressEscape(HWND dialog);
// Tab from the focused control to the next one in tab order; returns the new focus's id.
int TestingPressTab(HWND dialog);
// True when the control has the keyboard focus and a person can see it: drawn now, it looks
// different from the same control drawn without its focus cue.
bool TestingControlShowsFocus(HWND dialog, int controlId);
// Selects a list-box or combo-box item by index as a click does; doubleClick for a list box.
void TestingSelectItem(HWND dialog, int controlId, int index, bool doubleClick = false);
// The text of a list-box item as the list shows it (UTF-8); empty when there is no such item.
std::string TestingListItemShown(HWND dialog, int controlId, int index);
// A scroll-bar arrow or thumb action: code is SB_LINEUP, SB_LINEDOWN, SB_THUMBPOSITION ...
void TestingScroll(HWND dialog, int controlId, int code, int position = 0);
// The texts (UTF-8, "&" marks removed) of the dialog's visible controls that a person sees cut
// off: a button, check box or radio button whose label is wider than its room, a group box
// whose caption runs past its frame, a static whose wrapped lines need more height (or a single
// line more width) than it has, and a text that a window of the program's own class drew with
// DrawTextA and its rectangle cut off (painted first when due). Empty when every text shows whole.
std::vector<std::string> TestingClippedTexts(HWND dialog);
// The numbers of the dialog templates registered so far, in ascending order.
std::vector<int> TestingDialogTemplateNumbers();

// --- File dialogs ----------------------------------------------------------------------------

struct TestingFileDialog {
    bool save;
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters; // description, patterns
    int filterIndex;
    std::string initialDirectory;
    std::string initialName;
    std::string defaultExtension;
    DWORD flags; // OFN_ bits
};
// The next file dialog gets this typed name (native; absolute or relative to the dialog's
// initial directory); filterIndex 0 keeps the selected filter.
void TestingAnswerFileDialog(const std::string& typedName, int filterIndex = 0);
void TestingCancelFileDialog();
const std::vector<TestingFileDialog>& TestingFileDialogsShown();

// --- Menus and toolbars ----------------------------------------------------------------------

// Chooses a menu item of the window's menu bar as a click does (nothing for a grayed item);
// returns false when the window has no enabled item with that id.
bool TestingChooseMenuItem(HWND window, UINT id);
// The menu bar as a person sees it: one line per item, popups indented by two blanks, with
// "[x] " for a check mark, " (grayed)" after a grayed item, "-" for a separator.
std::string TestingMenuText(HWND window);
// The title of the menu bar popup open now, as the program wrote it ("&" marks included); empty
// when no popup is open. TestingCloseMenuPopups closes every open popup.
std::string TestingOpenMenuPopup();
// The item selected in that popup, as the program wrote it; empty when none is selected.
std::string TestingOpenMenuItem();
void TestingCloseMenuPopups();
// Clicks a toolbar button as a person does; false when it is hidden, disabled or missing.
bool TestingClickToolbarButton(HWND toolbar, int commandId);
// The tool tip a person sees over a toolbar button (asked through the owner's WM_NOTIFY when the
// tool has no text of its own).
std::string TestingToolbarTip(HWND toolbar, int commandId);
// The buttons as a person sees them, one line per visible button: its label (or its id in "#")
// and " (disabled)" or " (checked)" when so; "|" for a separator.
std::string TestingToolbarText(HWND toolbar);

// --- Clipboard -------------------------------------------------------------------------------

// What other programs see on the clipboard under a MIME type ("text/plain" as UTF-8,
// "text/rtf", "application/x-keldor-NAME"); empty when absent.
std::string TestingClipboardMimeData(const char* mimeType);
bool TestingClipboardHasImage();
// A pixel of the image on the clipboard (as RGB()), or 0xFFFFFFFF when there is none.
COLORREF TestingClipboardImagePixel(int x, int y);
// Hands what is on the clipboard over to "another program": the same data, no longer the
// program's own, so that reading it back goes through the conversions.
void TestingRepublishClipboardAsOtherProgram();
// Puts data on the clipboard as another program would: UTF-8 text, or bytes under a MIME type.
void TestingSetClipboardFromOtherProgram(const char* mimeType, const std::string& bytes);
