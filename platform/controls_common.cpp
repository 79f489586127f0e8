// What the standard controls share: registration, notifications, text and font handling, the
// item lists of list and combo boxes, and directory listings.
#include "platform/controls_p.h"

#include "platform/codec_p.h"
#include "platform/kernel.h"
#include "platform/window_bridge_p.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// The id, style, text and notification helpers look up the window record afresh at each call, so a
// handle without one gives zero or does nothing. Focus starts on the Qt side: an event filter on
// the widget reports it to the layer, and a control procedure answers the resulting message
// through FocusNotification, which passes its code on to NotifyParent. Sorting and searching of
// list items rest on one case-folding comparison, so both agree on which texts are equal. The font
// map and the registration flag are static and shared by all controls.
std::map<HWND, HFONT>& ControlFonts() {
    static std::map<HWND, HFONT> fonts;
    return fonts;
}

char Lower(char c) {
    // Windows-1252 letters: ASCII, and the Latin-1 range whose capitals sit 0x20 below.
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u + 32);
    // 0xC4 becomes 0xE4, for example. 0xD7 is the multiplication sign in the middle of the
    // capitals and has no lower case, so it must pass unchanged.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return static_cast<char>(u + 32);
    return c;
}

} // namespace

void EnsureStandardControlClasses() {
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so a call that comes in while they run returns at once instead
    // of registering again.
    done = true;
    RegisterButtonClass();
    RegisterEditClass();
    RegisterStaticClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
}

int ControlId(HWND control) {
    WindowData* data = FindWindowData(control);
    // A child window has no menu, so that field carries its id. The result 0 stands both for an
    // unknown handle and for a control whose id is 0.
    return data ? static_cast<int>(reinterpret_cast<std::intptr_t>(data->menu)) : 0;
}

DWORD ControlStyle(HWND control) {
    WindowData* data = FindWindowData(control);
    return data ? data->style : 0;
}

void NotifyParent(HWND control, WORD code) {
    WindowData* data = FindWindowData(control);
    if (!data || data->destroying || !data->parent)
        return;
    WindowData* parent = FindWindowData(data->parent);
    if (!parent || parent->destroying || DialogHasEnded(data->parent))
        return;
    // The parent's procedure runs before this returns and may destroy either window, so neither
    // record pointer may be used afterwards. The id is cut to 16 bits because it shares wParam
    // with the code.
    SendMessageA(data->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ControlId(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT CopyTextOut(const std::string& text, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    // The size includes the NUL: "Hello" with size 4 gives "Hel" and returns 3, and size 1 stores
    // just the NUL. The test above keeps size - 1 from wrapping round at 0.
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

std::string TextIn(LPARAM text) {
    const char* p = reinterpret_cast<const char*>(text);
    return p ? std::string(p) : std::string();
}

void StoreWindowText(HWND control, const std::string& text) {
    if (WindowData* data = FindWindowData(control))
        data->text = text;
}

void SetControlFont(HWND control, QWidget* widget, HFONT font, bool redraw) {
    // Recorded even without a widget, so that GetControlFont gives back the handle that was set. A
    // null handle is stored too and puts the widget back to the default QFont.
    ControlFonts()[control] = font;
    if (widget) {
        widget->setFont(font ? QtFontOfHandle(font) : QFont());
        if (redraw)
            widget->update();
    }
}

HFONT GetControlFont(HWND control) {
    auto it = ControlFonts().find(control);
    return it == ControlFonts().end() ? nullptr : it->second;
}

int CompareNoCase(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes; where char is signed, accented letters would otherwise sort
        // before the ASCII ones.
        auto x = static_cast<unsigned char>(Lower(a[i]));
        auto y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When the common part is equal the shorter text comes first, so "ab" sorts before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    // The length test keeps a short text from matching a longer prefix. An empty prefix matches
    // every text.
    return text.size() >= prefix.size() &&
           CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

QString StripMnemonic(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the marker and lets the next character through unexamined, which is how "&&"
        // leaves one "&": "A&&B" gives "A&B" and "&Name" gives "Name". A lone "&" at the end is
        // dropped.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    return out;
}

void LinkLabelBuddies(HWND parent) {
    std::vector<HWND> children;
    for (HWND w : AllWindows()) {
        WindowData* data = FindWindowData(w);
        if (data && data->parent == parent)
            children.push_back(w);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* label = ControlWidget<QLabel>(children[i]);
        if (!label || label->property("keldorNoPrefix").toBool())
            continue;
        QString raw = label->property("keldorRawText").toString();
        if (!raw.contains('&'))
            continue;
        // The search looks at later siblings alone, so the order in which AllWindows lists them
        // decides the pairing. If none can take the focus, the label keeps its present text.
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            WindowData* next = FindWindowData(children[j]);
            if (next && next->widget && next->widget->focusPolicy() != Qt::NoFocus) {
                // The raw text goes back in because QLabel turns "&" into an underlined shortcut
                // once it has a buddy.
                label->setText(raw);
                label->setBuddy(next->widget);
                break;
            }
        }
    }
}

int SortedInsertIndex(const std::vector<ListItem>& items, const std::string& text) {
    // The items must already be in CompareNoCase order. An equal text goes after those present:
    // "apple" put into "Apple", "Pear" gets index 1.
    auto it = std::upper_bound(
        items.begin(), items.end(), text,
        [](const std::string& t, const ListItem& item) { return CompareNoCase(t, item.text) < 0; });
    return static_cast<int>(it - items.begin());
}

int FindListItem(const std::vector<ListItem>& items, int start, const std::string& text,
                 bool exact) {
    const int count = static_cast<int>(items.size());
    if (count == 0)
        return -1;
    // With 5 items, start 2 tries 3, 4, 0, 1, 2, so the start item itself comes last. Start -1, or
    // one out of range, begins at item 0.
    int first = (start < -1 || start >= count) ? 0 : start + 1;
    for (int k = 0; k < count; ++k) {
        int i = (first + k) % count;
        if (exact ? CompareNoCase(items[i].text, text) == 0 : StartsWithNoCase(items[i].text, text))
            return i;
    }
    return -1;
}

std::vector<std::string> DirectoryListing(const std::string& spec, UINT fileType) {
    std::vector<std::string> out;
    // "*.*" means every name, those without a dot included.
    std::string pattern = spec;
    // Cuts the last two characters and leaves "*", so "C:\data\*.*" becomes "C:\data\*".
    if (pattern.size() >= 3 && pattern.compare(pattern.size() - 3, 3, "*.*") == 0)
        pattern.erase(pattern.size() - 2);
    std::string directory = pattern;
    std::size_t slash = directory.find_last_of("\\/");
    // Keeps the trailing slash, so names can be appended directly. It stays empty for a pattern
    // without a directory.
    directory = slash == std::string::npos ? std::string() : directory.substr(0, slash + 1);
    const bool onlyDirectories = (fileType & DDL_EXCLUSIVE) && (fileType & DDL_DIRECTORY);
    for (const DirEntry& entry : ListDirectory(pattern.c_str())) {
        if (entry.name[0] == '.' && !(fileType & DDL_HIDDEN))
            continue;
        if (entry.isDirectory) {
            if (fileType & DDL_DIRECTORY)
                out.push_back("[" + entry.name + "]");
            continue;
        }
        if (onlyDirectories)
            continue;
        // The entry's name has no path, so the directory part is put back before the attributes
        // are read. If they can't be read, the file counts as writable.
        DWORD attributes = GetFileAttributesA((directory + entry.name).c_str());
        bool readOnly =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
        if (readOnly && !(fileType & DDL_READONLY))
            continue;
        // With DDL_EXCLUSIVE and DDL_READONLY together, writable files drop out and the read-only
        // ones remain.
        if ((fileType & DDL_EXCLUSIVE) && !readOnly && (fileType & DDL_READONLY))
            continue;
        out.push_back(entry.name);
    }
    // Directories are listed even when the pattern does not match them ("*.sim" still shows
    // the subdirectories), as the platform's listing does.
    if (fileType & DDL_DIRECTORY) {
        std::string all = directory + "*";
        for (const DirEntry& entry : ListDirectory(all.c_str())) {
            std::string item = "[" + entry.name + "]";
            // The first pass may have added this directory already if its name matched the
            // pattern, hence the search for a duplicate.
            if (entry.isDirectory && (entry.name[0] != '.' || (fileType & DDL_HIDDEN)) &&
                std::find(out.begin(), out.end(), item) == out.end())
                out.push_back(item);
        }
        // The root has no parent to offer. The resolved path is tested as well, since a different
        // spelling can also lead to the root.
        if (directory != "/" && ResolvePath(directory.c_str()) != "/")
            out.push_back("[..]");
    }
    return out;
}

namespace {

class FocusTracker : public QObject {
public:
    FocusTracker(HWND control, QObject* parent) : QObject(parent), control_(control) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            OnWidgetFocusIn(control_);
        } else if (e->type() == QEvent::FocusOut) {
            // Other losses of focus are ignored here; this one means that the whole window became
            // inactive.
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason)
                OnWindowDeactivated(control_);
        }
        // The filter just watches: returning true would keep the event from the widget.
        return false;
    }

private:
    HWND control_;
};

} // namespace

void TrackControlFocus(HWND control, QWidget* widget) {
    // The widget is the tracker's QObject parent and deletes it, so nothing else has to keep the
    // pointer.
    auto* tracker = new FocusTracker(control, widget);
    widget->installEventFilter(tracker);
    // With a focus proxy the events arrive at the proxy, yet they are reported under the same
    // control handle. The proxy must be set before this call.
    if (QWidget* proxy = widget->focusProxy())
        proxy->installEventFilter(tracker);
}

LRESULT FocusNotification(HWND control, UINT message, WPARAM wParam, LPARAM lParam, WORD setCode,
                          WORD killCode) {
    if (message == WM_SETFOCUS && setCode)
        NotifyParent(control, setCode);
    if (message == WM_KILLFOCUS && killCode)
        NotifyParent(control, killCode);
    return DefWindowProcA(control, message, wParam, lParam);
}
