// A canvas as the pixels that the layer's image registry takes from a picture the program draws.
#pragma once

#include "platform/resources.h"
#include "resources/pixel_canvas.h"

// The pixels stay in the canvas, which the result keeps: a large drawing is not copied.
RgbPixels CanvasPixels(PixelCanvas&& canvas);
