// The test driver for printing, image files and help, for tests only: directs print jobs into a
// PDF file, answers print dialogs, reads back the text of printed pages, reads image files and
// looks at the help window. No Qt types.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

// --- Printing ----------------------------------------------------------------------------------

// From now on every print job writes its PDF to this file, whatever printer was chosen; an empty
// path ends the redirection.
void TestingDirectPrintingTo(const std::string& pdfPath);
// Answers the next print (or print-setup) dialogs in order: OK, optionally turning the page to
// landscape or choosing gray scale (the printer then reports two colours), or Cancel. A dialog
// without an answer fails the running test and is cancelled.
void TestingAnswerPrintDialog(bool ok, bool landscape = false, bool grayScale = false);
// Answers the next print dialog with OK after choosing a paper (DMPAPER_A4, DMPAPER_LETTER ...)
// and the orientation (portrait or landscape, whatever the printer had).
void TestingAnswerPrintDialogOnPaper(short paper, bool landscape);
struct TestingPrintDialog {
    bool setup;
    DWORD flags;
    std::string device; // the printer the dialog opened on
    HWND owner;
    // The settings it opened with: DMORIENT_* and DMPAPER_* (DMPAPER_USER for another paper).
    short orientation;
    short paper;
};
const std::vector<TestingPrintDialog>& TestingPrintDialogsShown();
// From now on a printer opened with its own settings (no mode given, as the default printer's
// information context) is a monochrome one: two colours. Reset ends it.
void TestingMakePrintersMonochrome();
// Forgets answers, records, the redirection and monochrome printers.
void TestingResetPrintDriver();

// A piece of text drawn on a printed page: the top-left corner of its cell in device pixels
// (1200 per inch, from the corner of the printable area) and its bytes.
struct TestingPrintedText {
    int x;
    int y;
    std::string text;
};
// The text of each page of the last document ended with EndDoc.
std::vector<std::vector<TestingPrintedText>> TestingPrintedPages();
// True while some printer context has a document open.
bool TestingPrintJobOpen();

// --- Image files -------------------------------------------------------------------------------

struct TestingImage {
    int width = 0;
    int height = 0;
    int depth = 0;                // bits per pixel as stored in the file
    std::vector<COLORREF> pixels; // row by row from the top
    std::string format;           // "bmp", "tiff", "png": what the file's bytes are, not its name
};
// Reads a BMP, TIFF or PNG file with the desktop's image readers; width 0 when unreadable.
TestingImage TestingReadImageFile(const std::string& path);

// --- Help ----------------------------------------------------------------------------------------

// The page the help window shows (a native path), or empty when no help window is visible.
std::string TestingHelpWindowPage();
// The help window's caption and the text of its page as a person reads it.
std::string TestingHelpWindowTitle();
std::string TestingHelpWindowText();
