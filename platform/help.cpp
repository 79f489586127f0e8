// The help window: a QTextBrowser with Contents, Back and Close buttons, showing the HTML page
// that stands for a help file.
#include "platform/help.h"

#include "platform/help_p.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "platform/window_bridge_p.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Turns a help file name into a local HTML page and displays it in a single reused window.
// WinHelpA finds the page through PageFor, creates the window if none exists, then passes the page
// to Show, which stores it and loads it. Closing the window deletes it, and the shared QPointer
// behind Window() then goes null, so the next request builds a new one. The functions at the end
// read the same pointer to report what is on display.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
        setAttribute(Qt::WA_DeleteOnClose);
        resize(640, 560);
        auto* layout = new QVBoxLayout(this);
        auto* buttons = new QHBoxLayout;
        auto* contents = new QPushButton("&Contents", this);
        auto* back = new QPushButton("&Back", this);
        auto* close = new QPushButton("C&lose", this);
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addStretch();
        buttons->addWidget(close);
        layout->addLayout(buttons);
        browser_ = new QTextBrowser(this);
        browser_->setOpenExternalLinks(false);
        layout->addWidget(browser_);
        QObject::connect(contents, &QPushButton::clicked, this, [this] { ShowContents(); });
        QObject::connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        QObject::connect(close, &QPushButton::clicked, this, &QWidget::close);
        // Following a link or going back also changes the source, so the caption is refreshed here
        // rather than in Show.
        QObject::connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
            QString title = browser_->documentTitle();
            setWindowTitle(title.isEmpty() ? QString("Keldor Help") : "Keldor Help - " + title);
        });
    }
    void Show(const QString& page) {
        page_ = page;
        ShowContents();
    }
    QString Page() const { return page_; }
    QString Text() const { return browser_->toPlainText(); }

private:
    // Reloads the stored page whatever links were followed since, and puts the cursor on its first
    // character so the view starts at the top.
    void ShowContents() {
        browser_->setSource(QUrl::fromLocalFile(page_));
        browser_->moveCursor(QTextCursor::Start);
    }
    QTextBrowser* browser_;
    QString page_;
};

// The QPointer clears itself when the widget is destroyed, by its own close or along with its
// owner, so callers test it before use.
QPointer<HelpWindow>& Window() {
    static QPointer<HelpWindow> window;
    return window;
}

// The HTML page that stands for a help file, or empty when there is none.
std::string PageFor(const std::string& helpFile) {
    // For "\ZEPO\kdhelp.hlp" the last slash is at 5 and the stem is "kdhelp", giving
    // "\ZEPO\help\kdhelp.html" first and "\ZEPO\kdhelp.html" second. A name without a dot is its
    // own stem.
    std::size_t slash = helpFile.find_last_of("\\/");
    std::string directory = slash == std::string::npos ? std::string() : helpFile.substr(0, slash);
    char separator = slash == std::string::npos ? '\\' : helpFile[slash];
    std::string name = slash == std::string::npos ? helpFile : helpFile.substr(slash + 1);
    std::string stem = name.substr(0, name.find_last_of('.'));
    std::string prefix = directory.empty() ? std::string() : directory + separator;
    for (const std::string& candidate :
         {prefix + "help" + separator + stem + ".html", prefix + stem + ".html"}) {
        std::string path = ResolvePath(candidate.c_str());
        // With an error code, a path that cannot be examined counts as no match instead of
        // throwing, and the next candidate is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return std::string();
}

} // namespace

BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, UINT_PTR) {
    // Handled before the file name is checked, so quitting works with a null name, and succeeds
    // when no window is open.
    if (command == HELP_QUIT) {
        if (Window())
            Window()->close();
        return TRUE;
    }
    if (!helpFile || !*helpFile)
        return FALSE;
    std::string page = PageFor(helpFile);
    if (page.empty()) {
        std::string shown = ResolvePath(helpFile);
        MessageBoxA(owner, ("Cannot find the help file " + shown + ".").c_str(), "Help",
                    MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The owner matters only when the window is created; a later call with another owner reuses
    // the existing window and its parent.
    if (!Window())
        Window() = new HelpWindow(WidgetForOwner(owner));
    Window()->Show(QFile::decodeName(page.c_str()));
    Window()->show();
    Window()->raise();
    Window()->activateWindow();
    return TRUE;
}

// Closing hides the window at once but deletes it later, hence the visibility test. The result is
// the page last given to Show, while the title and text follow links.
std::string HelpWindowPage() {
    if (!Window() || !Window()->isVisible())
        return std::string();
    return QFile::encodeName(Window()->Page()).toStdString();
}

std::string HelpWindowTitle() {
    return Window() && Window()->isVisible() ? Window()->windowTitle().toStdString()
                                             : std::string();
}

std::string HelpWindowText() {
    return Window() && Window()->isVisible() ? Window()->Text().toStdString() : std::string();
}
