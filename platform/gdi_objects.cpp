// GDI objects: the handle table, stock objects, pens, brushes, bitmaps, selection and deletion.
#include "platform/gdi_p.h"

#include "platform/testing.h"
#include "platform/user.h"

#include <cstring>
#include <map>

namespace {

// The table owns the objects that AddGdiObject registers, keyed by the number their handle
// carries. As a function-local static it is built on first use, so code running during static
// initialisation can already reach it. Adding or erasing one entry leaves raw pointers to other
// objects valid; a pointer dies only when DeleteObject erases its own entry.
std::map<std::uintptr_t, std::unique_ptr<GdiObject>>& Objects() {
    static std::map<std::uintptr_t, std::unique_ptr<GdiObject>> objects;
    return objects;
}
// Not reset: the desktop layer's next handle number; a live object may hold any number given so
// far, so the numbers never go back.
std::uintptr_t nextObjectId = 0x100000;

// The width travels in the x member of lopnWidth, as LOGPEN lays it out; y is just zero. The stock
// flag is set before registration, and from then on DeleteObject leaves the pen in the table.
HPEN MakePen(UINT style, int width, COLORREF color, bool stock = false) {
    auto pen = std::make_unique<GdiPen>();
    pen->log = LOGPEN{style, POINT{width, 0}, color};
    pen->stock = stock;
    return static_cast<HPEN>(AddGdiObject(std::move(pen)));
}

HBRUSH MakeBrush(UINT style, COLORREF color, UINT_PTR hatch, bool stock = false) {
    auto brush = std::make_unique<GdiBrush>();
    brush->log = LOGBRUSH{style, color, hatch};
    brush->stock = stock;
    return static_cast<HBRUSH>(AddGdiObject(std::move(brush)));
}

// A positive height is a cell height, a negative one a character height. The flag must be set
// before AddGdiObject runs, which would otherwise count the font in fontsMade.
HFONT MakeStockFont(int height, int weight, BYTE charSet, BYTE pitchAndFamily, const char* face) {
    auto font = std::make_unique<GdiFont>();
    font->log.lfHeight = height;
    font->log.lfWeight = weight;
    font->log.lfCharSet = charSet;
    font->log.lfPitchAndFamily = pitchAndFamily;
    // At most 31 characters are copied, so the last byte of lfFaceName is left as it was; a name
    // that long would rely on that byte already being zero.
    std::strncpy(font->log.lfFaceName, face, LF_FACESIZE - 1);
    font->stock = true;
    return static_cast<HFONT>(AddGdiObject(std::move(font)));
}

HGDIOBJ MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH:
        return MakeBrush(BS_SOLID, RGB(255, 255, 255), 0, true);
    case LTGRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(192, 192, 192), 0, true);
    case GRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(128, 128, 128), 0, true);
    case DKGRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(64, 64, 64), 0, true);
    case BLACK_BRUSH:
        return MakeBrush(BS_SOLID, RGB(0, 0, 0), 0, true);
    case NULL_BRUSH:
        return MakeBrush(BS_NULL, 0, 0, true);
    case WHITE_PEN:
        return MakePen(PS_SOLID, 0, RGB(255, 255, 255), true);
    case BLACK_PEN:
        return MakePen(PS_SOLID, 0, RGB(0, 0, 0), true);
    case NULL_PEN:
        return MakePen(PS_NULL, 0, 0, true);
    // Stock fonts: cell heights of the classic 96-dpi system fonts.
    case OEM_FIXED_FONT:
        return MakeStockFont(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "");
    case ANSI_FIXED_FONT:
        return MakeStockFont(13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier New");
    case ANSI_VAR_FONT:
        return MakeStockFont(13, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS,
                             "MS Sans Serif");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        // Both indices share this recipe, but GetStockObject caches by index, so each gets its own
        // object and handle.
        return MakeStockFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
    case SYSTEM_FIXED_FONT:
        return MakeStockFont(15, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys");
    case DEFAULT_GUI_FONT:
        // The only stock font sized by character height: 11 pixels without the internal leading.
        return MakeStockFont(-11, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS,
                             "MS Shell Dlg");
    case DEFAULT_PALETTE: {
        auto palette = std::make_unique<GdiPalette>();
        palette->stock = true;
        return AddGdiObject(std::move(palette));
    }
    default:
        return nullptr;
    }
}

// Stock objects are made lazily, on first use, so they are not counted: the counts must not
// depend on which call happened to need a stock object first.
// Not reset: counts of every object ever made; their readers compare a count before and after
// what they watch.
int bitmapsMade = 0; // every bitmap ever made, stock bitmaps aside
int fontsMade = 0;   // every font ever made, stock fonts aside

} // namespace

// Live counts come from walking the table, so an object deleted while still selected is counted
// until its last deselection. The two made totals only grow.
TestingGdiCounts TestingLiveGdiObjects() {
    TestingGdiCounts counts{0, 0, bitmapsMade, fontsMade};
    for (const auto& [handle, object] : Objects()) {
        if (object->stock)
            continue;
        if (object->kind == GdiObject::Kind::Font)
            ++counts.fonts;
        else if (object->kind == GdiObject::Kind::Bitmap)
            ++counts.bitmaps;
    }
    return counts;
}

// Returns a borrowed pointer, or null for a handle not in the table, which includes null and
// deleted handles.
GdiObject* FindGdiObject(HGDIOBJ handle) {
    auto it = Objects().find(reinterpret_cast<std::uintptr_t>(handle));
    return it == Objects().end() ? nullptr : it->second.get();
}

// Takes ownership and hands out the handle. The counting comes first because the move into the
// table leaves the local pointer empty.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object) {
    if (!object->stock && object->kind == GdiObject::Kind::Bitmap)
        ++bitmapsMade;
    else if (!object->stock && object->kind == GdiObject::Kind::Font)
        ++fontsMade;
    auto handle = reinterpret_cast<HGDIOBJ>(nextObjectId);
    // Handles run 0x100000, 0x100004 and so on, well above the small values 1 to 31 that
    // BrushColor reads as system colours.
    nextObjectId += 4;
    Objects()[reinterpret_cast<std::uintptr_t>(handle)] = std::move(object);
    return handle;
}

// The cache gives an index the same handle on each call. A failed index, such as the unassigned 9,
// is not stored and yields null again next time.
HGDIOBJ GetStockObject(int index) {
    static std::map<int, HGDIOBJ> stock;
    auto it = stock.find(index);
    if (it != stock.end())
        return it->second;
    HGDIOBJ object = MakeStock(index);
    if (object)
        stock[index] = object;
    return object;
}

// One shared black 1 x 1 bitmap. It reports a depth of 1 bit, although its pixels are held in a
// 32-bit image like those of other bitmaps.
HGDIOBJ StockBitmap() {
    static HGDIOBJ bitmap = [] {
        auto b = std::make_unique<GdiBitmap>();
        b->image = QImage(1, 1, QImage::Format_RGB32);
        b->image.fill(Qt::black);
        b->bitsPixel = 1;
        b->stock = true;
        return AddGdiObject(std::move(b));
    }();
    return bitmap;
}

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQColor(QColor c) {
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()),
               static_cast<BYTE>(c.blue()));
}

// The fallback is returned for a null brush, an unknown handle and a BS_NULL brush; a hatched
// brush gives the colour of its hatch.
COLORREF BrushColor(HBRUSH brush, COLORREF fallback) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Zero is excluded because it means no brush. A value of 6, for example, asks for system
    // colour 5.
    if (value > 0 && value <= 31) // a system colour index + 1, as window classes allow
        return GetSysColor(static_cast<int>(value - 1));
    auto* b = FindGdi<GdiBrush>(brush, GdiObject::Kind::Brush);
    return b && b->log.lbStyle != BS_NULL ? b->log.lbColor : fallback;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    // A negative width becomes 0 rather than an error, so -3 and 0 make the same pen.
    return MakePen(static_cast<UINT>(style), std::max(0, width), color);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    // A style too large for int turns negative in the cast and is then refused by the range check
    // in CreatePen.
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor)
               : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return MakeBrush(BS_SOLID, color, 0);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return MakeBrush(BS_HATCHED, color, static_cast<UINT_PTR>(hatch));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    // Styles 0 to 2 pass: solid, null (hollow is the same value) and hatched.
    if (!brush || brush->lbStyle > BS_HATCHED)
        return nullptr;
    return MakeBrush(brush->lbStyle, brush->lbColor, brush->lbHatch);
}

// The context is ignored, since images are 32-bit whatever it is; CreateBitmap relies on this when
// it passes null.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return nullptr;
    auto bitmap = std::make_unique<GdiBitmap>();
    bitmap->image = NewRgb32Image(width, height);
    // A failed allocation shows up as a null image and must be caught before the object is
    // registered, so no handle to an empty bitmap gets out.
    if (bitmap->image.isNull())
        return nullptr;
    bitmap->image.fill(Qt::black);
    return static_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
}

// Builds on CreateCompatibleBitmap, which checks the size, fills with black and does the counting;
// with null bits the bitmap stays black. The requested depth is only recorded for GetObjectA,
// while the pixels stay 32-bit.
HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
    HBITMAP handle = CreateCompatibleBitmap(nullptr, width, height);
    auto* bitmap = FindGdi<GdiBitmap>(handle, GdiObject::Kind::Bitmap);
    if (!bitmap)
        return nullptr;
    bitmap->bitsPixel = static_cast<int>(bitsPerPixel);
    if (bits && bitsPerPixel == 32) {
        // Rows of 32-bit pixels, blue-green-red-unused, as the device-dependent layout has them.
        const auto* src = static_cast<const std::uint32_t*>(bits);
        // Rows follow each other without padding. The unused top byte is replaced by full opacity:
        // 0x12AABBCC is stored as 0xFFAABBCC.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap->image.setPixel(x, y, 0xFF000000u | (src[y * width + x] & 0xFFFFFFu));
    } else if (bits && bitsPerPixel == 1) {
        // Word-aligned rows, a set bit is white.
        const auto* src = static_cast<const BYTE*>(bits);
        // Bytes per row, rounded up to whole 16-bit words: a width of 20 gives 35 / 16 = 2 words,
        // so 4 bytes.
        int stride = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 of the row, shifted
                // right by 5.
                bool set = (src[y * stride + x / 8] >> (7 - x % 8)) & 1;
                bitmap->image.setPixel(x, y, set ? 0xFFFFFFFFu : 0xFF000000u);
            }
    }
    return handle;
}

// The object's kind picks the slot in the context's state. The selections count tells DeleteObject
// whether a context still uses the object, so a change of slot must adjust both the new and the
// old object.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* d = FindDC(dc);
    GdiObject* o = FindGdiObject(object);
    if (!d || !o || (o->deletePending && o->selections == 0))
        return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case GdiObject::Kind::Pen:
        slot = &d->s.pen;
        break;
    case GdiObject::Kind::Brush:
        slot = &d->s.brush;
        break;
    case GdiObject::Kind::Font:
        slot = &d->s.font;
        break;
    case GdiObject::Kind::Bitmap:
        // Only a memory context takes a bitmap.
        if (d->kind != DeviceContext::Kind::Memory)
            return nullptr;
        slot = &d->s.bitmap;
        break;
    case GdiObject::Kind::Palette:
        // Nothing is recorded for a palette; it is reported as its own predecessor, so callers see
        // success.
        return object;
    }
    HGDIOBJ old = *slot;
    // Selecting the current object again changes no count.
    if (old == object)
        return old;
    *slot = object;
    o->selections++;
    if (GdiObject* previous = FindGdiObject(old)) {
        previous->selections--;
        // Completes a DeleteObject call that was put off while the object was selected. The count
        // has to drop first, or DeleteObject would merely mark the object again.
        if (previous->deletePending && previous->selections <= 0)
            DeleteObject(old);
    }
    return old;
}

BOOL DeleteObject(HGDIOBJ object) {
    auto it = Objects().find(reinterpret_cast<std::uintptr_t>(object));
    if (it == Objects().end())
        return FALSE;
    GdiObject* o = it->second.get();
    if (o->stock)
        return TRUE;
    // A context still holds this handle, so the object stays in the table and usable; SelectObject
    // erases it when the last selection ends.
    if (o->selections > 0) {
        o->deletePending = true;
        return TRUE;
    }
    Objects().erase(it);
    return TRUE;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return d->s.pen;
    case OBJ_BRUSH:
        return d->s.brush;
    case OBJ_FONT:
        return d->s.font;
    case OBJ_BITMAP:
        return d->s.bitmap;
    case OBJ_PAL:
        // SelectObject stores no palette, so the stock one is the answer for any context.
        return GetStockObject(DEFAULT_PALETTE);
    default:
        return nullptr;
    }
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    GdiObject* o = FindGdiObject(object);
    if (!o)
        return 0;
    // A null buffer asks for the size needed. Otherwise the copy is cut to the caller's size, so
    // 10 bytes of room receive the first 10 bytes and return 10; a negative size copies nothing
    // and returns 0.
    auto copy = [&](const void* from, int bytes) {
        if (!buffer)
            return bytes;
        int n = std::min(bytes, size);
        std::memcpy(buffer, from, static_cast<size_t>(std::max(0, n)));
        return std::max(0, n);
    };
    switch (o->kind) {
    case GdiObject::Kind::Pen:
        return copy(&static_cast<GdiPen*>(o)->log, sizeof(LOGPEN));
    case GdiObject::Kind::Brush:
        return copy(&static_cast<GdiBrush*>(o)->log, sizeof(LOGBRUSH));
    case GdiObject::Kind::Font:
        return copy(&static_cast<GdiFont*>(o)->log, sizeof(LOGFONTA));
    case GdiObject::Kind::Bitmap: {
        auto* b = static_cast<GdiBitmap*>(o);
        BITMAP bm{};
        bm.bmWidth = b->image.width();
        bm.bmHeight = b->image.height();
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(b->bitsPixel);
        // Computed from the recorded depth, not from the 32-bit image, and rounded up to 16-bit
        // words: 10 pixels at 1 bit give 2 bytes, at 32 bits 40. bmBits stays null, so the pixels
        // are not exposed.
        bm.bmWidthBytes = ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
        return copy(&bm, sizeof(BITMAP));
    }
    case GdiObject::Kind::Palette:
        return 0;
    }
    return 0;
}
