// The toolbar images: one horizontal strip of square images per icon size (64, 48, 32, 24), in
// a normal and a disabled (grayed) form. The image index is the position in the strip.
#pragma once

#include "resources/pixel_canvas.h"

// Images 0 to 22 serve the buttons, 23 and 24 the expanded state of the what-if group.
inline constexpr int kToolbarImageCount = 25;
// The colour behind every image (the toolbar's face colour).
inline constexpr Rgb kToolbarFace = {236, 236, 236};

// A strip of kToolbarImageCount images of size x size pixels.
PixelCanvas BuildToolbarStrip(int size, bool disabled);
