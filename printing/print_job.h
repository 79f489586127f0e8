// The program's one printer job: the shared print-dialog record with its printer context, the
// saved copies of the printer last chosen, the abort state with its modeless cancel dialog, and
// the printer-setup command.
#pragma once

#include "platform/win.h"
#include "state/print_records.h"

// The start-up values of the record: owner the main window, PD_RETURNDC, PD_NOPAGENUMS and
// PD_NOSELECTION, one copy, no device blocks.
void InitPrintDialogRecord(HWND owner);

// Runs the print dialog (or uses the saved printer) and lays the page out for 80 columns.
// Returns the printer context, or null with the abort flag set.
HDC BeginPrintJob();
// Ends (or, with the abort flag set, aborts) the document, closes the cancel dialog, enables
// `window` and deletes the context.
void EndPrintJob(HWND window);
// Shows the cancel dialog (template 28) and installs PrintAbortProc on the record's context.
void ShowAbortDialog(HWND owner, HINSTANCE instance);
BOOL PrintAbortProc(HDC dc, int error);
INT_PTR CALLBACK AbortPrintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A second cancel dialog procedure that nothing installs: WM_INITDIALOG puts the focus on the
// Cancel button; any command sets the abort flag and returns 1, leaving the dialog open.
INT_PTR CALLBACK AbortPrintDlgProc2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A context on the saved printer names (the record's blocks, which it frees), else the default
// printer's.
HDC CreateSavedPrinterDC();
HDC CreateDefaultPrinterIC();
HDC CreateDefaultPrinterDC();
// The printer-setup command: 0, or -1 with the abort flag set.
int PrintSetup();
// Frees the record's blocks and the saved copies (shut-down).
void FreePrinterSettings();
