// A canvas as the bytes of a 24-bit BMP file, the form in which the program's pictures were once
// registered: tests compare the pictures drawn on load with it.
// BMP file: 14-byte file header, 40-byte info header, bottom-up rows of BGR padded to 4 bytes.
#pragma once

#include "resources/pixel_canvas.h"

#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> EncodeBmp24(const PixelCanvas& canvas) {
    auto put16 = [](std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
        out[at] = static_cast<std::uint8_t>(v);
        out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&put16](std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
        put16(out, at, v & 0xFFFF);
        put16(out, at + 2, v >> 16);
    };
    const std::uint32_t width = static_cast<std::uint32_t>(canvas.Width());
    const std::uint32_t height = static_cast<std::uint32_t>(canvas.Height());
    const std::uint32_t stride = (width * 3 + 3) & ~3u;
    const std::uint32_t headers = 14 + 40;
    std::vector<std::uint8_t> out(headers + stride * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(out.size()));
    put32(out, 10, headers);
    put32(out, 14, 40);
    put32(out, 18, width);
    put32(out, 22, height);
    put16(out, 26, 1);  // planes
    put16(out, 28, 24); // bits per pixel
    put32(out, 34, stride * height);
    put32(out, 38, 2835); // 72 dpi
    put32(out, 42, 2835);
    for (std::uint32_t y = 0; y < height; ++y) {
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
