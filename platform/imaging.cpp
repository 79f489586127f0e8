// The imaging operations over packed DIBs: capture, clipboard, printing, colour reduction and
// image files.
#include "platform/imaging.h"

#include "platform/clipboard.h"
#include "platform/dib_p.h"
#include "platform/gdi_p.h"
#include "platform/kernel.h"
#include "platform/pcx_p.h"
#include "platform/printer.h"
#include "platform/printer_p.h"
#include "platform/user.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstring>
#include <unordered_map>

namespace {

// Moves pictures between device bitmaps, packed DIBs, the clipboard, printer pages and image
// files. A descriptor's block stays locked from Allocate until FreeImage, which keeps its header
// pointer valid in between; the pixel and colour table addresses are worked out from that header
// when needed. Saving and colour reduction first turn the DIB into a QImage through QtImageOf,
// whereas the clipboard and printing use the packed block directly. File output is encoded in
// memory and written in one replacement at the end.
constexpr int kMaxSide = 32767;

// The table starts after biSize bytes, not after sizeof(BITMAPINFOHEADER), so longer headers are
// stepped over correctly.
BYTE* ColorTableOf(const ImageDescriptor& image) {
    return reinterpret_cast<BYTE*>(image.bmh) + image.bmh->biSize;
}

// Table entries take four bytes: with a 40-byte header and 256 colours the pixels begin at 40 +
// 1024 = 1064.
BYTE* BitsOf(const ImageDescriptor& image) {
    return ColorTableOf(image) + 4 * static_cast<std::size_t>(DibColorCount(*image.bmh));
}

// Has to pass before the header is used for sizes or addresses; the helpers above and below
// dereference bmh unchecked.
bool Holds(const ImageDescriptor* image) {
    return image && image->dib && image->bmh && DibHeaderUsable(*image->bmh);
}

// A negative biHeight marks rows stored top-down; the row count is its magnitude.
int Rows(const BITMAPINFOHEADER& h) {
    return h.biHeight < 0 ? -h.biHeight : h.biHeight;
}

// Rows are padded to four bytes: a 10 x 2 image of 24 bits has a stride of 32, so it needs 40 + 64
// = 104 bytes.
std::size_t DibBytes(const BITMAPINFOHEADER& h) {
    return h.biSize + 4 * static_cast<std::size_t>(DibColorCount(h)) +
           DibStride(h.biWidth, h.biBitCount) * static_cast<std::size_t>(Rows(h));
}

// Makes image hold a new zeroed DIB with this header; false when memory runs out.
bool Allocate(ImageDescriptor* image, const BITMAPINFOHEADER& header) {
    // The old image goes first, so a failed allocation leaves the descriptor empty. For the same
    // reason header must not refer to the header inside image's own block.
    FreeImage(image);
    // GHND zeroes the block, which is what makes a new image's colour table and pixels black.
    HGLOBAL block = GlobalAlloc(GHND, DibBytes(header));
    if (!block)
        return false;
    image->dib = block;
    // The lock is kept on purpose: bmh points into the block until FreeImage unlocks it.
    image->bmh = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    *image->bmh = header;
    return true;
}

BITMAPINFOHEADER Header(int width, int height, int bits) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(DibStride(width, bits) * static_cast<std::size_t>(height));
    h.biXPelsPerMeter = h.biYPelsPerMeter = 3780; // 96 dpi
    return h;
}

// The image as Qt sees it: indexed for 8 bits or fewer, 32-bit colour otherwise.
QImage QtImageOf(const ImageDescriptor& image) {
    const BITMAPINFOHEADER& h = *image.bmh;
    const int rows = Rows(h);
    if (h.biBitCount > 8)
        return DecodeDibRows(reinterpret_cast<const BITMAPINFO*>(image.bmh), BitsOf(image), 0,
                             rows);
    QImage out(h.biWidth, rows, QImage::Format_Indexed8);
    const int colours = DibColorCount(h);
    QList<QRgb> table;
    const BYTE* quads = ColorTableOf(image);
    // DIB table entries are stored blue, green, red, then an unused byte.
    for (int i = 0; i < colours; ++i)
        table.push_back(qRgb(quads[4 * i + 2], quads[4 * i + 1], quads[4 * i]));
    out.setColorTable(table);
    const std::size_t stride = DibStride(h.biWidth, h.biBitCount);
    const int perByte = 8 / h.biBitCount;
    for (int line = 0; line < rows; ++line) {
        const BYTE* row = BitsOf(image) + stride * static_cast<std::size_t>(line);
        uchar* to = out.scanLine(h.biHeight > 0 ? rows - 1 - line : line);
        for (int x = 0; x < h.biWidth; ++x) {
            // Leftmost pixels sit in the highest bits. At 4 bits, x = 2 reads byte 1 with shift 4
            // and x = 3 reads the same byte with shift 0.
            int shift = 8 - h.biBitCount * (x % perByte + 1);
            int index = (row[x / perByte] >> shift) & ((1 << h.biBitCount) - 1);
            // A table may be shorter than the depth allows; an index past its end becomes entry 0
            // so the QImage never holds an index without a colour.
            to[x] = static_cast<uchar>(index < colours ? index : 0);
        }
    }
    return out;
}

// The image file is replaced whole: a failure leaves what was there before.
int WriteFile(LPCSTR fileName, const std::string& bytes) {
    if (!fileName || bytes.empty())
        return IMAGE_FILE_ERROR;
    return ReplaceFileWhole(fileName, bytes.data(), bytes.size()) ? IMAGE_OK : IMAGE_FILE_ERROR;
}

int WriteWithQt(LPCSTR fileName, const ImageDescriptor* image, const char* format,
                int compression) {
    if (!Holds(image))
        return IMAGE_BAD_ARGUMENT;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative value leaves the writer's default compression in place.
    if (compression >= 0)
        writer.setCompression(compression);
    // Encoding goes to the buffer, so a failure here, such as Qt having no writer for the format,
    // happens before the file on disk is touched.
    if (!writer.write(QtImageOf(*image)))
        return IMAGE_FILE_ERROR;
    return WriteFile(fileName,
                     std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string WindowCaption(HWND owner) {
    char caption[256] = "";
    if (owner)
        GetWindowTextA(owner, caption, sizeof caption);
    return caption;
}

} // namespace

int BitmapToImage(HDC dc, HBITMAP bitmap, ImageDescriptor* image) {
    BITMAP bm{};
    // GetObjectA has to fill bm before its size is tested. A bad argument returns here with the
    // caller's old image still intact.
    if (!image || !bitmap || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0)
        return IMAGE_BAD_ARGUMENT;
    if (!Allocate(image, Header(bm.bmWidth, bm.bmHeight, 24)))
        return IMAGE_NO_MEMORY;
    // Fewer rows than asked for counts as failure, and the partly filled image is released rather
    // than returned.
    if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), BitsOf(*image),
                  reinterpret_cast<BITMAPINFO*>(image->bmh), DIB_RGB_COLORS) != bm.bmHeight) {
        FreeImage(image);
        return IMAGE_BAD_ARGUMENT;
    }
    return IMAGE_OK;
}

int CopyImageToClipboard(HWND owner, const ImageDescriptor* image) {
    if (!Holds(image))
        return IMAGE_BAD_ARGUMENT;
    std::size_t size = DibBytes(*image->bmh);
    HGLOBAL copy = GlobalAlloc(GHND, size);
    if (!copy)
        return IMAGE_NO_MEMORY;
    // Header, colour table and pixels are contiguous, so one copy yields the layout CF_DIB
    // expects. It is made before the clipboard is opened, so running out of memory leaves the
    // clipboard's contents alone.
    std::memcpy(GlobalLock(copy), image->bmh, size);
    GlobalUnlock(copy);
    if (!OpenClipboard(owner)) {
        GlobalFree(copy);
        return IMAGE_CLIPBOARD_ERROR;
    }
    EmptyClipboard();
    // On success the clipboard owns the block and it must not be freed here; on failure it is
    // still ours to free.
    bool ok = SetClipboardData(CF_DIB, copy) != nullptr;
    if (!ok)
        GlobalFree(copy);
    CloseClipboard();
    return ok ? IMAGE_OK : IMAGE_CLIPBOARD_ERROR;
}

int PrintImage(HWND owner, HDC printer, int, const ImageDescriptor* image, const RECT* area, int,
               int) {
    if (!Holds(image) || !area || !FindDC(printer))
        return IMAGE_BAD_ARGUMENT;
    PrinterPaintTarget* target = FindPrinterTarget(printer);
    // Only what this call opens is closed by it. Without a printer target both flags are false and
    // the image is drawn straight onto the context.
    bool ownDocument = target && !target->DocumentOpen();
    bool ownPage = target && !target->PageOpen();
    if (ownDocument) {
        std::string name = WindowCaption(owner);
        DOCINFOA doc{static_cast<int>(sizeof(DOCINFOA)), name.c_str(), nullptr, nullptr, 0};
        if (StartDocA(printer, &doc) <= 0)
            return IMAGE_PRINT_ERROR;
    }
    if (ownPage && StartPage(printer) <= 0) {
        if (ownDocument)
            AbortDoc(printer);
        return IMAGE_PRINT_ERROR;
    }
    // Thousandths of an inch to device pixels.
    int dpiX = GetDeviceCaps(printer, LOGPIXELSX), dpiY = GetDeviceCaps(printer, LOGPIXELSY);
    // Widened before multiplying so large values do not overflow; the division truncates. 2500
    // thousandths at 300 dpi give pixel 750.
    auto px = [](LONG thousandths, int dpi) {
        return static_cast<int>(static_cast<long long>(thousandths) * dpi / 1000);
    };
    // Edges are converted rather than sizes, so areas sharing an edge meet on the same pixel.
    int left = px(area->left, dpiX), top = px(area->top, dpiY);
    int right = px(area->right, dpiX), bottom = px(area->bottom, dpiY);
    const BITMAPINFOHEADER& h = *image->bmh;
    SetStretchBltMode(printer, COLORONCOLOR);
    int drawn = StretchDIBits(printer, left, top, right - left, bottom - top, 0, 0, h.biWidth,
                              Rows(h), BitsOf(*image), reinterpret_cast<BITMAPINFO*>(image->bmh),
                              DIB_RGB_COLORS, SRCCOPY);
    // A failed draw does not return at once, because a page or document opened above still has to
    // be ended.
    int result = drawn > 0 ? IMAGE_OK : IMAGE_PRINT_ERROR;
    if (ownPage && EndPage(printer) <= 0)
        return IMAGE_PRINT_ERROR; // cancelled by the abort procedure: the job is gone
    if (ownDocument && EndDoc(printer) <= 0)
        result = IMAGE_PRINT_ERROR;
    return result;
}

void FreeImage(ImageDescriptor* image) {
    if (!image)
        return;
    // Clearing both pointers after the release makes a second call do nothing.
    if (image->dib) {
        GlobalUnlock(image->dib);
        GlobalFree(image->dib);
    }
    image->dib = nullptr;
    image->bmh = nullptr;
}

int AllocateImage(ImageDescriptor* image, int width, int height, int bitsPerPixel) {
    // The side limit keeps the byte count within biSizeImage's 32 bits: 32767 x 32767 at 24 bits
    // is 98304 * 32767 = 3,221,127,168 bytes.
    if (!image || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24))
        return IMAGE_BAD_ARGUMENT;
    return Allocate(image, Header(width, height, bitsPerPixel)) ? IMAGE_OK : IMAGE_NO_MEMORY;
}

// Tries an exact indexed copy first and falls back to dithering, then writes the table and pixels
// into the block result already holds. result must therefore be allocated beforehand, and it is
// left unchanged when an error is returned.
int ReduceImageColors(int colors, const ImageDescriptor* source, ImageDescriptor* result) {
    if (!Holds(source) || !Holds(result) || colors < 2 || colors > 256 ||
        result->bmh->biBitCount != 8 || result->bmh->biWidth != source->bmh->biWidth ||
        Rows(*result->bmh) != Rows(*source->bmh))
        return IMAGE_BAD_ARGUMENT;
    QImage rgb = QtImageOf(*source).convertToFormat(QImage::Format_RGB32);
    // The picture's own colours when they fit (graphs have few), else Qt's 256-colour choice.
    std::vector<QRgb> own = DibColorTable(rgb, 8, {});
    QImage indexed;
    if (own.size() <= static_cast<std::size_t>(colors)) {
        QList<QRgb> table(own.begin(), own.end());
        std::unordered_map<QRgb, int> index;
        for (int i = 0; i < table.size(); ++i)
            index[table[i]] = i;
        // DibColorTable gives a fixed table when the colours do not fit; check it is exact.
        bool exact = true;
        indexed = QImage(rgb.size(), QImage::Format_Indexed8);
        indexed.setColorTable(table);
        for (int y = 0; y < rgb.height() && exact; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            uchar* out = indexed.scanLine(y);
            for (int x = 0; x < rgb.width(); ++x) {
                // The top byte of an RGB32 pixel carries no colour, so it is set to 0xFF to
                // compare equal to opaque table entries.
                auto it = index.find(in[x] | 0xFF000000u);
                if (it == index.end()) {
                    exact = false;
                    break;
                }
                out[x] = static_cast<uchar>(it->second);
            }
        }
        // A null image sends control to the dithering step below.
        if (!exact)
            indexed = QImage();
    }
    if (indexed.isNull()) {
        // The fallback works for 256 colours alone: asking for 16 when the picture has 20 ends
        // here.
        if (colors != 256)
            return IMAGE_BAD_ARGUMENT;
        indexed = rgb.convertToFormat(QImage::Format_Indexed8, Qt::ColorOnly | Qt::DiffuseDither);
    }
    if (indexed.isNull() || indexed.colorCount() > 256)
        return IMAGE_NO_MEMORY;
    BITMAPINFOHEADER& h = *result->bmh;
    QList<QRgb> table = indexed.colorTable();
    BYTE* quads = ColorTableOf(*result);
    std::memset(quads, 0, 4 * 256);
    for (int i = 0; i < table.size(); ++i) {
        quads[4 * i] = static_cast<BYTE>(qBlue(table[i]));
        quads[4 * i + 1] = static_cast<BYTE>(qGreen(table[i]));
        quads[4 * i + 2] = static_cast<BYTE>(qRed(table[i]));
    }
    // The table keeps its 256 entries, so the layout of the block stays as allocated.
    h.biClrUsed = 0;
    const std::size_t stride = DibStride(h.biWidth, 8);
    const int rows = Rows(h);
    // Rows are written in the order result's own height calls for, which may differ from the
    // source's. Copying biWidth bytes leaves the row padding as it was.
    for (int line = 0; line < rows; ++line) {
        BYTE* row = BitsOf(*result) + stride * static_cast<std::size_t>(line);
        std::memcpy(row, indexed.constScanLine(h.biHeight > 0 ? rows - 1 - line : line),
                    static_cast<std::size_t>(h.biWidth));
    }
    return IMAGE_OK;
}

// The compression argument is unnamed because it is ignored; -1 tells WriteWithQt not to set one.
int SaveImageBmp(LPCSTR fileName, const ImageDescriptor* image, int) {
    return WriteWithQt(fileName, image, "bmp", -1);
}

int SaveImageTiff(LPCSTR fileName, const ImageDescriptor* image, int compression) {
    return WriteWithQt(fileName, image, "tiff", compression);
}

int SaveImagePcx(LPCSTR fileName, const ImageDescriptor* image) {
    if (!Holds(image))
        return IMAGE_BAD_ARGUMENT;
    QImage picture = QtImageOf(*image);
    if (picture.format() == QImage::Format_Indexed8) {
        // Smaller tables fill up to the 256 entries that the file's palette holds.
        QList<QRgb> table = picture.colorTable();
        // Padding is appended, so existing pixel indexes keep their colours; a 16-colour table
        // gains 240 black entries.
        while (table.size() < 256)
            table.push_back(qRgb(0, 0, 0));
        picture.setColorTable(table);
    }
    return WriteFile(fileName, EncodePcx(picture));
}
