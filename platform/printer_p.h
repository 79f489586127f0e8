// This file is not part of the layer's API. It exists purely as an implementation detail: the
// printer paint target, the making of QPrinters from device names and device modes, and the hooks
// of the test driver.
#pragma once

#include "platform/gdi_p.h"
#include "platform/print_file_p.h"
#include "platform/printer.h"

#include <QPrinter>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kPdfDeviceName = "PDF file";
inline constexpr const char* kPrinterDriverName = "keldor";
inline constexpr const char* kNewFileOutput = "FILE:";
inline constexpr int kPrinterDpi = 1200;

// The device names of a printer: the device, driver and output of a DEVNAMES block.
struct PrinterNames {
    std::string device;
    std::string driver = kPrinterDriverName;
    std::string output;
};

// The default printer as the desktop's profile names it; false when it names none.
bool DefaultPrinterNames(PrinterNames& names);
// A QPrinter at 1200 dpi for a device and output, with a device mode's settings; null for a
// device the desktop does not know. The test driver's output redirection applies here.
std::unique_ptr<QPrinter> MakePrinter(const PrinterNames& names, const DEVMODEA* mode);
// Gives a printer the settings of a device mode (the fields its dmFields names).
void ApplyDevMode(QPrinter& printer, const DEVMODEA& mode);
// The device names and device mode that describe a printer's current settings.
PrinterNames NamesOf(const QPrinter& printer);
DEVMODEA DevModeOf(const QPrinter& printer);
// A printer context (or information context) drawing on printer.
HDC CreatePrinterContext(std::unique_ptr<QPrinter> printer, const PrinterNames& names,
                         bool informationOnly);
// The next keldor-print-<n>.pdf in the user's documents folder (native path).
std::string NextPrintFilePath();

class PrinterPaintTarget : public PaintTarget {
public:
    PrinterPaintTarget(std::unique_ptr<QPrinter> printer, const PrinterNames& names,
                       bool informationOnly);
    ~PrinterPaintTarget() override;

    QPainter* Painter(int pass) override;
    void Done(int, const QRect&) override {}
    QSize Size() const override;
    int DeviceCaps(int index) const override;
    void RecordText(const TextRecord& record) override;

    int StartDoc(const DOCINFOA* info);
    int StartPage();
    int EndPage(HDC dc);
    int EndDoc();
    int AbortDoc();
    ABORTPROC abortProc = nullptr;
    QPrinter& Printer() { return *printer_; }
    bool DocumentOpen() const { return documentOpen_; }
    bool FailureTold() const { return failureTold_; }
    bool PageOpen() const { return pageOpen_; }
    // The person chose this PDF file in the print dialog: the message after the job says only
    // where the printout was saved.
    void MarkFileChosen() { fileChosen_ = true; }

private:
    // Ends the document; false when it was to be kept and its file could not be completed.
    bool CloseDocument(bool keep);
    // Sends the spooled document to the printer's queue; false after a message when the queue
    // refused it. When the print system is gone the printout is kept as a numbered PDF file
    // instead, which a message names.
    bool HandToQueue();

    std::unique_ptr<QPrinter> printer_;
    PrinterNames names_;
    bool informationOnly_;
    QString fixedOutput_; // the output file named when the context was made; empty: numbered
    QPainter painter_;
    bool documentOpen_ = false;
    bool pageOpen_ = false;
    bool failureTold_ = false; // the last StartDoc or StartPage failed with a message
    bool fileChosen_ = false;  // the PDF file was chosen in the print dialog
    bool writeFailed_ = false; // the pages could not be written (told); the document is lost
    PrintFile file_;           // the PDF file a PDF job writes
    std::string numberedPath_; // the new numbered file nobody chose that file_ writes, if so
    std::string spoolPath_;    // the document for a queue, until EndDoc hands it over
    std::vector<std::vector<TextRecord>> pages_;
};

PrinterPaintTarget* FindPrinterTarget(HDC dc);

// --- Test driver hooks ---------------------------------------------------------------------------

// Every job writes its PDF here instead (empty: no redirection).
void SetPrintOutputRedirection(const std::string& pdfPath);
// Printers made without a mode (their own settings) print in gray scale: two colours.
void SetPrintersGrayScale(bool grayScale);
// The text drawn on each page of the last document ended with EndDoc, and the documents open now.
const std::vector<std::vector<TextRecord>>& LastPrintedPages();
int OpenPrintDocuments();

struct PrintDialogRequest {
    bool setup;
    DWORD flags;
    std::string device;
    HWND owner = nullptr;
    // The settings the dialog opens with: DMORIENT_* and DMPAPER_* (DMPAPER_USER for another).
    short orientation = DMORIENT_PORTRAIT;
    short paper = DMPAPER_USER;
};
struct PrintDialogAnswer {
    bool accept = false;
    bool landscape = false;
    bool grayScale = false; // the person chose gray scale (a printer of two colours)
    short paper = 0;        // the paper the person chose (DMPAPER_*), 0 for the printer's own
};
// Returns an answer, or nothing to show the real dialog.
using PrintDialogHook = std::function<std::optional<PrintDialogAnswer>(const PrintDialogRequest&)>;
void SetPrintDialogHook(PrintDialogHook hook);
std::optional<PrintDialogAnswer> RunPrintDialogHook(const PrintDialogRequest& request);
