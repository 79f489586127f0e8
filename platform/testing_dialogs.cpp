// The test driver's answers for message boxes, modal dialogs and file dialogs, and its view of
// the clipboard.
#include "platform/testing_dialogs.h"

#include "platform/dialogs.h"
#include "platform/gdi_p.h"
#include "platform/modal_hooks_p.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

namespace {

// Answers dialogs from queues that the test fills beforehand and records what was shown, all in
// the one DriverState that Driver() returns. TestingInstallDialogDriver sets three hooks; each
// records its request first, then takes the front entry of its queue, or declines when there is
// none. TestingResetDialogDriver reports entries left over and empties queues and records between
// tests. For real Qt modal windows, repeating timers wait for the window, act on it, and then
// watch that it closes. The clipboard functions work directly on Qt's clipboard and use none of
// this state.
struct QueuedScript {
    int templateNumber;
    TestingDialogScript script;
};

// A reset clears the queues and records but leaves installed and lastRealModalTitle as they are.
struct DriverState {
    bool installed = false;
    std::deque<TestingMessageBoxAnswer> messageBoxAnswers;
    std::optional<int> everyMessageBoxAnswer; // where none is queued
    std::vector<TestingMessageBox> messageBoxes;
    std::deque<QueuedScript> scripts;
    std::vector<int> dialogsOpened;
    std::deque<FileDialogAnswer> fileAnswers;
    std::vector<TestingFileDialog> fileDialogs;
    std::string lastRealModalTitle;
};

DriverState& Driver() {
    // Built on first use and shared by the hooks and the test functions for the rest of the
    // process.
    static DriverState state;
    return state;
}

std::optional<int> AnswerMessageBox(const MessageBoxRequest& request) {
    DriverState& d = Driver();
    // Recorded before an answer is sought, so a box that nobody answers still appears in the list.
    d.messageBoxes.push_back({request.owner, request.caption, request.text, request.type});
    if (d.messageBoxAnswers.empty())
        return d.everyMessageBoxAnswer;
    // Taken off the queue before it is called, so that a box opened while the answer runs gets the
    // next answer and not this one again.
    TestingMessageBoxAnswer answer = std::move(d.messageBoxAnswers.front());
    d.messageBoxAnswers.pop_front();
    return answer(d.messageBoxes.back());
}

bool TakeOverDialog(HWND dialog, int templateNumber) {
    DriverState& d = Driver();
    // Noted for each dialog offered to the hook, scripted or not.
    d.dialogsOpened.push_back(templateNumber);
    if (d.scripts.empty())
        return false;
    QueuedScript queued = std::move(d.scripts.front());
    d.scripts.pop_front();
    // The script is used up even when it does not fit. If 120 was expected and 130 opens, the test
    // fails, 130 ends with IDCANCEL and the script never runs; 0 fits any dialog.
    if (queued.templateNumber != 0 && queued.templateNumber != templateNumber) {
        ADD_FAILURE() << "dialog " << templateNumber << " opened where the test expected dialog "
                      << queued.templateNumber;
        EndDialog(dialog, IDCANCEL);
        return true;
    }
    // The script runs inside the dialog's own loop, as a person's actions would.
    QTimer::singleShot(0, [dialog, templateNumber, script = std::move(queued.script)] {
        // The timer fires later, from the event loop, and the dialog may have been destroyed by
        // then.
        if (!IsWindow(dialog))
            return;
        script(dialog);
        // A dialog that has ended is either gone or hidden. One still showing would keep its loop
        // waiting for input, so it is cancelled after the failure is recorded.
        if (IsWindow(dialog) && IsWindowVisible(dialog)) {
            ADD_FAILURE() << "the script left dialog " << templateNumber << " open";
            EndDialog(dialog, IDCANCEL);
        }
    });
    return true;
}

std::optional<FileDialogAnswer> AnswerFileDialog(const FileDialogRequest& request) {
    DriverState& d = Driver();
    d.fileDialogs.push_back({request.save, request.title, request.filters, request.filterIndex,
                             request.initialDirectory, request.initialName,
                             request.defaultExtension, request.flags});
    // An empty optional means that no answer was queued. A queued cancel is different: it is an
    // answer whose name is empty.
    if (d.fileAnswers.empty())
        return std::nullopt;
    FileDialogAnswer answer = d.fileAnswers.front();
    d.fileAnswers.pop_front();
    return answer;
}

} // namespace

void TestingInstallDialogDriver() {
    DriverState& d = Driver();
    // The hooks are set once per process, which lets the other functions call this freely.
    if (d.installed)
        return;
    d.installed = true;
    SetMessageBoxHook(AnswerMessageBox);
    SetModalDialogHook(TakeOverDialog);
    SetFileDialogHook(AnswerFileDialog);
    SetDrawnTextRecording(true);
    SetUnansweredModalHandler(
        [](const std::string& what) { ADD_FAILURE() << "nobody answered " << what; });
}

void TestingResetDialogDriver() {
    // Installs the hooks as well, so a fixture that only resets is also guarded against unexpected
    // boxes.
    TestingInstallDialogDriver();
    DriverState& d = Driver();
    // The leftovers must be counted before the queues are cleared. ADD_FAILURE does not end the
    // function, so the clearing below takes place in any case and the next test starts empty.
    if (!d.messageBoxAnswers.empty())
        ADD_FAILURE() << d.messageBoxAnswers.size() << " message-box answer(s) left unused";
    if (!d.scripts.empty())
        ADD_FAILURE() << d.scripts.size() << " dialog script(s) left unused";
    if (!d.fileAnswers.empty())
        ADD_FAILURE() << d.fileAnswers.size() << " file-dialog answer(s) left unused";
    d.messageBoxAnswers.clear();
    // The standing answer is dropped without a check, since it may rightly go unused.
    d.everyMessageBoxAnswer.reset();
    d.messageBoxes.clear();
    d.scripts.clear();
    d.dialogsOpened.clear();
    d.fileAnswers.clear();
    d.fileDialogs.clear();
}

void TestingAnswerMessageBoxes(std::initializer_list<int> answers) {
    TestingInstallDialogDriver();
    // Fixed results are wrapped as functions so that they share one queue, and one order, with the
    // computed answers.
    for (int answer : answers)
        Driver().messageBoxAnswers.push_back([answer](const TestingMessageBox&) { return answer; });
}

void TestingAnswerEveryMessageBox(int answer) {
    TestingInstallDialogDriver();
    // Replaces an earlier standing answer. Queued answers still go first.
    Driver().everyMessageBoxAnswer = answer;
}

void TestingAnswerNextMessageBoxWith(TestingMessageBoxAnswer answer) {
    TestingInstallDialogDriver();
    Driver().messageBoxAnswers.push_back(std::move(answer));
}

const std::vector<TestingMessageBox>& TestingMessageBoxesShown() {
    TestingInstallDialogDriver();
    // This is the live list: later boxes are added to it and a reset empties it, so copy it to
    // compare before and after.
    return Driver().messageBoxes;
}

void TestingScriptNextDialog(int templateNumber, TestingDialogScript script) {
    TestingInstallDialogDriver();
    Driver().scripts.push_back({templateNumber, std::move(script)});
}

const std::vector<int>& TestingDialogsOpened() {
    TestingInstallDialogDriver();
    return Driver().dialogsOpened;
}

void TestingAnswerFileDialog(const std::string& typedName, int filterIndex) {
    TestingInstallDialogDriver();
    Driver().fileAnswers.push_back({typedName, filterIndex});
}

void TestingCancelFileDialog() {
    TestingInstallDialogDriver();
    Driver().fileAnswers.push_back({std::nullopt, 0});
}

const std::vector<TestingFileDialog>& TestingFileDialogsShown() {
    TestingInstallDialogDriver();
    return Driver().fileDialogs;
}

std::string TestingClipboardMimeData(const char* mimeType) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return std::string();
    if (std::string(mimeType) == "text/plain")
        return mime->hasText() ? mime->text().toStdString() : std::string();
    QByteArray bytes = mime->data(mimeType);
    // Built with the length given, so bytes after a zero byte are kept.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool TestingClipboardHasImage() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasImage();
}

void TestingSetClipboardFromOtherProgram(const char* mimeType, const std::string& bytes) {
    auto* mime = new QMimeData;
    if (std::string(mimeType) == "text/plain")
        mime->setText(QString::fromStdString(bytes));
    else
        mime->setData(mimeType, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

COLORREF TestingClipboardImagePixel(int x, int y) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // The failure value cannot be mistaken for a color, because RGB() leaves the top byte zero:
    // white is 0x00FFFFFF.
    if (!mime || !mime->hasImage())
        return 0xFFFFFFFF;
    QImage image = qvariant_cast<QImage>(mime->imageData());
    if (!image.valid(x, y))
        return 0xFFFFFFFF;
    QRgb c = image.pixel(x, y);
    // The channels are taken out one by one because QRgb holds red in the high color byte and
    // COLORREF in the lowest: opaque red goes from 0xFFFF0000 to 0x000000FF.
    return RGB(static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)),
               static_cast<BYTE>(qBlue(c)));
}

void TestingRepublishClipboardAsOtherProgram() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // A new object is filled because setMimeData replaces the old one, whose data must be read
    // before that. An empty clipboard gives an empty object.
    auto* copy = new QMimeData;
    if (mime) {
        if (mime->hasImage())
            copy->setImageData(mime->imageData());
        // The image has been copied above, so its Qt format is skipped here, and any format marked
        // "clipboard-serial" is left behind.
        for (const QString& format : mime->formats())
            if (!format.contains("clipboard-serial") && format != "application/x-qt-image")
                copy->setData(format, mime->data(format));
    }
    QGuiApplication::clipboard()->setMimeData(copy);
}

namespace {

// A real modal window that the pressed key should have closed but that is still up (or has
// opened a box of its own, such as a file dialog's warning) after five seconds fails the test
// and is closed, rather than waiting for a person.
// True when w is the window or one of the windows it opened (QWidget::isAncestorOf stops at
// windows).
bool IsOrOwns(const QWidget* window, const QWidget* w) {
    // Starts at w itself and follows the parents across window borders: a warning box whose parent
    // is the file dialog counts as the dialog's own. A null w gives false.
    for (; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

void WatchRealModalClosing(QWidget* modal) {
    auto* watch = new QTimer;
    auto ticks = std::make_shared<int>(0);
    // Turns null when the window is deleted, so later ticks do not touch a dead object.
    QPointer<QWidget> guarded(modal);
    QObject::connect(watch, &QTimer::timeout, [watch, ticks, guarded] {
        QWidget* now = QApplication::activeModalWidget();
        const bool open = guarded && IsOrOwns(guarded, now);
        // At 10 ms a tick, 500 ticks are the five seconds; the next one fails the test.
        if (open && ++*ticks <= 500)
            return;
        // Stopped before the windows are closed, as closing can run events and let the timer fire
        // again. deleteLater is needed because the timer is still in its own signal.
        watch->stop();
        watch->deleteLater();
        if (!open)
            return;
        ADD_FAILURE() << "the real modal window stayed open after the key";
        while (QWidget* w = QApplication::activeModalWidget()) {
            // Closes from the innermost window outwards, a warning before its file dialog, and
            // stops at a modal window that does not belong to the watched one.
            if (!guarded || !IsOrOwns(guarded, w))
                break;
            if (auto* d = dynamic_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
    });
    watch->start(10);
}

} // namespace

void TestingPressKeyInRealModal(int virtualKey, const std::string& fileName) {
    TestingInstallDialogDriver();
    // Allowed only until a window is found or the wait runs out; both paths below switch it off
    // again.
    SetRealModalWindowsAllowed(true);
    // Letters must be capitals, because the key is counted from 'A': 'C' is 2 further on and gives
    // Key_C.
    Qt::Key key = virtualKey == 0x0D   ? Qt::Key_Return
                  : virtualKey == 0x1B ? Qt::Key_Escape
                                       : static_cast<Qt::Key>(Qt::Key_A + (virtualKey - 'A'));
    // The function returns at once, and the timer fires inside the modal window's own loop. So it
    // must be called before the code that opens the window.
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, key, fileName] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (++*waited > 500) {
                ADD_FAILURE() << "no real modal window came up";
                SetRealModalWindowsAllowed(false);
                timer->deleteLater();
                timer->stop();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        SetRealModalWindowsAllowed(false);
        // Read before the key is sent, since the key may destroy the window.
        Driver().lastRealModalTitle = modal->windowTitle().toStdString();
        modal->activateWindow();
        // The watch starts before the key because the key may open a further box, and keyClick
        // then does not return until that box is closed.
        WatchRealModalClosing(modal);
        if (!fileName.empty()) {
            // This is the object name of the name field in Qt's own file dialog. Without such a
            // field the failure is recorded, but the key is still pressed below so that the window
            // can close.
            if (auto* edit = modal->findChild<QLineEdit*>("fileNameEdit")) {
                edit->setFocus();
                edit->setText(QString::fromStdString(fileName));
                QTest::keyClick(edit, key);
                return;
            }
            ADD_FAILURE() << "the modal window has no file name field";
        }
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, key);
    });
    timer->start(10);
}

std::string TestingLastRealModalTitle() {
    // Holds the title from TestingWhenRealModalActive as well, and outlives a reset.
    return Driver().lastRealModalTitle;
}

void TestingWhenRealModalActive(std::function<void()> action) {
    TestingInstallDialogDriver();
    SetRealModalWindowsAllowed(true);
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action = std::move(action)] {
        // Qt's own boxes are dialogs; the program's modal dialogs are not.
        QWidget* modal = QApplication::activeModalWidget();
        // With no modal window the cast gives null and the wait goes on. A window that is up but
        // not active also waits, as real keys would go elsewhere.
        if (!dynamic_cast<QDialog*>(modal) || !modal->isActiveWindow()) {
            if (++*waited > 1000) {
                ADD_FAILURE() << "no real modal window came up and became active";
                SetRealModalWindowsAllowed(false);
                timer->stop();
                timer->deleteLater();
                // A dialog that came up but never became active is rejected, so that its loop ends
                // and the test can finish.
                if (auto* d = dynamic_cast<QDialog*>(modal))
                    d->reject();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        SetRealModalWindowsAllowed(false);
        Driver().lastRealModalTitle = modal->windowTitle().toStdString();
        WatchRealModalClosing(modal);
        // Runs last, with the timer stopped and the watch started, because the action may itself
        // run events or close the window.
        action();
    });
    timer->start(10);
}
