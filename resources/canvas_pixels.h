// A canvas as the pixels that the layer's image registry takes from a picture the program draws.
#pragma once

#include "platform/resources.h"
#include "resources/pixel_canvas.h"

RgbPixels CanvasPixels(const PixelCanvas& canvas);
