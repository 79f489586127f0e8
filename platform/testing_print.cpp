// The test driver for printing and image files (help: testing_help.cpp).
#include "platform/testing_print.h"

#include "platform/modal_hooks_p.h"
#include "platform/printer_p.h"

#include <QImageReader>

#include <deque>

namespace {

// Answers the print dialogs in place of a person and reads back what was printed. One process-wide
// driver holds a queue of prepared answers and a list of the dialogs seen; the hook set by Install
// appends to the list and takes from the queue, so an answer has to be queued before the dialog
// opens. Page texts and image files are read without this shared state.
struct PrintDriver {
    std::deque<PrintDialogAnswer> answers;
    std::vector<TestingPrintDialog> shown;
    // Stays true through TestingResetPrintDriver, so the hook is set once per process.
    bool installed = false;
};

PrintDriver& Driver() {
    static PrintDriver driver;
    return driver;
}

void Install() {
    if (Driver().installed)
        return;
    Driver().installed = true;
    SetPrintDialogHook([](const PrintDialogRequest& r) -> std::optional<PrintDialogAnswer> {
        PrintDriver& d = Driver();
        // Recorded before the queue is looked at, so a dialog without an answer is listed too.
        d.shown.push_back(
            TestingPrintDialog{r.setup, r.flags, r.device, r.owner, r.orientation, r.paper});
        if (d.answers.empty())
            return std::nullopt; // the layer reports the unanswered dialog
        PrintDialogAnswer answer = d.answers.front();
        d.answers.pop_front();
        return answer;
    });
}

} // namespace

void TestingDirectPrintingTo(const std::string& pdfPath) {
    Install();
    SetPrintOutputRedirection(pdfPath);
}

void TestingAnswerPrintDialog(bool ok, bool landscape, bool grayScale) {
    Install();
    Driver().answers.push_back(PrintDialogAnswer{ok, landscape, grayScale});
}

void TestingAnswerPrintDialogOnPaper(short paper, bool landscape) {
    Install();
    PrintDialogAnswer answer{true, landscape, false};
    answer.paper = paper;
    Driver().answers.push_back(answer);
}

const std::vector<TestingPrintDialog>& TestingPrintDialogsShown() {
    return Driver().shown;
}

void TestingMakePrintersMonochrome() {
    SetPrintersGrayScale(true);
}

void TestingResetPrintDriver() {
    // Installing here means that a reset alone starts the recording of dialogs, with no answer
    // queued.
    Install();
    Driver().answers.clear();
    Driver().shown.clear();
    SetPrintOutputRedirection(std::string());
    SetPrintersGrayScale(false);
}

std::vector<std::vector<TestingPrintedText>> TestingPrintedPages() {
    std::vector<std::vector<TestingPrintedText>> pages;
    for (const auto& page : LastPrintedPages()) {
        // A page without text still gets its empty entry, so an index is the page's number from
        // zero.
        pages.emplace_back();
        for (const TextRecord& r : page)
            pages.back().push_back(TestingPrintedText{r.x, r.y, r.text});
    }
    return pages;
}

bool TestingPrintJobOpen() {
    return OpenPrintDocuments() > 0;
}

TestingImage TestingReadImageFile(const std::string& path) {
    TestingImage result;
    QImageReader reader(QString::fromLocal8Bit(path.c_str()));
    reader.setDecideFormatFromContent(true);
    // Asked before read(), so the format can be known even when decoding fails and the width stays
    // 0.
    result.format = reader.format().toLower().toStdString();
    QImage image = reader.read();
    if (image.isNull())
        return result;
    result.width = image.width();
    result.height = image.height();
    result.depth = image.depth();
    // Converted only after the depth is taken, since the converted image has 32 bits per pixel
    // whatever the file had.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            QRgb c = rgb.pixel(x, y);
            result.pixels.push_back(RGB(static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)),
                                        static_cast<BYTE>(qBlue(c))));
        }
    return result;
}
