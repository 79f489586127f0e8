// Canvas pixels to the registry's form: the canvas already keeps red-green-blue rows top-down.
#include "resources/canvas_pixels.h"

#include <cstring>

static_assert(sizeof(Rgb) == 3, "a canvas pixel is three packed bytes");

RgbPixels CanvasPixels(const PixelCanvas& canvas) {
    RgbPixels pixels;
    pixels.width = canvas.Width();
    pixels.height = canvas.Height();
    pixels.bytes.resize(canvas.Pixels().size() * 3);
    if (!pixels.bytes.empty())
        std::memcpy(pixels.bytes.data(), canvas.Pixels().data(), pixels.bytes.size());
    return pixels;
}
