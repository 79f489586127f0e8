// The program's own pictures: the main window's background (one drawing for every screen shape,
// made at the size asked for) and the About box logo.
#pragma once

#include "resources/pixel_canvas.h"

// The background picture at width x height pixels.
PixelCanvas BuildBackgroundPicture(int width, int height);

// The About box logo, 750 x 900 pixels.
inline constexpr int kAboutLogoWidth = 750;
inline constexpr int kAboutLogoHeight = 900;
PixelCanvas BuildAboutLogo();
