// Printer device contexts and print jobs over QPrinter: device names and device modes, the
// default printer, page output with the abort procedure, and the capabilities of a printer.
#include "platform/printer_p.h"

#include "platform/codec_p.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "platform/print_system_p.h"

#include <QDir>
#include <QLocale>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct PrintState {
    std::string redirection;
    bool defaultGrayScale = false; // a printer made without a mode prints in gray scale
    std::vector<std::vector<TextRecord>> lastPages;
    int openDocuments = 0;
    int jobCounter = 0;
    PrintDialogHook dialogHook;
};

PrintState& State() {
    static PrintState state;
    return state;
}

struct PaperEntry {
    short paper;
    QPageSize::PageSizeId id;
};
constexpr PaperEntry kPapers[] = {
    {DMPAPER_LETTER, QPageSize::Letter}, {DMPAPER_TABLOID, QPageSize::Tabloid},
    {DMPAPER_LEGAL, QPageSize::Legal},   {DMPAPER_EXECUTIVE, QPageSize::Executive},
    {DMPAPER_A3, QPageSize::A3},         {DMPAPER_A4, QPageSize::A4},
    {DMPAPER_A5, QPageSize::A5}};

bool EqualNoCase(const std::string& a, const char* b) {
    return QString::fromLatin1(a.c_str()).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

bool IsPdfDevice(const std::string& device) {
    return EqualNoCase(device, kPdfDeviceName);
}

// A port names where a printer is attached ("CUPS:", "LPT1:"), not a file; "FILE:" asks for a new
// numbered file.
bool IsPortName(const std::string& output) {
    return !output.empty() && output.back() == ':' && output.find('/') == std::string::npos &&
           output.find('\\') == std::string::npos;
}

// A native path for an output name; empty for a port or none.
std::string OutputPath(const std::string& output) {
    if (output.empty() || IsPortName(output))
        return std::string();
    return output[0] == '/' ? output : ResolvePath(output.c_str());
}

// A new PDF printer: the paper of the locale, margins of a quarter inch as a laser printer has.
std::unique_ptr<QPrinter> MakePdfPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    bool imperial = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    printer->setPageSize(QPageSize(imperial ? QPageSize::Letter : QPageSize::A4));
    printer->setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    printer->setColorMode(QPrinter::Color);
    return printer;
}

} // namespace

void ApplyDevMode(QPrinter& printer, const DEVMODEA& mode) {
    if (mode.dmFields & DM_ORIENTATION)
        printer.setPageOrientation(mode.dmOrientation == DMORIENT_LANDSCAPE
                                       ? QPageLayout::Landscape
                                       : QPageLayout::Portrait);
    if (mode.dmFields & DM_PAPERSIZE) {
        for (const PaperEntry& e : kPapers)
            if (e.paper == mode.dmPaperSize)
                printer.setPageSize(QPageSize(e.id));
    }
    if ((mode.dmFields & DM_PAPERLENGTH) && (mode.dmFields & DM_PAPERWIDTH) &&
        mode.dmPaperLength > 0 && mode.dmPaperWidth > 0)
        printer.setPageSize(QPageSize(QSizeF(mode.dmPaperWidth / 10.0, mode.dmPaperLength / 10.0),
                                      QPageSize::Millimeter));
    if ((mode.dmFields & DM_COPIES) && mode.dmCopies > 0)
        printer.setCopyCount(mode.dmCopies);
    if (mode.dmFields & DM_COLLATE)
        printer.setCollateCopies(mode.dmCollate != 0);
    if (mode.dmFields & DM_COLOR)
        printer.setColorMode(mode.dmColor == DMCOLOR_MONOCHROME ? QPrinter::GrayScale
                                                                : QPrinter::Color);
    if (mode.dmFields & DM_DUPLEX)
        printer.setDuplex(mode.dmDuplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                          : mode.dmDuplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                              : QPrinter::DuplexNone);
}

namespace {

QRect PaintRect(const QPrinter& printer) {
    return printer.pageLayout().paintRectPixels(kPrinterDpi);
}

QRect FullRect(const QPrinter& printer) {
    return printer.pageLayout().fullRectPixels(kPrinterDpi);
}

void CopyName(BYTE* to, std::size_t size, const std::string& name) {
    std::size_t n = std::min(name.size(), size - 1);
    std::memcpy(to, name.data(), n);
    to[n] = 0;
}

// Why a printout for which nobody chose a file went into a numbered PDF file.
std::string WhyNotPrinted() {
    return QPrinterInfo::availablePrinterNames().isEmpty()
               ? "No printer could be reached: the print system is not running or knows no "
                 "printer."
               : "The printout was not sent to a printer.";
}

// A printout that went into a PDF file: the message says which file, after why it went there.
// A file the person chose in the print dialog is a print that went as asked: the box confirms it
// under a caption of its own, as the program confirms a loaded product or an export (the dialog
// may have offered the file's name, which the person took without reading). A numbered file
// nobody chose stands for a printout that could not go to paper: a warning.
void TellSavedAsFile(const std::string& path, const std::string& why) {
    if (!State().redirection.empty())
        return;
    const std::string text = (why.empty() ? std::string() : why + "\n\n") +
                             "The printout was saved as the PDF file\n" +
                             EncodeAnsi(QString::fromLocal8Bit(path.c_str()));
    MessageBoxA(nullptr, text.c_str(), why.empty() ? "PRINTOUT SAVED" : "WARNING",
                MB_OK | MB_ICONINFORMATION);
}

// A printout for a printer's queue that could not be made: the printer and why.
void TellNotMade(const std::string& printer, const std::string& why) {
    const std::string text =
        "The printout for the printer \"" + printer + "\" could not be made: " + why;
    MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK | MB_ICONEXCLAMATION);
}

// The system's reason why the file at a native path cannot be opened for writing, found by
// trying; a general text when the file opens.
std::string WhyNotWritable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::string(std::strerror(errno)) + ".";
    ::close(fd);
    return "The printer could not open the file.";
}

} // namespace

// --- Names, modes and printers
// --------------------------------------------------------------------

bool DefaultPrinterNames(PrinterNames& names) {
    char entry[256];
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    std::string text = entry;
    std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0)
        return false;
    names.device = text.substr(0, comma);
    // Driver and port: tokens separated by commas or blanks.
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text.substr(comma + 1)) {
        if (c == ',' || c == ' ') {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    if (tokens.size() < 2)
        return false;
    names.driver = tokens[0];
    names.output = tokens[1];
    return true;
}

std::unique_ptr<QPrinter> MakePrinter(const PrinterNames& names, const DEVMODEA* mode) {
    std::unique_ptr<QPrinter> printer;
    if (IsPdfDevice(names.device)) {
        printer = MakePdfPrinter();
    } else {
        QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(names.device));
        if (info.isNull())
            return nullptr;
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // Qt starts a printer on its own default paper; the queue's paper is the one to use.
        if (info.defaultPageSize().isValid())
            printer->setPageSize(info.defaultPageSize());
    }
    printer->setResolution(kPrinterDpi);
    printer->setFullPage(false);
    if (mode)
        ApplyDevMode(*printer, *mode);
    else if (State().defaultGrayScale)
        printer->setColorMode(QPrinter::GrayScale);
    // Only the PDF printer writes to a file the names give; a queue of the print system prints.
    const std::string& redirected = State().redirection;
    std::string path = !redirected.empty()         ? redirected
                       : IsPdfDevice(names.device) ? OutputPath(names.output)
                                                   : std::string();
    if (!redirected.empty())
        printer->setOutputFormat(QPrinter::PdfFormat);
    if (!path.empty())
        printer->setOutputFileName(QString::fromLocal8Bit(path.c_str()));
    return printer;
}

PrinterNames NamesOf(const QPrinter& printer) {
    PrinterNames names;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        names.device = kPdfDeviceName;
        std::string path = printer.outputFileName().toLocal8Bit().toStdString();
        names.output = path.empty() ? kNewFileOutput : path;
    } else {
        names.device = printer.printerName().toStdString();
        names.output = "CUPS:";
    }
    return names;
}

DEVMODEA DevModeOf(const QPrinter& printer) {
    DEVMODEA m{};
    CopyName(m.dmDeviceName, CCHDEVICENAME, NamesOf(printer).device);
    m.dmSpecVersion = 0x0401;
    m.dmDriverVersion = 0x0400;
    m.dmSize = sizeof(DEVMODEA);
    m.dmDriverExtra = 0;
    m.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR |
                 DM_DUPLEX | DM_COLLATE;
    m.dmOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                          ? DMORIENT_LANDSCAPE
                          : DMORIENT_PORTRAIT;
    m.dmPaperSize = DMPAPER_USER;
    for (const PaperEntry& e : kPapers)
        if (printer.pageLayout().pageSize().id() == e.id)
            m.dmPaperSize = e.paper;
    if (m.dmPaperSize == DMPAPER_USER) {
        QSizeF mm = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
        m.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        m.dmPaperWidth = static_cast<short>(std::lround(mm.width() * 10));
        m.dmPaperLength = static_cast<short>(std::lround(mm.height() * 10));
    }
    m.dmScale = 100;
    m.dmCopies = static_cast<short>(std::max(1, printer.copyCount()));
    m.dmPrintQuality = kPrinterDpi;
    m.dmColor = printer.colorMode() == QPrinter::Color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    m.dmDuplex = printer.duplex() == QPrinter::DuplexLongSide    ? DMDUP_VERTICAL
                 : printer.duplex() == QPrinter::DuplexShortSide ? DMDUP_HORIZONTAL
                                                                 : DMDUP_SIMPLEX;
    m.dmYResolution = kPrinterDpi;
    m.dmCollate = printer.collateCopies() ? 1 : 0;
    return m;
}

std::string NextPrintFilePath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    std::string base = QFile::encodeName(folder).toStdString() + "/keldor-print-";
    for (int n = 1;; ++n) {
        std::string path = base + std::to_string(n) + ".pdf";
        std::error_code ec;
        if (!fs::exists(path, ec))
            return path;
    }
}

HDC CreatePrinterContext(std::unique_ptr<QPrinter> printer, const PrinterNames& names,
                         bool informationOnly) {
    if (!printer)
        return nullptr;
    return CreateTargetDC(
        std::make_unique<PrinterPaintTarget>(std::move(printer), names, informationOnly),
        kPrinterDpi);
}

// CreateDCA hands every device but "DISPLAY" to this.
HDC CreatePrinterDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* mode) {
    if (!device)
        return nullptr;
    PrinterNames names{device, driver ? driver : kPrinterDriverName, output ? output : ""};
    auto* devMode = static_cast<const DEVMODEA*>(mode);
    return CreatePrinterContext(MakePrinter(names, devMode), names, false);
}

HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* mode) {
    if (!device)
        return nullptr;
    if (QString::fromLatin1(driver ? driver : "").compare("DISPLAY", Qt::CaseInsensitive) == 0)
        return CreateDCA(driver, device, output, mode);
    PrinterNames names{device, driver ? driver : kPrinterDriverName, output ? output : ""};
    return CreatePrinterContext(MakePrinter(names, static_cast<const DEVMODEA*>(mode)), names,
                                true);
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
    std::string value = defaultValue ? defaultValue : "";
    if (section && key && EqualNoCase(section, "windows") && EqualNoCase(key, "device")) {
        QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
            name = QPrinterInfo::availablePrinterNames().first();
        value = name.isEmpty()
                    ? std::string(kPdfDeviceName) + "," + kPrinterDriverName + "," + kNewFileOutput
                    : name.toStdString() + "," + kPrinterDriverName + ",CUPS:";
    }
    if (!buffer || size == 0)
        return 0;
    std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// --- The paint target
// ------------------------------------------------------------------------------

PrinterPaintTarget::PrinterPaintTarget(std::unique_ptr<QPrinter> printer, const PrinterNames& names,
                                       bool informationOnly)
    : printer_(std::move(printer)), names_(names), informationOnly_(informationOnly),
      fixedOutput_(printer_->outputFileName()) {}

PrinterPaintTarget::~PrinterPaintTarget() {
    // A context deleted with its document open loses the document.
    if (documentOpen_)
        AbortDoc();
}

QPainter* PrinterPaintTarget::Painter(int) {
    return pageOpen_ && painter_.isActive() ? &painter_ : nullptr;
}

QSize PrinterPaintTarget::Size() const {
    return PaintRect(*printer_).size();
}

int PrinterPaintTarget::DeviceCaps(int index) const {
    QRect paint = PaintRect(*printer_);
    QRect full = FullRect(*printer_);
    bool colour = printer_->colorMode() == QPrinter::Color;
    auto mm = [](int pixels) { return static_cast<int>(std::lround(pixels * 25.4 / kPrinterDpi)); };
    switch (index) {
    case DRIVERVERSION:
        return 0x0400;
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case HORZSIZE:
        return mm(paint.width());
    case VERTSIZE:
        return mm(paint.height());
    case HORZRES:
        return paint.width();
    case VERTRES:
        return paint.height();
    case BITSPIXEL:
        return colour ? 24 : 1;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
        return -1;
    case NUMCOLORS: // -1: more than 256 colours
        return colour ? -1 : 2;
    case NUMFONTS:
        return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_SCALING | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
               RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY:
        return kPrinterDpi;
    case ASPECTXY:
        return static_cast<int>(std::lround(kPrinterDpi * std::sqrt(2.0)));
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kPrinterDpi;
    case COLORRES:
        return colour ? 24 : 1;
    case PHYSICALWIDTH:
        return full.width();
    case PHYSICALHEIGHT:
        return full.height();
    case PHYSICALOFFSETX:
        return paint.left();
    case PHYSICALOFFSETY:
        return paint.top();
    default:
        return 0;
    }
}

void PrinterPaintTarget::RecordText(const TextRecord& record) {
    if (pageOpen_ && !pages_.empty())
        pages_.back().push_back(record);
}

int PrinterPaintTarget::StartDoc(const DOCINFOA* info) {
    failureTold_ = false;
    if (informationOnly_ || documentOpen_)
        return SP_ERROR;
    bool pdf = printer_->outputFormat() == QPrinter::PdfFormat;
    std::string output = info && info->lpszOutput ? OutputPath(info->lpszOutput) : std::string();
    if (!output.empty() && State().redirection.empty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromLocal8Bit(output.c_str()));
        pdf = true;
    }
    if (pdf) {
        // The document goes to a temporary file beside its target until it is complete.
        std::string finalPath = printer_->outputFileName().toLocal8Bit().toStdString();
        if (finalPath.empty())
            finalPath = numberedPath_ = NextPrintFilePath();
        std::error_code ec;
        fs::create_directories(fs::path(finalPath).parent_path(), ec);
        if (!file_.Begin(finalPath)) {
            failureTold_ = true; // the message names the file and the system's reason
            numberedPath_.clear();
            printer_->setOutputFileName(fixedOutput_);
            return SP_ERROR;
        }
        printer_->setOutputFileName(QString::fromLocal8Bit(file_.TemporaryPath().c_str()));
    } else {
        // A queue of the print system: Qt writes the document into a spool file of our own, which
        // EndDoc hands to the queue. The name has no ".pdf", which would turn the printer into a
        // PDF file printer.
        std::string spool = (QDir::tempPath() + "/keldor-job-XXXXXX").toLocal8Bit().toStdString();
        int fd = ::mkstemp(spool.data());
        if (fd < 0) {
            // A full or unwritable temporary folder: say which folder and why, or the job fails
            // without a word from the graph windows, which have no message of their own.
            const int error = errno;
            TellNotMade(printer_->printerName().toStdString(),
                        "its spool file could not be created in the folder " +
                            QDir::toNativeSeparators(QDir::tempPath()).toLocal8Bit().toStdString() +
                            ".\n" + std::strerror(error) + ".");
            failureTold_ = true;
            return SP_ERROR;
        }
        ::close(fd);
        spoolPath_ = spool;
        printer_->setOutputFileName(QString::fromLocal8Bit(spoolPath_.c_str()));
    }
    printer_->setDocName(info && info->lpszDocName ? DecodeAnsi(info->lpszDocName) : QString());
    documentOpen_ = true;
    writeFailed_ = false;
    pages_.clear();
    ++State().openDocuments;
    return ++State().jobCounter;
}

int PrinterPaintTarget::StartPage() {
    failureTold_ = false;
    if (!documentOpen_ || pageOpen_)
        return SP_ERROR;
    if (writeFailed_) {
        failureTold_ = true; // told once, when the writing failed
        return SP_ERROR;
    }
    // The first page opens with the painter; later ones are new pages of it.
    if (!painter_.isActive()) {
        if (!painter_.begin(printer_.get())) {
            // The printer's engine could not open the file it writes the document into.
            const std::string path = printer_->outputFileName().toLocal8Bit().toStdString();
            const std::string reason = WhyNotWritable(path);
            if (file_.Open())
                file_.Fail(reason);
            else
                TellNotMade(printer_->printerName().toStdString(),
                            "the file " + path + " could not be written.\n" + reason);
            failureTold_ = true;
            return SP_ERROR;
        }
        // Graphs and logos keep their sharp edges: no lossy compression of pictures.
        painter_.setRenderHint(QPainter::LosslessImageRendering);
    } else if (!printer_->newPage()) {
        // The engine could not write the pages so far (a full disk): say which file and why,
        // or the report would end with a message that names neither.
        if (file_.Open())
            file_.FailWriting();
        else
            TellNotMade(printer_->printerName().toStdString(),
                        "the document could not be written.");
        failureTold_ = true;
        writeFailed_ = true;
        return SP_ERROR;
    }
    pageOpen_ = true;
    pages_.emplace_back();
    return 1;
}

int PrinterPaintTarget::EndPage(HDC dc) {
    if (!pageOpen_)
        return SP_ERROR;
    pageOpen_ = false;
    // Between pages the program's abort procedure may let the user cancel the job.
    if (abortProc && !abortProc(dc, 0)) {
        AbortDoc();
        return SP_APPABORT;
    }
    return 1;
}

bool PrinterPaintTarget::CloseDocument(bool keep) {
    pageOpen_ = false;
    const bool written = painter_.isActive();
    bool ended = true;
    if (written) {
        if (!keep)
            printer_->abort();
        ended = painter_.end();
    }
    // Pages that could not be written were told when it happened; the document is not kept.
    const bool writeFailed = writeFailed_;
    writeFailed_ = false;
    bool complete = !writeFailed;
    if (writeFailed && spoolPath_.empty())
        printer_->setOutputFileName(fixedOutput_);
    if (file_.Open()) {
        if (!keep || !written) {
            file_.Abandon(); // no document, or none wanted
        } else if (!ended) {
            complete = file_.Fail("The printer could not finish the document.");
        } else {
            complete = file_.Finish();
            // Say where the printout went: a file chosen in the print dialog by its name alone,
            // a numbered file nobody chose with why it is no printout on paper.
            if (complete && fileChosen_)
                TellSavedAsFile(file_.FinalPath(), std::string());
            else if (complete && !numberedPath_.empty())
                TellSavedAsFile(numberedPath_, WhyNotPrinted());
        }
        printer_->setOutputFileName(fixedOutput_);
    }
    numberedPath_.clear();
    if (!spoolPath_.empty()) {
        printer_->setOutputFileName(QString());
        if (writeFailed) {
            // nothing to hand over
        } else if (keep && written && !ended) {
            complete = false;
            TellNotMade(printer_->printerName().toStdString(),
                        "the document could not be finished.");
        } else if (keep && written) {
            complete = HandToQueue();
        }
        std::error_code ec;
        fs::remove(spoolPath_, ec);
        spoolPath_.clear();
    }
    documentOpen_ = false;
    --State().openDocuments;
    return complete;
}

bool PrinterPaintTarget::HandToQueue() {
    const std::string queue = printer_->printerName().toStdString();
    PrintSubmission job =
        SubmitPrintJob(*printer_, spoolPath_, printer_->docName().toLocal8Bit().toStdString());
    if (job.jobId > 0) {
        if (job.stopped) {
            std::string text = "The printer \"" + queue +
                               "\" is stopped: the printout waits in its queue as job " +
                               std::to_string(job.jobId) +
                               " and prints when the printer is started again.";
            if (!job.stopMessage.empty())
                text += "\nThe print system says: " + job.stopMessage;
            MessageBoxA(nullptr, text.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
        }
        return true;
    }
    if (job.unreachable) {
        // The print system went away since the printer was chosen: keep the printout as a file,
        // put in place as every PDF file is (its own message when that fails).
        const std::string path = NextPrintFilePath();
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        PrintFile fallback;
        if (!fallback.Begin(path))
            return false;
        fs::copy_file(spoolPath_, fallback.TemporaryPath(), fs::copy_options::overwrite_existing,
                      ec);
        if (ec)
            return fallback.Fail(ec.message());
        if (!fallback.Finish())
            return false;
        TellSavedAsFile(path, "The print system did not answer when the printout was sent to the "
                              "printer \"" +
                                  queue + "\".");
        return true;
    }
    std::string text = "The printer \"" + queue + "\" did not accept the printout: " + job.reason;
    MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

int PrinterPaintTarget::EndDoc() {
    if (!documentOpen_)
        return SP_ERROR;
    const bool complete = CloseDocument(true);
    State().lastPages = std::move(pages_);
    pages_.clear();
    return complete ? 1 : SP_ERROR;
}

int PrinterPaintTarget::AbortDoc() {
    if (!documentOpen_)
        return SP_ERROR;
    CloseDocument(false);
    pages_.clear();
    return 1;
}

PrinterPaintTarget* FindPrinterTarget(HDC dc) {
    DeviceContext* d = FindDC(dc);
    PaintTarget* target = d ? TargetOf(*d) : nullptr;
    return dynamic_cast<PrinterPaintTarget*>(target);
}

BOOL PrintFailureTold(HDC dc) {
    PrinterPaintTarget* target = FindPrinterTarget(dc);
    return target && target->FailureTold();
}

// --- Jobs
// -------------------------------------------------------------------------------------------

int StartDocA(HDC dc, const DOCINFOA* info) {
    PrinterPaintTarget* target = FindPrinterTarget(dc);
    return target ? target->StartDoc(info) : SP_ERROR;
}

int StartPage(HDC dc) {
    PrinterPaintTarget* target = FindPrinterTarget(dc);
    return target ? target->StartPage() : SP_ERROR;
}

int EndPage(HDC dc) {
    PrinterPaintTarget* target = FindPrinterTarget(dc);
    return target ? target->EndPage(dc) : SP_ERROR;
}

int EndDoc(HDC dc) {
    PrinterPaintTarget* target = FindPrinterTarget(dc);
    return target ? target->EndDoc() : SP_ERROR;
}

int AbortDoc(HDC dc) {
    PrinterPaintTarget* target = FindPrinterTarget(dc);
    return target ? target->AbortDoc() : SP_ERROR;
}

int SetAbortProc(HDC dc, ABORTPROC proc) {
    PrinterPaintTarget* target = FindPrinterTarget(dc);
    if (!target)
        return SP_ERROR;
    target->abortProc = proc;
    return 1;
}

int Escape(HDC dc, int escape, int, LPCSTR input, LPVOID) {
    if (escape != SETABORTPROC)
        return 0;
    return SetAbortProc(dc, reinterpret_cast<ABORTPROC>(const_cast<char*>(input)));
}

// --- Test driver hooks
// ------------------------------------------------------------------------------

void SetPrintOutputRedirection(const std::string& pdfPath) {
    State().redirection = pdfPath;
}

void SetPrintersGrayScale(bool grayScale) {
    State().defaultGrayScale = grayScale;
}

const std::vector<std::vector<TextRecord>>& LastPrintedPages() {
    return State().lastPages;
}

int OpenPrintDocuments() {
    return State().openDocuments;
}

void SetPrintDialogHook(PrintDialogHook hook) {
    State().dialogHook = std::move(hook);
}

std::optional<PrintDialogAnswer> RunPrintDialogHook(const PrintDialogRequest& request) {
    return State().dialogHook ? State().dialogHook(request) : std::nullopt;
}
