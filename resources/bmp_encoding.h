// A canvas as the bytes of a 24-bit BMP file, the form in which images are registered.
#pragma once

#include "resources/pixel_canvas.h"

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> EncodeBmp24(const PixelCanvas& canvas);
