// PCX files: a 128-byte header, each scan line run-length encoded plane by plane, and for 8-bit
// images the 256-colour palette behind the 0x0C marker.
#include "platform/pcx_p.h"

#include <cstdint>

namespace {

void PutWord(std::string& out, std::size_t at, unsigned value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Runs of up to 63 equal bytes become a count byte (0xC0 | n) and the value; a single byte below
// 0xC0 stands for itself.
void EncodeLine(std::string& out, const std::uint8_t* line, int length) {
    int i = 0;
    while (i < length) {
        int run = 1;
        while (i + run < length && run < 63 && line[i + run] == line[i])
            ++run;
        if (run > 1 || (line[i] & 0xC0) == 0xC0)
            out += static_cast<char>(0xC0 | run);
        out += static_cast<char>(line[i]);
        i += run;
    }
}

} // namespace

std::string EncodePcx(const QImage& image) {
    if (image.isNull() || image.width() > 65535 || image.height() > 65535)
        return std::string();
    const bool indexed = image.format() == QImage::Format_Indexed8 && image.colorCount() <= 256;
    const int planes = indexed ? 1 : 3;
    const int width = image.width();
    const int bytesPerLine = width + (width & 1); // even, as the format asks
    std::string out(128, '\0');
    out[0] = 0x0A; // manufacturer
    out[1] = 5;    // version with a 256-colour palette
    out[2] = 1;    // run-length encoding
    out[3] = 8;    // bits per pixel and plane
    PutWord(out, 4, 0);
    PutWord(out, 6, 0);
    PutWord(out, 8, static_cast<unsigned>(width - 1));
    PutWord(out, 10, static_cast<unsigned>(image.height() - 1));
    PutWord(out, 12, 96);
    PutWord(out, 14, 96);
    out[65] = static_cast<char>(planes);
    PutWord(out, 66, static_cast<unsigned>(bytesPerLine));
    PutWord(out, 68, 1); // colour palette
    QImage rgb = indexed ? image : image.convertToFormat(QImage::Format_RGB32);
    std::basic_string<std::uint8_t> line(static_cast<std::size_t>(bytesPerLine), 0);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = rgb.constScanLine(y);
        for (int plane = 0; plane < planes; ++plane) {
            for (int x = 0; x < width; ++x) {
                if (indexed) {
                    line[static_cast<std::size_t>(x)] = row[x];
                } else {
                    QRgb c = reinterpret_cast<const QRgb*>(row)[x];
                    line[static_cast<std::size_t>(x)] =
                        static_cast<std::uint8_t>(plane == 0   ? qRed(c)
                                                  : plane == 1 ? qGreen(c)
                                                               : qBlue(c));
                }
            }
            EncodeLine(out, line.data(), bytesPerLine);
        }
    }
    if (indexed) {
        out += static_cast<char>(0x0C);
        QList<QRgb> table = image.colorTable();
        for (int i = 0; i < 256; ++i) {
            QRgb c = i < table.size() ? table[i] : 0;
            out += static_cast<char>(qRed(c));
            out += static_cast<char>(qGreen(c));
            out += static_cast<char>(qBlue(c));
        }
    }
    return out;
}
