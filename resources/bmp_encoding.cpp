// BMP file: 14-byte file header, 40-byte info header, bottom-up rows of BGR padded to 4 bytes.
#include "resources/bmp_encoding.h"

namespace {

// Stores the low byte first, as BMP requires, so 24 becomes 18 00 in hex. Nothing checks the
// range: at + 1 must lie inside out.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

} // namespace

std::vector<std::uint8_t> EncodeBmp24(const PixelCanvas& canvas) {
    const std::uint32_t width = static_cast<std::uint32_t>(canvas.Width());
    const std::uint32_t height = static_cast<std::uint32_t>(canvas.Height());
    // Rounds the row up to a multiple of 4 bytes. Width 5 gives 15 + 3 = 18, cut to 16, so one
    // padding byte; width 4 stays at 12.
    const std::uint32_t stride = (width * 3 + 3) & ~3u;
    const std::uint32_t headers = 14 + 40;
    // The zero fill also supplies the row padding, the reserved fields and compression 0
    // (uncompressed), so the code below writes only nonzero fields.
    std::vector<std::uint8_t> out(headers + stride * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, headers);
    Put32(out, 14, 40);
    Put32(out, 18, width);
    Put32(out, 22, height);
    Put16(out, 26, 1);  // planes
    Put16(out, 28, 24); // bits per pixel
    Put32(out, 34, stride * height);
    Put32(out, 38, 2835); // 72 dpi
    Put32(out, 42, 2835);
    for (std::uint32_t y = 0; y < height; ++y) {
        // A positive height in the header means bottom-up rows, so canvas row 0 goes last: with
        // height 3 it starts at 54 + 2 * stride.
        std::uint8_t* row = out.data() + headers + (height - 1 - y) * stride;
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgb p = canvas.At(static_cast<int>(x), static_cast<int>(y));
            row[3 * x] = p.b;
            row[3 * x + 1] = p.g;
            row[3 * x + 2] = p.r;
        }
    }
    return out;
}
