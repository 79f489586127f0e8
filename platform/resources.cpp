// The resource registry and the Load calls over it; cursors through Qt's override cursor.
#include "platform/resources_p.h"

#include "platform/gdi_p.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace {

std::map<UINT, const char*>& Strings() {
    static std::map<UINT, const char*> strings;
    return strings;
}

struct ImageEntry {
    const void* data = nullptr;
    std::size_t size = 0;
    std::string path;
    std::function<RgbPixels()> draw;
    std::optional<QImage> image; // loaded on first use
};

std::map<std::string, ImageEntry>& Images() {
    static std::map<std::string, ImageEntry> images;
    return images;
}

// Numbers and names share one key space: "#<number>" or the upper-cased name.
std::string KeyOf(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        // '#' as a char: "#" + a string trips GCC 12's false -Wrestrict (GCC bug 105651).
        return '#' + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// Icon and cursor handles: system ones are their numbers; icons from resources get an id in a
// table of their own.
std::map<std::uintptr_t, std::string>& IconKeys() {
    static std::map<std::uintptr_t, std::string> keys;
    return keys;
}
// Not reset: the desktop layer's next handle number; a live icon may hold any number given so
// far, so the numbers never go back.
std::uintptr_t nextIconId = 0x300000;

bool IsSystemNumber(LPCSTR name, int low, int high) {
    if (!IS_INTRESOURCE(name))
        return false;
    auto n = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    return n >= low && n <= high;
}

Qt::CursorShape Shape(HCURSOR cursor) {
    switch (reinterpret_cast<std::uintptr_t>(cursor)) {
    case 32513:
        return Qt::IBeamCursor;
    case 32514:
        return Qt::WaitCursor;
    case 32515:
        return Qt::CrossCursor;
    case 32516:
        return Qt::UpArrowCursor;
    case 32642:
        return Qt::SizeFDiagCursor;
    case 32643:
        return Qt::SizeBDiagCursor;
    case 32644:
        return Qt::SizeHorCursor;
    case 32645:
        return Qt::SizeVerCursor;
    case 32646:
        return Qt::SizeAllCursor;
    case 32648:
        return Qt::ForbiddenCursor;
    case 32649:
        return Qt::PointingHandCursor;
    case 32650:
        return Qt::BusyCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Not reset: the cursor shown and whether it stands on the application's override-cursor stack;
// a reset would leave that stack out of step.
HCURSOR currentCursor = nullptr;
bool cursorOverridden = false;

} // namespace

Qt::CursorShape CursorShapeOf(HCURSOR cursor) {
    return Shape(cursor);
}

void RegisterStrings(std::span<const StringResource> strings) {
    for (const StringResource& s : strings)
        Strings()[s.id] = s.text;
}

void RegisterImageData(LPCSTR name, const void* data, std::size_t size) {
    ImageEntry& entry = Images()[KeyOf(name)];
    entry = ImageEntry{};
    entry.data = data;
    entry.size = size;
}

void RegisterImageFile(LPCSTR name, const std::string& path) {
    ImageEntry& entry = Images()[KeyOf(name)];
    entry = ImageEntry{};
    entry.path = path;
}

void RegisterImageMaker(LPCSTR name, std::function<RgbPixels()> draw) {
    ImageEntry& entry = Images()[KeyOf(name)];
    entry = ImageEntry{};
    entry.draw = std::move(draw);
}

namespace {

// Drawn pixels as the 32-bit opaque image that the BMP reader gives for a 24-bit file.
QImage ImageOfPixels(const RgbPixels& pixels) {
    const std::size_t size = static_cast<std::size_t>(std::max(pixels.width, 0)) *
                             static_cast<std::size_t>(std::max(pixels.height, 0)) * 3;
    if (size == 0 || (!pixels.data && pixels.bytes.size() != size))
        return QImage();
    QImage image = NewRgb32Image(pixels.width, pixels.height);
    if (image.isNull())
        return image;
    const std::uint8_t* in = pixels.data ? pixels.data : pixels.bytes.data();
    uchar* rows = image.bits();
    for (int y = 0; y < pixels.height; ++y) {
        auto* out =
            reinterpret_cast<QRgb*>(rows + static_cast<qsizetype>(y) * image.bytesPerLine());
        for (int x = 0; x < pixels.width; ++x, in += 3)
            out[x] = qRgb(in[0], in[1], in[2]);
    }
    return image;
}

} // namespace

const QImage* FindImageResource(LPCSTR name) {
    if (!name)
        return nullptr;
    auto it = Images().find(KeyOf(name));
    if (it == Images().end())
        return nullptr;
    ImageEntry& entry = it->second;
    if (!entry.image) {
        QImage image;
        if (entry.draw)
            image = ImageOfPixels(entry.draw());
        else if (entry.data)
            image.loadFromData(static_cast<const uchar*>(entry.data), static_cast<int>(entry.size));
        else
            image.load(QString::fromStdString(entry.path));
        entry.image = image;
    }
    return entry.image->isNull() ? nullptr : &*entry.image;
}

namespace {

// A drawn picture this large is drawn again at each load rather than kept: the program keeps what
// it shows of it at the size shown, and the drawing would only double that.
constexpr qsizetype kKeptDrawingBytes = 1 << 20;

// The image of a resource for a new bitmap: drawn pictures above the limit are drawn afresh and
// not kept; everything else as FindImageResource keeps it.
QImage ImageForBitmap(LPCSTR name) {
    if (name) {
        auto it = Images().find(KeyOf(name));
        if (it != Images().end() && it->second.draw && !it->second.image) {
            QImage image = ImageOfPixels(it->second.draw());
            if (image.sizeInBytes() <= kKeptDrawingBytes)
                it->second.image = image;
            return image;
        }
    }
    const QImage* kept = FindImageResource(name);
    return kept ? *kept : QImage();
}

} // namespace

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    auto it = Strings().find(id);
    if (it == Strings().end() || !it->second)
        return 0;
    std::size_t n = std::min(std::strlen(it->second), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, it->second, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
    const QImage image = ImageForBitmap(name);
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_unique<GdiBitmap>();
    bitmap->bitsPixel = image.depth() >= 24 ? 24 : image.depth();
    bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    return static_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!instance && IsSystemNumber(name, 32512, 32518))
        return reinterpret_cast<HICON>(reinterpret_cast<std::uintptr_t>(name));
    if (!name || !FindImageResource(name))
        return nullptr;
    std::uintptr_t id = nextIconId++;
    IconKeys()[id] = IS_INTRESOURCE(name) ? KeyOf(name) : std::string(name);
    return reinterpret_cast<HICON>(id);
}

QImage IconImage(HICON icon) {
    auto it = IconKeys().find(reinterpret_cast<std::uintptr_t>(icon));
    if (it == IconKeys().end())
        return QImage();
    const std::string& key = it->second;
    LPCSTR name = key[0] == '#' ? MAKEINTRESOURCEA(std::stoi(key.substr(1))) : key.c_str();
    const QImage* image = FindImageResource(name);
    return image ? *image : QImage();
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (!instance && IsSystemNumber(name, 32512, 32651))
        return reinterpret_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(name));
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = currentCursor;
    currentCursor = cursor;
    if (cursorOverridden) {
        QApplication::restoreOverrideCursor();
        cursorOverridden = false;
    }
    Qt::CursorShape shape = cursor ? Shape(cursor) : Qt::BlankCursor;
    if (shape != Qt::ArrowCursor && qApp) {
        QApplication::setOverrideCursor(QCursor(shape));
        cursorOverridden = true;
    }
    return previous;
}

BOOL DestroyIcon(HICON icon) {
    IconKeys().erase(reinterpret_cast<std::uintptr_t>(icon));
    return TRUE;
}

BOOL DestroyCursor(HCURSOR) {
    return TRUE;
}
