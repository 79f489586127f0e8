// Packed DIBs (the CF_DIB clipboard format) to and from QImage.
#include "platform/clipboard_p.h"

#include <cstring>

namespace {

// Translates between a packed DIB held as raw bytes and a QImage, one function for each direction.
// The reader validates the header fields, works out where the colour table and the rows start,
// checks both against the block's size and then rebuilds the picture row by row. The writer emits
// one fixed layout, 24-bit uncompressed and bottom-up, which the reader accepts again. Both
// assemble numbers byte by byte, so neither the host's byte order nor the alignment of the block
// matters.
constexpr std::size_t kInfoHeaderSize = 40;
constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitfields = 3;

DWORD ReadDword(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}
WORD ReadWord(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

void PutDword(std::string& out, DWORD v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutWord(std::string& out, WORD v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

} // namespace

QImage ImageFromPackedDib(const BYTE* data, std::size_t size) {
    if (size < kInfoHeaderSize || ReadDword(data) < kInfoHeaderSize)
        return QImage();
    const std::size_t headerSize = ReadDword(data);
    const auto width = static_cast<int32_t>(ReadDword(data + 4));
    const auto height = static_cast<int32_t>(ReadDword(data + 8));
    const int bits = ReadWord(data + 14);
    const DWORD compression = ReadDword(data + 16);
    const DWORD colorsUsed = ReadDword(data + 32);
    // A negative height is legal and marks a top-down image. The lower bound also keeps the
    // negation further down from overflowing.
    if (width <= 0 || height == 0 || width > 32768 || height > 32768 || height < -32768)
        return QImage();
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (!paletted && bits != 24 && bits != 32)
        return QImage();
    if (compression != kBiRgb && !(compression == kBiBitfields && bits == 32))
        return QImage();
    std::size_t offset = headerSize;
    // With the 40-byte header the masks sit between header and pixels, so the pixels start at 52.
    // A longer header gets no extra skip.
    if (compression == kBiBitfields && headerSize == kInfoHeaderSize)
        offset += 12; // the three masks; the layer reads the usual 8-8-8 layout
    // A zero colour count stands for the full table, so 4 bits per pixel gives 16 entries of 4
    // bytes each.
    std::size_t paletteSize = paletted ? (colorsUsed ? colorsUsed : (1u << bits)) : 0;
    if (paletteSize > 256 || offset + paletteSize * 4 > size)
        return QImage();
    const BYTE* palette = data + offset;
    offset += paletteSize * 4;
    const int rows = height < 0 ? -height : height;
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which rounds up to
    // 16 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (offset + stride * rows > size)
        return QImage();
    QImage image(width, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        const int sourceRow = height < 0 ? y : rows - 1 - y;
        const BYTE* row = data + offset + stride * sourceRow;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (paletted) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const int shift = 8 - bits * (x % perByte + 1);
                std::size_t index = (row[x / perByte] >> shift) & ((1 << bits) - 1);
                // A table shorter than the bit depth allows can be overrun by a pixel value; such
                // pixels take the first colour.
                if (index >= paletteSize)
                    index = 0;
                const BYTE* c = palette + index * 4;
                out[x] = qRgb(c[2], c[1], c[0]);
            } else {
                const BYTE* c = row + static_cast<std::size_t>(x) * (bits / 8);
                out[x] = qRgb(c[2], c[1], c[0]);
            }
        }
    }
    return image;
}

std::string PackedDibFromImage(const QImage& source) {
    if (source.isNull())
        return std::string();
    // The loop below reads each row as QRgb values, which needs a 32-bit format whatever the
    // source had.
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const std::size_t stride = ((static_cast<std::size_t>(width) * 24 + 31) / 32) * 4;
    std::string out;
    out.reserve(kInfoHeaderSize + stride * height);
    PutDword(out, kInfoHeaderSize);
    PutDword(out, static_cast<DWORD>(width));
    PutDword(out, static_cast<DWORD>(height)); // bottom-up
    PutWord(out, 1);
    PutWord(out, 24);
    PutDword(out, kBiRgb);
    PutDword(out, static_cast<DWORD>(stride * height));
    PutDword(out, 3780); // 96 dpi in pixels per metre
    PutDword(out, 3780);
    PutDword(out, 0);
    PutDword(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::size_t written = 0;
        for (int x = 0; x < width; ++x, written += 3) {
            out += static_cast<char>(qBlue(row[x]));
            out += static_cast<char>(qGreen(row[x]));
            out += static_cast<char>(qRed(row[x]));
        }
        // Fills the row up to the stride: 5 pixels write 15 bytes and get one zero.
        out.append(stride - written, '\0');
    }
    return out;
}
