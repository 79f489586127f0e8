// Canvas pixels to the registry's form: the canvas already keeps red-green-blue rows top-down.
#include "resources/canvas_pixels.h"

#include <memory>
#include <utility>

static_assert(sizeof(Rgb) == 3, "a canvas pixel is three packed bytes");

RgbPixels CanvasPixels(PixelCanvas&& canvas) {
    auto kept = std::make_shared<const PixelCanvas>(std::move(canvas));
    RgbPixels pixels;
    pixels.width = kept->Width();
    pixels.height = kept->Height();
    pixels.data = reinterpret_cast<const std::uint8_t*>(kept->Pixels().data());
    pixels.owner = std::move(kept);
    return pixels;
}
