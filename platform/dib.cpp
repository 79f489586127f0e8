// Device-independent bitmaps: rows of 1 to 32 bits per pixel to and from the layer's bitmaps,
// DIBs drawn on a device, and logical palettes.
#include "platform/dib_p.h"

#include "platform/gdi_p.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

// Limits the width and both signs of the height, so a row of 32-bit pixels is at most 131072 bytes
// and negating a height that passed DibHeaderUsable cannot overflow.
constexpr LONG kMaxDibSide = 32768;

// The palette type that CreatePalette makes. It owns a copy of the caller's entries, and a
// GdiPalette of another type, such as the stock palette, carries none.
struct LogicalPalette : GdiPalette {
    std::vector<PALETTEENTRY> entries;
};

// Finds the handle as a palette object, then narrows it to one that has entries. The result is
// null for a handle of another kind and for a palette that CreatePalette did not make.
const LogicalPalette* FindPalette(HPALETTE palette) {
    return dynamic_cast<const LogicalPalette*>(
        FindGdi<GdiPalette>(palette, GdiObject::Kind::Palette));
}

// Remembers the palette handle last selected into each context. The map holds handles and owns
// nothing, so readers look a handle up again before using it and a deleted palette counts as none.
std::map<HDC, HPALETTE>& SelectedPalettes() {
    static std::map<HDC, HPALETTE> selected;
    return selected;
}

// The palette of a context as colours; empty for the stock palette.
std::vector<QRgb> ContextPalette(HDC dc) {
    std::vector<QRgb> colours;
    auto it = SelectedPalettes().find(dc);
    if (it == SelectedPalettes().end() || !FindDC(dc))
        return colours;
    // A deleted palette or the stock palette gives no entries here, and the empty result sends
    // DibColorTable on to its other sources.
    if (const LogicalPalette* p = FindPalette(it->second))
        for (const PALETTEENTRY& e : p->entries)
            colours.push_back(qRgb(e.peRed, e.peGreen, e.peBlue));
    return colours;
}

// The table starts biSize bytes into the structure, not at bmiColors, so headers longer than 40
// bytes work too. With a 40-byte BI_BITFIELDS header the three channel masks stand in this place.
const RGBQUAD* ColorTable(const BITMAPINFO* info) {
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) +
                                            info->bmiHeader.biSize);
}

int Rows(const BITMAPINFOHEADER& h) {
    return h.biHeight < 0 ? -h.biHeight : h.biHeight;
}

// The 16 colours of the standard 4-bit table.
constexpr QRgb kSixteen[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// A fixed 256-colour table: a 6 x 6 x 6 colour cube and 40 grays.
std::vector<QRgb> FixedTable256() {
    // The cube comes first, so colour (r, g, b) in steps of 0 to 5 has index 36r + 6g + b, and the
    // grays take 216 to 255. Together that fills exactly the 256 entries an 8-bit index can reach.
    std::vector<QRgb> table;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table.push_back(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; i < 40; ++i) {
        // Adding 20, about half of 39, rounds to the nearest level: i = 0 gives 0, i = 1 gives 275
        // / 39 = 7 and i = 39 gives 255.
        int v = (i * 255 + 20) / 39;
        table.push_back(qRgb(v, v, v));
    }
    return table;
}

// Index of the nearest table colour, remembered per colour.
class NearestIndex {
public:
    // Keeps a reference to the table, which must outlive this object and stay unchanged, because
    // remembered indexes would otherwise point at other colours.
    explicit NearestIndex(const std::vector<QRgb>& table) : table_(table) {}
    int operator()(QRgb c) {
        // Forces the alpha byte so that pixels differing only in alpha share one cache entry; the
        // distance below ignores alpha as well.
        c |= 0xFF000000u;
        auto it = cache_.find(c);
        if (it != cache_.end())
            return it->second;
        // Also the answer for an empty table, since the loop then never runs.
        int best = 0;
        long bestDistance = -1;
        for (size_t i = 0; i < table_.size(); ++i) {
            long dr = qRed(c) - qRed(table_[i]), dg = qGreen(c) - qGreen(table_[i]),
                 db = qBlue(c) - qBlue(table_[i]);
            long d = dr * dr + dg * dg + db * db;
            // The negative start value accepts the first entry, and the strict comparison keeps
            // the lowest index when two entries are equally near.
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        cache_[c] = best;
        return best;
    }

private:
    const std::vector<QRgb>& table_;
    std::unordered_map<QRgb, int> cache_;
};

GdiBitmap* FindBitmap(HBITMAP bitmap) {
    return FindGdi<GdiBitmap>(bitmap, GdiObject::Kind::Bitmap);
}

} // namespace

// Rounds the bits of a row up to whole 32-bit words. Three pixels of 24 bits are 72 bits: (72 +
// 31) / 32 = 3 words, so 12 bytes. The product is formed in size_t, not int.
std::size_t DibStride(int width, int bitCount) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32) * 4;
}

// Formats above 8 bits have no table. A biClrUsed larger than the depth allows is cut down, so 300
// at 8 bits counts as 256.
int DibColorCount(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8)
        return 0;
    if (h.biClrUsed != 0)
        return static_cast<int>(std::min<DWORD>(h.biClrUsed, 1u << h.biBitCount));
    return 1 << h.biBitCount;
}

bool DibHeaderUsable(const BITMAPINFOHEADER& h) {
    // A zero height has no rows and no direction, so it is refused along with widths that are not
    // positive. The negative limit mirrors the positive one for top-down DIBs.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biWidth > kMaxDibSide ||
        h.biHeight == 0 || h.biHeight > kMaxDibSide || h.biHeight < -kMaxDibSide)
        return false;
    switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        // Run-length compression is refused here, so the decoder can find each row by multiplying
        // the stride.
        return h.biCompression == BI_RGB;
    case 16:
    case 32:
        return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
    default:
        return false;
    }
}

// Turns the given rows into an RGB32 image exactly lines high. An unusable header, null bits or a
// range outside the DIB gives a null image, which SetDIBits reports as 0 lines.
QImage DecodeDibRows(const BITMAPINFO* info, const void* bits, int start, int lines) {
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (!DibHeaderUsable(h) || !bits || start < 0 || lines <= 0 || start + lines > Rows(h))
        return QImage();
    const RGBQUAD* table = ColorTable(info);
    const int colours = DibColorCount(h);
    // Bit-field masks follow a 40-byte header; the usual layouts are 5-5-5 and 8-8-8.
    DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (h.biBitCount == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    // The file's own masks replace the defaults. They are three DWORDs, red, green and blue, in
    // the place where a colour table would start.
    if (h.biCompression == BI_BITFIELDS)
        std::memcpy(masks, table, sizeof masks);
    // Isolates one channel and scales it to 0 to 255. With mask 0x7C00 the shift is 10 and the
    // maximum 31, so a stored 16 becomes 16 * 255 / 31 = 131. A zero mask must return early,
    // because the loop below looks for a set bit.
    auto channel = [](DWORD value, DWORD mask) {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        DWORD max = mask >> shift;
        return static_cast<int>(((value & mask) >> shift) * 255 / max);
    };
    const std::size_t stride = DibStride(h.biWidth, h.biBitCount);
    const int width = h.biWidth;
    QImage image(width, lines, QImage::Format_RGB32);
    for (int i = 0; i < lines; ++i) {
        // Row i of the supplied bits is DIB line start + i; bottom-up DIBs count lines from the
        // bottom of the picture.
        const BYTE* row = static_cast<const BYTE*>(bits) + stride * static_cast<std::size_t>(i);
        // Places the rows within this part only: with 3 lines of a bottom-up DIB, i = 0 goes to y
        // = 2. The caller decides where the part lies in the whole picture.
        int y = h.biHeight > 0 ? lines - 1 - i : i;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (h.biBitCount == 24) { // the common case, without the per-pixel choice of depth
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            switch (h.biBitCount) {
            case 1:
            case 4:
            case 8: {
                int perByte = 8 / h.biBitCount;
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 is the
                // second pixel of byte 1, so the shift is 8 - 4 * 2 = 0 and the low half is read.
                int shift = 8 - h.biBitCount * (x % perByte + 1);
                int index = (row[x / perByte] >> shift) & ((1 << h.biBitCount) - 1);
                // An index beyond the declared table falls back to entry 0 instead of reading past
                // it.
                const RGBQUAD& c = table[index < colours ? index : 0];
                out[x] = qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
                break;
            }
            case 16: {
                // Pixels are stored low byte first, and putting them together by bytes needs no
                // alignment of the row.
                DWORD v = row[x * 2] | (row[x * 2 + 1] << 8);
                out[x] = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                break;
            }
            case 24:
                out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                break;
            default: {
                // The top byte is widened to DWORD before the shift, because moving a value of 128
                // or more up by 24 would not fit a signed int. It only affects the colour if a
                // mask covers it.
                DWORD v = row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16) |
                          (static_cast<DWORD>(row[x * 4 + 3]) << 24);
                out[x] = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                break;
            }
            }
        }
    }
    return image;
}

// Chooses the table that GetDIBits both writes after the header and hands to EncodeDibRows. The
// rows are read as 32-bit pixels, so the image must be in such a format for the 8-bit colour
// count.
std::vector<QRgb> DibColorTable(const QImage& image, int bitCount,
                                const std::vector<QRgb>& palette) {
    const std::size_t size = std::size_t{1} << bitCount;
    // One-bit DIBs are black and white, whatever palette is given.
    if (bitCount == 1)
        return {0xFF000000, 0xFFFFFFFF};
    if (!palette.empty()) {
        // A longer palette is cut to what the depth can index and a shorter one is not padded, so
        // the table may have fewer than 2^bitCount entries.
        std::vector<QRgb> table(palette.begin(), palette.begin() + std::min(size, palette.size()));
        return table;
    }
    if (bitCount == 4)
        return std::vector<QRgb>(std::begin(kSixteen), std::end(kSixteen));
    // 8 bits: the picture's own colours when they fit.
    std::vector<QRgb> own;
    std::unordered_map<QRgb, int> seen;
    // Counting stops at the first colour beyond the limit. The list then holds size + 1 entries,
    // which is how the last line knows that the fixed table is needed.
    for (int y = 0; y < image.height() && own.size() <= size; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to 255 so that the unused byte of a pixel cannot make one colour
            // count twice.
            QRgb c = row[x] | 0xFF000000u;
            if (seen.emplace(c, 0).second) {
                own.push_back(c);
                if (own.size() > size)
                    break;
            }
        }
    }
    return own.size() <= size ? own : FixedTable256();
}

// The inverse of DecodeDibRows, except that the source is the whole picture, not just the
// requested part. The buffer must hold lines rows of DibStride bytes; the first row written is DIB
// row start.
void EncodeDibRows(const QImage& source, const BITMAPINFOHEADER& h, const std::vector<QRgb>& table,
                   int start, int lines, BYTE* bits) {
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    const std::size_t stride = DibStride(h.biWidth, h.biBitCount);
    const int rows = Rows(h);
    // One lookup object serves all rows, so each distinct colour is searched for only once per
    // call.
    NearestIndex nearest(table);
    for (int i = 0; i < lines; ++i) {
        int line = start + i;
        int y = h.biHeight > 0 ? rows - 1 - line : line;
        BYTE* row = bits + stride * static_cast<std::size_t>(i);
        // Clearing the row first defines the padding and any pixels beyond the image, and it is
        // what lets the packed formats below combine their indexes with |=.
        std::memset(row, 0, stride);
        if (y < 0 || y >= image.height())
            continue;
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const int width = std::min(static_cast<int>(h.biWidth), image.width());
        // The true-colour rows, which pictures are read as, without the per-pixel choice of depth.
        if (h.biBitCount == 32) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = in[x] & 0xFFFFFFu; // blue, green, red, 0
                std::memcpy(row + 4 * x, &c, 4);
            }
            continue;
        }
        if (h.biBitCount == 24) {
            for (int x = 0; x < width; ++x) {
                row[x * 3] = static_cast<BYTE>(qBlue(in[x]));
                row[x * 3 + 1] = static_cast<BYTE>(qGreen(in[x]));
                row[x * 3 + 2] = static_cast<BYTE>(qRed(in[x]));
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            QRgb c = in[x];
            switch (h.biBitCount) {
            case 1:
            case 4:
            case 8: {
                int perByte = 8 / h.biBitCount;
                int shift = 8 - h.biBitCount * (x % perByte + 1);
                // Several pixels share a byte, so each one adds its bits to those already there.
                // The index must fit the depth, which holds because DibColorTable never returns
                // more than 2^bitCount entries.
                row[x / perByte] |= static_cast<BYTE>(nearest(c) << shift);
                break;
            }
            case 16: {
                // Drops the low three bits of each channel to make 5-5-5: 255 becomes 31 and 7
                // becomes 0. Pure red is 31 << 10 = 0x7C00, the decoder's default red mask.
                int v = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
                row[x * 2] = static_cast<BYTE>(v & 0xFF);
                row[x * 2 + 1] = static_cast<BYTE>(v >> 8);
                break;
            }
            case 24:
                row[x * 3] = static_cast<BYTE>(qBlue(c));
                row[x * 3 + 1] = static_cast<BYTE>(qGreen(c));
                row[x * 3 + 2] = static_cast<BYTE>(qRed(c));
                break;
            default:
                row[x * 4] = static_cast<BYTE>(qBlue(c));
                row[x * 4 + 1] = static_cast<BYTE>(qGreen(c));
                row[x * 4 + 2] = static_cast<BYTE>(qRed(c));
                row[x * 4 + 3] = 0;
                break;
            }
        }
    }
}

// The pointer leads into the bitmap object itself, so it must not be kept beyond the bitmap's
// life.
const QImage* BitmapImage(HBITMAP bitmap) {
    GdiBitmap* b = FindBitmap(bitmap);
    return b ? &b->image : nullptr;
}

// Works in stages, each of which leaves the header more complete: the size, the image size, the
// colour table and last the rows. The context is used only for its selected palette.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
              UINT usage) {
    GdiBitmap* b = FindBitmap(bitmap);
    if (!b || !info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < 40)
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount == 0) {
        // A request for the bitmap's own format.
        h.biWidth = b->image.width();
        h.biHeight = b->image.height();
        h.biPlanes = 1;
        h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(DibStride(h.biWidth, 32) * Rows(h));
        h.biClrUsed = 0;
        return 1;
    }
    // The DIB keeps the bitmap's size; only the format comes from the caller.
    h.biWidth = b->image.width();
    // The caller's sign survives because it chooses the row order; the magnitude comes from the
    // bitmap.
    h.biHeight = h.biHeight < 0 ? -b->image.height() : b->image.height();
    h.biPlanes = 1;
    // Checked only after the size is filled in, so it is the bitmap's own size and the caller's
    // format that are judged.
    if (!DibHeaderUsable(h))
        return 0;
    h.biSizeImage = static_cast<DWORD>(DibStride(h.biWidth, h.biBitCount) * Rows(h));
    std::vector<QRgb> table;
    if (h.biBitCount <= 8) {
        table = DibColorTable(b->image, h.biBitCount, ContextPalette(dc));
        // Zero stands for a full table: 12 colours at 8 bits are reported as 12, and 256 as 0.
        h.biClrUsed =
            table.size() < (std::size_t{1} << h.biBitCount) ? static_cast<DWORD>(table.size()) : 0;
        // The caller must leave room after the header for as many RGBQUADs as the depth can have,
        // up to 256 at 8 bits.
        auto* out = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + h.biSize);
        for (size_t i = 0; i < table.size(); ++i)
            out[i] =
                RGBQUAD{static_cast<BYTE>(qBlue(table[i])), static_cast<BYTE>(qGreen(table[i])),
                        static_cast<BYTE>(qRed(table[i])), 0};
    }
    // Comes after the table is written, so a call with null bits still receives the colours.
    if (!bits)
        return 1;
    int rows = Rows(h);
    if (static_cast<int>(start) >= rows)
        return 0;
    // Cuts the request to the rows that exist: start 90 and 50 lines of a 100-row bitmap give 10.
    int count = std::min<int>(static_cast<int>(lines), rows - static_cast<int>(start));
    EncodeDibRows(b->image, h, table, static_cast<int>(start), count, static_cast<BYTE*>(bits));
    return count;
}

// Decodes the rows to an image and puts it into the bitmap. Start counts DIB rows, and bits points
// at row start, not at the DIB's first row.
int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
    GdiBitmap* b = FindBitmap(bitmap);
    if (!b || !info || !bits || usage != DIB_RGB_COLORS || !DibHeaderUsable(info->bmiHeader))
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int rows = Rows(h);
    if (static_cast<int>(start) >= rows)
        return 0;
    int count = std::min<int>(static_cast<int>(lines), rows - static_cast<int>(start));
    QImage part = DecodeDibRows(info, bits, static_cast<int>(start), count);
    if (part.isNull())
        return 0;
    // The part's top row is picture row (rows - start - count) of a bottom-up DIB.
    int top = h.biHeight > 0 ? rows - static_cast<int>(start) - count : static_cast<int>(start);
    // Every line of a bitmap of the same size and format: the decoded picture is the bitmap.
    if (top == 0 && part.size() == b->image.size() && part.format() == b->image.format()) {
        // QImage shares its pixels on assignment, so replacing the whole picture copies nothing.
        b->image = part;
        return count;
    }
    QPainter p(&b->image);
    // Source mode replaces the pixels instead of blending them. The part is drawn unscaled from
    // the left edge, and whatever passes the bitmap's edges is clipped.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, top), part);
    return count;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
    // Cleared before any check, so each failure leaves the caller with a null pointer.
    if (bits)
        *bits = nullptr;
    if (!info || !bits || usage != DIB_RGB_COLORS || section || offset != 0)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (!DibHeaderUsable(h) || h.biBitCount != 32 || h.biCompression != BI_RGB || h.biHeight >= 0)
        return nullptr;
    auto bitmap = std::make_unique<GdiBitmap>();
    bitmap->image = NewRgb32Image(h.biWidth, -h.biHeight);
    // The caller steps through the rows by 4 * width bytes, so an image with any other row length
    // cannot be handed out.
    if (bitmap->image.isNull() || bitmap->image.bytesPerLine() != 4 * h.biWidth)
        return nullptr;
    bitmap->image.fill(Qt::black);
    bitmap->bitsPixel = 32;
    // The bitmap's own pixels: written through the pointer, read by every drawing from it.
    *bits = bitmap->image.bits();
    return static_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
}

// The size comes from header but the pixels are described by info. With CBM_INIT the two must
// agree on the number of rows, or the bitmap is deleted and null returned.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header || header->biWidth <= 0 || header->biHeight == 0)
        return nullptr;
    int rows = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, header->biWidth, rows);
    if (!bitmap || !(init & CBM_INIT))
        return bitmap;
    if (SetDIBits(dc, bitmap, 0, static_cast<UINT>(rows), bits, info, usage) != rows) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

// Decodes the whole DIB into a temporary bitmap and lets StretchBlt do the scaling, mirroring and
// raster operation. An unreadable DIB fails before anything is drawn.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop) {
    if (!info || !FindDC(dc))
        return 0;
    HBITMAP picture = CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bits, info, usage);
    if (!picture)
        return 0;
    // For example, a bottom-up DIB of 100 rows with sy = 10 and sourceHeight = 30 is read from top
    // = 100 - 10 - 30 = 60.
    int rows = Rows(info->bmiHeader);
    // A bottom-up DIB's source rectangle is measured from its lower-left corner.
    int top = info->bmiHeader.biHeight > 0 ? rows - sy - sourceHeight : sy;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture);
    BOOL ok = StretchBlt(dc, x, y, width, height, memory, sx, top, sourceWidth, sourceHeight, rop);
    // The old bitmap goes back first, so that the picture is no longer selected when it is
    // deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(picture);
    // Reports the height asked for, without its sign, not the number of rows that were visible.
    return ok ? std::abs(sourceHeight) : 0;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palNumEntries == 0 || palette->palNumEntries > 1024)
        return nullptr;
    auto p = std::make_unique<LogicalPalette>();
    // palPalEntry is declared with one element, but palNumEntries of them follow in memory. They
    // are copied, so the caller may free its structure.
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(AddGdiObject(std::move(p)));
}

// Only records the choice for GetDIBits; no pixel changes. Both handles are checked before the map
// is touched.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
    if (!FindDC(dc) || !FindGdi<GdiPalette>(palette, GdiObject::Kind::Palette))
        return nullptr;
    auto& selected = SelectedPalettes();
    auto it = selected.find(dc);
    // A first selection, or a previous palette deleted since, reports the stock palette, so the
    // caller never gets back a dead handle to reselect.
    HPALETTE previous = it != selected.end() && FindGdiObject(it->second)
                            ? it->second
                            : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    selected[dc] = palette;
    return previous;
}

UINT RealizePalette(HDC dc) {
    return FindDC(dc) ? 0 : static_cast<UINT>(GDI_ERROR);
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    const LogicalPalette* p = FindPalette(palette);
    if (!p)
        return 0;
    // Without a buffer the call asks for the palette's size, and start and count are ignored.
    if (!entries)
        return static_cast<UINT>(p->entries.size());
    UINT copied = 0;
    // Stops at the end of the palette or of the buffer, whichever comes first; a start past the
    // end copies nothing and returns 0.
    for (UINT i = start; i < p->entries.size() && copied < count; ++i, ++copied)
        entries[copied] = p->entries[i];
    return copied;
}
