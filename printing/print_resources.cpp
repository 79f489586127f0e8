/*
 * Registers the cancel dialog and the makers of the two report logos, both drawn by one routine in
 * different sizes and colours.
 */
#include "printing/print_resources.h"

#include "platform/resources.h"
#include "resources/canvas_pixels.h"
#include "resources/pixel_canvas.h"

namespace {

// A water drop over three waves, in the given colours.
PixelCanvas DrawLogo(int width, int height, Rgb drop, Rgb wave) {
    PixelCanvas canvas(width, height, Rgb{255, 255, 255});
    // The logo keeps its shape in a square frame centred on the canvas: for 148 x 162 the side is
    // 148 and the frame starts at (0, 7).
    int side = width < height ? width : height;
    canvas.SetFrame((width - side) / 2, (height - side) / 2, side);
    canvas.FillPolygon({0.5, 0.05, 0.72, 0.42, 0.28, 0.42}, drop);
    canvas.FillEllipse(0.5, 0.5, 0.23, 0.23, drop);
    for (int i = 0; i < 3; ++i) {
        // The three waves lie at heights 0.80, 0.86 and 0.92 of the frame.
        double y = 0.8 + 0.06 * i;
        canvas.Line(0.12, y, 0.3, y - 0.03, 0.025, wave);
        canvas.Line(0.3, y - 0.03, 0.5, y, 0.025, wave);
        canvas.Line(0.5, y, 0.7, y - 0.03, 0.025, wave);
        canvas.Line(0.7, y - 0.03, 0.88, y, 0.025, wave);
    }
    return canvas;
}

} // namespace

void RegisterPrintResources() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterDialogTemplate(PrintCancelDialogTemplate());
    RegisterImageMaker(MAKEINTRESOURCEA(kBitmapMonoLogo), [] {
        return CanvasPixels(DrawLogo(148, 162, Rgb{0, 0, 0}, Rgb{0, 0, 0}));
    });
    RegisterImageMaker(MAKEINTRESOURCEA(kBitmapColourLogo), [] {
        return CanvasPixels(DrawLogo(950, 950, Rgb{20, 110, 200}, Rgb{0, 150, 170}));
    });
}
