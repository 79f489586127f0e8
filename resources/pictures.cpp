// Background and logo pictures: gradients, waves and lettering on the software canvas.
#include "resources/pictures.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the window background and the About logo from code, with no image files. Both builders
// create a canvas, set a frame that maps drawing units to pixels, and paint from back to front,
// since later shapes cover earlier ones. Colours are blended channel by channel by one helper,
// which limits the blend factor to 0..1 so that a channel stays between its two ends and fits a
// byte: 214 and 150 at 0.5 give 182.
Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [t](int x, int y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

constexpr Rgb kSkyTop = {214, 232, 246};
constexpr Rgb kSkyLow = {150, 196, 232};
constexpr Rgb kWaterTop = {46, 120, 190};
constexpr Rgb kWaterDeep = {12, 48, 104};
// Share of the height above the water line; at 640 rows the water starts at row 371.
constexpr double kHorizon = 0.58;

// Light crests on the water: rows of short sine strokes.
void Waves(PixelCanvas& c, int width, int height) {
    const double aspect = static_cast<double>(width) / height;
    c.SetFrame(0, 0, height); // x runs 0..aspect, y 0..1
    // Rows run from y 0.63 down to 0.96, and each is higher, longer, thicker and nearer the water
    // colour than the one above, which gives depth.
    for (int row = 0; row < 7; ++row) {
        const double y = kHorizon + 0.05 + row * 0.055;
        const double amplitude = 0.004 + row * 0.0015;
        const double period = 0.10 + row * 0.03;
        const Rgb colour = Mix({190, 225, 250}, kWaterTop, 0.2 + row * 0.1);
        // A stroke covers one period and the next starts 1.6 periods on, leaving a gap of 0.6.
        for (double x0 = 0.0; x0 < aspect; x0 += period * 1.6) {
            double px = x0, py = y;
            for (double x = x0; x < x0 + period; x += period / 12) {
                // The sine runs through half a wave, and y grows downwards, so subtracting it
                // makes an upward arch.
                const double yy = y - amplitude * std::sin((x - x0) / period * 3.14159265);
                c.Line(px, py, x, yy, 0.0025 + row * 0.0006, colour);
                px = x;
                py = yy;
            }
        }
    }
}

} // namespace

PixelCanvas BuildBackgroundPicture(int width, int height) {
    PixelCanvas c(width, height, kSkyTop);
    const int horizon = static_cast<int>(height * kHorizon);
    for (int y = 0; y < height; ++y) {
        // The comparison also protects the division: with horizon 0 the sky branch is never taken.
        const Rgb colour = y < horizon ? Mix(kSkyTop, kSkyLow, static_cast<double>(y) / horizon)
                                       : Mix(kWaterTop, kWaterDeep,
                                             static_cast<double>(y - horizon) / (height - horizon));
        c.FillRow(y, colour);
    }
    Waves(c, width, height);
    // The program's name high on the right, in the sky.
    c.SetFrame(0, 0, height);
    const double aspect = static_cast<double>(width) / height;
    const double textHeight = 0.07;
    const double w = PixelCanvas::TextWidth(textHeight, "KELDOR");
    // At 960 x 600 the aspect is 1.6 and the name 0.35 wide, so it starts at x 1.2.
    c.Text(aspect - w - 0.05, 0.06, textHeight, "KELDOR", {90, 150, 205});
    return c;
}

PixelCanvas BuildAboutLogo() {
    PixelCanvas c(kAboutLogoWidth, kAboutLogoHeight, {255, 255, 255});
    c.SetFrame(0, 0, kAboutLogoWidth); // x 0..1, y 0..1.2
    // A water drop above three waves.
    c.FillPolygon({0.5, 0.06, 0.30, 0.40, 0.70, 0.40}, kWaterTop);
    // The circle covers the base of the triangle, so the two shapes join into one drop.
    c.FillEllipse(0.5, 0.48, 0.23, 0.23, kWaterTop);
    c.FillEllipse(0.42, 0.46, 0.05, 0.09, {150, 200, 240});
    for (int i = 0; i < 3; ++i) {
        const double y = 0.80 + i * 0.05;
        double px = 0.12, py = y;
        for (double x = 0.12; x <= 0.88; x += 0.02) {
            const double yy = y + 0.015 * std::sin((x - 0.12) * 18.0);
            c.Line(px, py, x, yy, 0.018, Mix(kWaterTop, kWaterDeep, i / 2.0));
            px = x;
            py = yy;
        }
    }
    const double h = 0.12;
    c.Text(0.5 - PixelCanvas::TextWidth(h, "KELDOR") / 2, 0.96, h, "KELDOR", kWaterDeep);
    return c;
}
