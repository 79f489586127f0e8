// Printing: the print and print-setup dialog, printer device contexts and print jobs.
//
// A printer device context draws on a page of a QPrinter at 1200 dots per inch: a printer the
// desktop knows (CUPS), or a PDF file. With no printer on the machine the default printer is
// "PDF file", writing keldor-print-<n>.pdf (the first free n) in the user's documents folder.
// A PDF job is written to a temporary file beside its target and renamed when the document ends;
// an aborted job leaves no file. A job for a printer is written to a spool file that EndDoc hands
// to the printer's queue; a queue that refuses it gives a message with the print system's reason,
// a stopped printer's queue keeps it and a message says that it waits there, and a print system
// that no longer answers gets the printout saved as a numbered PDF file, which a message names. A
// job written to a numbered file (the PDF printer with no file chosen, as when the desktop knows
// no printer) also ends with a message naming the file. Pages open at StartPage; EndPage calls
// the abort procedure, and when that returns FALSE the job is aborted there and EndPage reports
// SP_APPABORT.
// Device names: the printer's name, or "PDF file"; the driver is "keldor"; the output is the port
// "CUPS:" for a printer (never a file), and for the PDF printer the file's path, or "FILE:" for a
// new numbered file.
//
// Implemented: PrintDlgA (PD_PRINTSETUP, PD_RETURNDC, PD_RETURNIC, PD_RETURNDEFAULT, copies and
// collation in the device mode; the DEVMODE and DEVNAMES blocks given are filled in place when
// large enough), CreateDCA and CreateICA for printers, StartDocA, StartPage, EndPage, EndDoc,
// AbortDoc, SetAbortProc, Escape(SETABORTPROC), GetDeviceCaps of printers, GetProfileStringA for
// the default printer (section "windows", key "device").
// Left out: page ranges and print-to-file of the dialog's own, dialog hooks and templates,
// other escapes, other sections of the desktop's profile. A job cancelled on a real printer
// cannot withdraw the pages the printer already received.
#pragma once

#include "platform/types.h"

#include <cstddef>

// --- Device mode and device names ------------------------------------------------------------

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_COLOR = 0x00000800;
constexpr DWORD DM_DUPLEX = 0x00001000;
constexpr DWORD DM_COLLATE = 0x00008000;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_TABLOID = 3;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_EXECUTIVE = 7;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A5 = 11;
constexpr short DMPAPER_USER = 256;
constexpr short DMCOLOR_MONOCHROME = 1;
constexpr short DMCOLOR_COLOR = 2;
constexpr short DMDUP_SIMPLEX = 1;
constexpr short DMDUP_VERTICAL = 2;
constexpr short DMDUP_HORIZONTAL = 3;

#pragma pack(push, 1)
// The documented 156-byte layout; the program copies 156 + dmDriverExtra bytes.
struct DEVMODEA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength; // tenths of a millimetre
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};

// Offsets in characters from the block's start to the three NUL-terminated names behind it.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
#pragma pack(pop)

static_assert(sizeof(DEVMODEA) == 156);
static_assert(offsetof(DEVMODEA, dmDriverExtra) == 38);
static_assert(offsetof(DEVMODEA, dmOrientation) == 44);
static_assert(offsetof(DEVMODEA, dmCopies) == 54);
static_assert(offsetof(DEVMODEA, dmCollate) == 68);
static_assert(sizeof(DEVNAMES) == 8);

constexpr WORD DN_DEFAULTPRN = 0x0001;

// --- Print dialog ------------------------------------------------------------------------------

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// CommDlgExtendedError codes of the print dialog.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;
constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
constexpr DWORD PDERR_RETDEFFAILURE = 0x1009;

// The record the program fills; lStructSize is 66 (its documented size) or sizeof(PRINTDLGA).
struct PRINTDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;  // DEVMODEA block, or null for the default printer's settings
    HGLOBAL hDevNames; // DEVNAMES block, or null for the default printer
    HDC hDC;           // out with PD_RETURNDC or PD_RETURNIC
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    void* lpfnPrintHook;
    void* lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
using LPPRINTDLGA = PRINTDLGA*;

// Shows the print dialog (or, with PD_PRINTSETUP, the print-setup dialog) on the printer and
// settings of the record's blocks, or on the default printer. On OK fills (or makes) the DEVMODE
// and DEVNAMES blocks and, when asked, the printer DC. FALSE on Cancel (CommDlgExtendedError 0).
BOOL PrintDlgA(LPPRINTDLGA print);

// --- Print jobs ----------------------------------------------------------------------------------

struct DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput; // a PDF file to write instead of the context's output, or null
    LPCSTR lpszDatatype;
    DWORD fwType;
};

constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SETABORTPROC = 9;

using ABORTPROC = BOOL (*)(HDC dc, int error);

// A context for an information context: capabilities and text metrics, no document.
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* deviceMode);
// Returns a job number > 0, or SP_ERROR (no printer context, a document already open, or the
// context is an information context).
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
// TRUE when the last StartDocA or StartPage that failed on dc has already told the person in a
// message what failed and where (the file or the printer, and the system's reason), so that the
// caller adds no vaguer one.
BOOL PrintFailureTold(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
int SetAbortProc(HDC dc, ABORTPROC proc);
// Only SETABORTPROC: input is the abort procedure as a pointer. Returns > 0 on success.
int Escape(HDC dc, int escape, int inputSize, LPCSTR input, LPVOID output);

// The desktop's own profile: section "windows", key "device" gives the default printer as
// "name,driver,port" ("PDF file,keldor,FILE:" when the desktop knows no printer). Every other
// entry gives the default. Returns the length copied.
DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
