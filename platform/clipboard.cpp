// The clipboard over QClipboard. The program's calls collect the formats set between
// OpenClipboard and CloseClipboard; CloseClipboard publishes them as one QMimeData.
#include "platform/clipboard.h"

#include "platform/clipboard_p.h"
#include "platform/codec_p.h"
#include "platform/gdi_p.h"
#include "platform/kernel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>
#include <unistd.h>

namespace {

// Implements the Windows clipboard calls over Qt's clipboard. Blocks passed to SetClipboardData
// wait in the shared state until CloseClipboard converts them and publishes them together. Reads
// return this program's own blocks while its data is still on the desktop, and otherwise blocks
// converted from the desktop's data. OpenClipboard must come before emptying, setting or getting;
// registering a format and asking whether one is available also work while it is closed. A serial
// stored with the published data shows whether the desktop still holds it.
constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr const char* kRichTextName = "rich text format";

struct ClipboardState {
    bool open = false;
    // While this stays false, CloseClipboard leaves the desktop's clipboard untouched.
    bool changed = false;
    // Hides all earlier data from reads in this session, and makes CloseClipboard replace the
    // published formats instead of adding to them.
    bool emptied = false;
    std::map<UINT, HGLOBAL> pending;   // set since the clipboard was opened; owned
    std::map<UINT, HGLOBAL> published; // what we last published; owned
    QByteArray publishedSerial;        // marks the data we published last
    // Raised at every publication, so two publications of one process never carry the same serial.
    int serialCounter = 0;
    // Freed at the next OpenClipboard, so a handle from GetClipboardData stays valid after
    // CloseClipboard until then.
    std::vector<HGLOBAL> readCopies; // blocks made for GetClipboardData from foreign data
    // A name's index plus 0xC000 is its format number, so names may be appended but never removed
    // or reordered.
    std::vector<std::string> registeredNames;
    // May be empty; metafiles then cannot be published.
    std::function<QImage(HANDLE)> metafileConverter;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

// The casts matter because std::tolower is undefined for negative char values.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The pointer leads into a vector, so it must not be kept across a registration, which may move
// the names.
const std::string* RegisteredName(UINT format) {
    auto& names = State().registeredNames;
    // The lower bound is tested first, as the unsigned subtraction would wrap for smaller formats.
    if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= names.size())
        return nullptr;
    return &names[format - kFirstRegisteredFormat];
}

void FreeBlocks(std::map<UINT, HGLOBAL>& blocks) {
    for (auto& [format, block] : blocks)
        GlobalFree(block);
    blocks.clear();
}

// The bytes of a block, up to its first NUL when asked.
std::string BlockBytes(HGLOBAL block, bool toFirstNul) {
    const std::size_t size = GlobalSize(block);
    const char* data = static_cast<const char*>(GlobalLock(block));
    if (!data)
        return std::string();
    std::size_t length = size;
    // A block without a NUL is taken whole, because std::find then returns its end.
    if (toFirstNul)
        length = static_cast<std::size_t>(std::find(data, data + size, '\0') - data);
    std::string bytes(data, length);
    GlobalUnlock(block);
    return bytes;
}

// GHND zeroes the block, so the extra byte is already the terminator: "abc" with addNul takes four
// bytes. The caller owns the result.
HGLOBAL BlockOf(const std::string& bytes, bool addNul) {
    HGLOBAL block = GlobalAlloc(GHND, bytes.size() + (addNul ? 1 : 0));
    if (!block)
        return nullptr;
    if (char* data = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(data, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// The search resumes behind the inserted text. Otherwise replacing "\n" with "\r\n" would find its
// own "\n" again and never end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Program text (Windows-1252, "\r\n") to the desktop's text and back.
QString DesktopText(const std::string& programText) {
    return DecodeAnsi(ReplaceAll(programText, "\r\n", "\n").c_str());
}
// Line ends are first reduced to "\n", so that an existing "\r\n" does not become "\r\r\n":
// "a\r\nb\nc" comes out as "a\r\nb\r\nc".
std::string ProgramText(const QString& desktopText) {
    std::string text = ReplaceAll(EncodeAnsi(desktopText), "\r\n", "\n");
    return ReplaceAll(text, "\n", "\r\n");
}

// CF_BITMAP is absent because SetClipboardData turns it into CF_DIB before this check.
bool IsKnownFormat(UINT format) {
    return format == CF_TEXT || format == CF_DIB || format == CF_ENHMETAFILE ||
           RegisteredName(format);
}

// Adds one program block to the data being published; false when it cannot be converted.
bool AddToMime(QMimeData& mime, UINT format, HGLOBAL block) {
    if (format == CF_TEXT) {
        mime.setText(DesktopText(BlockBytes(block, true)));
        return true;
    }
    if (format == CF_DIB) {
        std::string dib = BlockBytes(block, false);
        QImage image = ImageFromPackedDib(reinterpret_cast<const BYTE*>(dib.data()), dib.size());
        if (image.isNull())
            return false;
        mime.setImageData(image);
        return true;
    }
    // A metafile leaves the program as a picture. It shares the single image entry of the
    // QMimeData with CF_DIB, so when both are set the one added later is what other programs see.
    if (format == CF_ENHMETAFILE) {
        if (!State().metafileConverter)
            return false;
        QImage image = State().metafileConverter(block);
        if (image.isNull())
            return false;
        mime.setImageData(image);
        return true;
    }
    std::string type = ClipboardMimeType(format);
    if (type.empty())
        return false;
    // Rich text ends at its NUL; other registered formats may contain zero bytes and are passed on
    // whole.
    bool rtf = type == "text/rtf";
    std::string bytes = BlockBytes(block, rtf);
    mime.setData(QString::fromStdString(type), QByteArray(bytes.data(), qsizetype(bytes.size())));
    return true;
}

// A new block with the desktop's data in a format, or null when it has none.
HGLOBAL BlockFromMime(const QMimeData& mime, UINT format) {
    if (format == CF_TEXT)
        return mime.hasText() ? BlockOf(ProgramText(mime.text()), true) : nullptr;
    if (format == CF_DIB) {
        if (!mime.hasImage())
            return nullptr;
        return BlockOf(PackedDibFromImage(qvariant_cast<QImage>(mime.imageData())), false);
    }
    std::string type = ClipboardMimeType(format);
    // A metafile shares its MIME type with images, but no metafile can be made from an image, so
    // it is refused here.
    if (type.empty() || format == CF_ENHMETAFILE || !mime.hasFormat(QString::fromStdString(type)))
        return nullptr;
    QByteArray bytes = mime.data(QString::fromStdString(type));
    return BlockOf(std::string(bytes.constData(), static_cast<size_t>(bytes.size())),
                   type == "text/rtf");
}

// Has to apply the same conditions as BlockFromMime, or a format would be reported as available
// that GetClipboardData then refuses.
bool MimeHasFormat(const QMimeData& mime, UINT format) {
    if (format == CF_TEXT)
        return mime.hasText();
    if (format == CF_DIB)
        return mime.hasImage();
    std::string type = ClipboardMimeType(format);
    return !type.empty() && format != CF_ENHMETAFILE &&
           mime.hasFormat(QString::fromStdString(type));
}

const QMimeData* DesktopMime() {
    return QGuiApplication::clipboard()->mimeData();
}

constexpr const char* kSerialType = "application/x-keldor-clipboard-serial";

// An empty serial means nothing has been published yet. Data from another program lacks the serial
// type, and another running copy of this one has a different process id in it.
bool WePublishedCurrent() {
    const QMimeData* mime = DesktopMime();
    return !State().publishedSerial.isEmpty() && mime && mime->hasFormat(kSerialType) &&
           mime->data(kSerialType) == State().publishedSerial;
}

} // namespace

std::string ClipboardMimeType(UINT format) {
    if (format == CF_TEXT)
        return "text/plain";
    if (format == CF_DIB || format == CF_ENHMETAFILE)
        return "application/x-qt-image";
    const std::string* name = RegisteredName(format);
    if (!name)
        return std::string();
    if (EqualNoCase(*name, kRichTextName))
        return "text/rtf";
    // Characters other than letters, digits, dots and hyphens become underscores: a name "My
    // Format/1" ends the type as "My_Format_1".
    std::string type = "application/x-keldor-";
    for (char c : *name)
        type += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
    return type;
}

void SetEnhMetafileImageConverter(std::function<QImage(HANDLE)> converter) {
    State().metafileConverter = std::move(converter);
}

// The window is ignored. A second open fails until CloseClipboard, even from the same caller.
BOOL OpenClipboard(HWND) {
    ClipboardState& s = State();
    if (s.open)
        return FALSE;
    for (HGLOBAL block : s.readCopies)
        GlobalFree(block);
    s.readCopies.clear();
    s.open = true;
    s.changed = false;
    s.emptied = false;
    return TRUE;
}

// Drops what was set in this session; the desktop and the published blocks stay as they are until
// CloseClipboard.
BOOL EmptyClipboard() {
    ClipboardState& s = State();
    if (!s.open)
        return FALSE;
    FreeBlocks(s.pending);
    s.changed = true;
    s.emptied = true;
    return TRUE;
}

// On success the clipboard owns the handle and the caller must not free it; on a null return it
// still belongs to the caller.
HANDLE SetClipboardData(UINT format, HANDLE data) {
    ClipboardState& s = State();
    if (format == CF_BITMAP) {
        // A bitmap goes over as the image of a packed DIB; the clipboard takes the bitmap over.
        auto* bitmap = FindGdi<GdiBitmap>(data, GdiObject::Kind::Bitmap);
        if (!s.open || !bitmap || bitmap->image.isNull())
            return nullptr;
        HGLOBAL block = BlockOf(PackedDibFromImage(bitmap->image), false);
        // The nested call takes the DIB block over when it succeeds; when it fails the block is
        // still held here and must be freed.
        if (!block || !SetClipboardData(CF_DIB, block)) {
            if (block)
                GlobalFree(block);
            return nullptr;
        }
        DeleteObject(data);
        return data;
    }
    // Null data is refused too, so a format cannot be promised now and rendered later.
    if (!s.open || !data || !IsKnownFormat(format) || GlobalSize(data) == 0)
        return nullptr;
    // Setting the same handle again must not free it, since the next line stores it.
    if (auto it = s.pending.find(format); it != s.pending.end() && it->second != data)
        GlobalFree(it->second);
    s.pending[format] = data;
    s.changed = true;
    return data;
}

// Looks first at blocks set in this session, then at our published blocks, then at the desktop.
// The returned handle remains the clipboard's and must not be freed by the caller.
HANDLE GetClipboardData(UINT format) {
    ClipboardState& s = State();
    if (!s.open)
        return nullptr;
    if (auto it = s.pending.find(format); it != s.pending.end())
        return it->second;
    if (s.emptied)
        return nullptr;
    // Our own blocks are returned unconverted, so a metafile, which the desktop holds as an image,
    // can still be read back here.
    if (WePublishedCurrent()) {
        auto it = s.published.find(format);
        return it != s.published.end() ? it->second : nullptr;
    }
    const QMimeData* mime = DesktopMime();
    if (!mime)
        return nullptr;
    HGLOBAL block = BlockFromMime(*mime, format);
    if (block)
        s.readCopies.push_back(block);
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    ClipboardState& s = State();
    if (s.open && s.pending.count(format))
        return TRUE;
    // The open test is needed because emptied keeps its value after CloseClipboard.
    if (s.open && s.emptied)
        return FALSE;
    if (WePublishedCurrent())
        return s.published.count(format) ? TRUE : FALSE;
    const QMimeData* mime = DesktopMime();
    return mime && MimeHasFormat(*mime, format) ? TRUE : FALSE;
}

BOOL CloseClipboard() {
    ClipboardState& s = State();
    if (!s.open)
        return FALSE;
    s.open = false;
    if (!s.changed)
        return TRUE;
    auto* mime = new QMimeData;
    std::map<UINT, HGLOBAL> kept;
    // Must be asked before publishedSerial changes below, since it compares that serial with the
    // desktop's.
    if (!s.emptied && WePublishedCurrent()) {
        // Formats set without emptying join what we published before.
        kept = std::move(s.published);
        // If text and rich text were published and now text alone is set, the new text replaces
        // the old block and the rich text stays.
        for (auto& [format, block] : s.pending) {
            if (auto it = kept.find(format); it != kept.end())
                GlobalFree(it->second);
            kept[format] = block;
        }
    } else {
        FreeBlocks(s.published);
        kept = std::move(s.pending);
    }
    // The blocks now belong to kept, so the map is cleared without freeing them.
    s.pending.clear();
    // A block that cannot be converted is freed and dropped, so published lists exactly the
    // formats that went into the QMimeData.
    for (auto it = kept.begin(); it != kept.end();) {
        if (AddToMime(*mime, it->first, it->second)) {
            ++it;
        } else {
            GlobalFree(it->second);
            it = kept.erase(it);
        }
    }
    // Blocks and serial are stored before setMimeData, so code that reacts to the clipboard change
    // already finds them matching.
    s.published = std::move(kept);
    s.publishedSerial =
        QByteArray::number(::getpid()) + "-" + QByteArray::number(++s.serialCounter);
    mime->setData(kSerialType, s.publishedSerial);
    // QClipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    return TRUE;
}

UINT RegisterClipboardFormatA(LPCSTR name) {
    if (!name || !*name)
        return 0;
    auto& names = State().registeredNames;
    // Names that differ only in case get the same number. The first name registered gets 0xC000,
    // the next new one 0xC001.
    for (size_t i = 0; i < names.size(); ++i) {
        if (EqualNoCase(names[i], name))
            return kFirstRegisteredFormat + static_cast<UINT>(i);
    }
    names.emplace_back(name);
    return kFirstRegisteredFormat + static_cast<UINT>(names.size() - 1);
}
