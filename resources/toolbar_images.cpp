// Toolbar images drawn from simple shapes in a unit square, so every size is sharp.
#include "resources/toolbar_images.h"

#include <iterator>

namespace {

// Paints each toolbar picture on a canvas of its own and joins the pictures into one strip.
// Coordinates are fractions of the picture's side with y growing downward, and a later shape
// covers an earlier one, so the order of calls within a drawing is part of the picture. Shared
// helpers paint common bases such as the page, disk, bars and target, and the image functions add
// their marks on top. The table of drawings fixes which picture gets which index, and the strip
// builder runs it in that order.
constexpr Rgb kInk = {32, 32, 40};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kPaper = {250, 250, 244};
constexpr Rgb kBlue = {30, 90, 190};
constexpr Rgb kWater = {40, 140, 220};
constexpr Rgb kLightBlue = {150, 200, 240};
constexpr Rgb kYellow = {240, 190, 40};
constexpr Rgb kGreen = {40, 150, 60};
constexpr Rgb kRed = {200, 40, 40};
constexpr Rgb kGray = {130, 130, 140};
constexpr Rgb kSteel = {170, 175, 185};
constexpr Rgb kOrange = {230, 120, 30};

using Draw = void (*)(PixelCanvas&);

void Sheet(PixelCanvas& c) {
    // The border is not stroked: a dark page is filled first and a paper one, inset by 0.05 on the
    // straight sides, is laid over it.
    c.FillPolygon({0.18, 0.08, 0.62, 0.08, 0.82, 0.28, 0.82, 0.92, 0.18, 0.92}, kInk);
    c.FillPolygon({0.23, 0.13, 0.60, 0.13, 0.77, 0.30, 0.77, 0.87, 0.23, 0.87}, kPaper);
    c.FillPolygon({0.60, 0.13, 0.77, 0.30, 0.60, 0.30}, kSteel);
}

void TableLines(PixelCanvas& c) {
    // Gives four rows, at 0.38, 0.50, 0.62 and 0.74; the next would be 0.86, past the limit and
    // too near the page's lower edge.
    for (double y = 0.38; y < 0.85; y += 0.12)
        c.Line(0.30, y, 0.70, y, 0.05, kGray);
}

void Floppy(PixelCanvas& c) {
    c.FillRect(0.12, 0.12, 0.88, 0.88, kBlue);
    c.FillRect(0.28, 0.12, 0.72, 0.40, kSteel);
    c.FillRect(0.56, 0.16, 0.66, 0.36, kBlue);
    c.FillRect(0.24, 0.56, 0.76, 0.88, kPaper);
}

void BarGraph(PixelCanvas& c) {
    c.Line(0.14, 0.10, 0.14, 0.88, 0.06, kInk);
    c.Line(0.14, 0.88, 0.92, 0.88, 0.06, kInk);
    c.FillRect(0.24, 0.55, 0.36, 0.85, kWater);
    c.FillRect(0.44, 0.35, 0.56, 0.85, kGreen);
    c.FillRect(0.64, 0.45, 0.76, 0.85, kOrange);
}

void Target(PixelCanvas& c) {
    // The discs must go from large to small, as each covers the middle of the last and leaves a
    // ring 0.10 wide.
    c.FillEllipse(0.5, 0.5, 0.42, 0.42, kRed);
    c.FillEllipse(0.5, 0.5, 0.32, 0.32, kWhite);
    c.FillEllipse(0.5, 0.5, 0.22, 0.22, kRed);
    c.FillEllipse(0.5, 0.5, 0.12, 0.12, kWhite);
}

void Label(PixelCanvas& c, const char* text, Rgb colour) {
    const double h = 0.30;
    // The plate is sized from the measured text, so any short label stays centred: a width of 0.20
    // gives a plate from 0.36 to 0.64, with 0.04 spare on each side. Callers draw the label last,
    // since the plate blanks what lies under it.
    const double w = PixelCanvas::TextWidth(h, text);
    c.FillRect(0.5 - w / 2 - 0.04, 0.66, 0.5 + w / 2 + 0.04, 0.99, kWhite);
    c.Text(0.5 - w / 2, 0.675, h, text, colour);
}

void Drop(PixelCanvas& c, double cx, double cy, double r) {
    // The base corners lie practically on the circle's edge (0.87 and 0.5 squared add up to about
    // 1), so the tip runs into the round part without a step. The tip reaches 2.1 r above the
    // centre, which limits how large r can be: the source image's 0.60 and 0.28 put it at 0.012,
    // just inside the square.
    c.FillPolygon({cx, cy - 2.1 * r, cx - 0.87 * r, cy - 0.5 * r, cx + 0.87 * r, cy - 0.5 * r},
                  kWater);
    c.FillEllipse(cx, cy, r, r, kWater);
    c.FillEllipse(cx - 0.35 * r, cy - 0.1 * r, 0.2 * r, 0.3 * r, kLightBlue);
}

void Chevrons(PixelCanvas& c, bool right) {
    const double d = right ? 1.0 : -1.0;
    for (double x : {0.32, 0.58}) {
        // The left-pointing form mirrors the right one about 0.5: starts at 0.20 and 0.46 become
        // 0.80 and 0.54, and d turns the tips the other way.
        const double x0 = right ? x - 0.12 : 1.0 - x + 0.12;
        c.Line(x0, 0.22, x0 + d * 0.2, 0.5, 0.10, kBlue);
        c.Line(x0 + d * 0.2, 0.5, x0, 0.78, 0.10, kBlue);
    }
}

void New(PixelCanvas& c) {
    Sheet(c);
    c.Line(0.50, 0.45, 0.50, 0.75, 0.09, kGreen);
    c.Line(0.35, 0.60, 0.65, 0.60, 0.09, kGreen);
}
void Open(PixelCanvas& c) {
    c.FillPolygon({0.08, 0.22, 0.38, 0.22, 0.45, 0.30, 0.86, 0.30, 0.86, 0.84, 0.08, 0.84},
                  kOrange);
    c.FillPolygon({0.20, 0.44, 0.96, 0.44, 0.86, 0.84, 0.08, 0.84}, kYellow);
}
void Save(PixelCanvas& c) {
    Floppy(c);
}
void SaveAs(PixelCanvas& c) {
    Floppy(c);
    c.Line(0.50, 0.98, 0.95, 0.50, 0.12, kOrange);
    // Repaints the lower end of the orange stroke, so it has to follow it.
    c.Line(0.50, 0.98, 0.56, 0.92, 0.12, kInk);
}
void Printer(PixelCanvas& c) {
    c.FillRect(0.28, 0.10, 0.72, 0.40, kPaper);
    c.FillRect(0.10, 0.38, 0.90, 0.74, kGray);
    c.FillRect(0.28, 0.62, 0.72, 0.92, kPaper);
    c.FillEllipse(0.80, 0.47, 0.04, 0.04, kGreen);
    // The rows have the same gray as the printer's body, so they show only where they cross the
    // paper.
    TableLines(c);
}
void Stored(PixelCanvas& c) {
    Sheet(c);
    TableLines(c);
    c.FillEllipse(0.62, 0.62, 0.18, 0.18, kInk);
    c.FillEllipse(0.62, 0.62, 0.12, 0.12, kLightBlue);
    // The handle starts about 0.17 from the lens centre, inside the dark rim (0.12 to 0.18), so
    // the two join without a gap.
    c.Line(0.74, 0.74, 0.92, 0.92, 0.09, kInk);
}
void About(PixelCanvas& c) {
    c.FillEllipse(0.5, 0.5, 0.42, 0.42, kBlue);
    c.FillEllipse(0.5, 0.28, 0.07, 0.07, kWhite);
    c.FillRect(0.43, 0.42, 0.57, 0.78, kWhite);
}
void Metal(PixelCanvas& c) {
    c.FillRect(0.10, 0.32, 0.90, 0.68, kSteel);
    c.FillRect(0.10, 0.32, 0.90, 0.40, kWhite);
    // The end ellipses' half height of 0.18 matches the bar's 0.32 to 0.68, which makes the bar
    // read as a round pipe.
    c.FillEllipse(0.10, 0.50, 0.06, 0.18, kGray);
    c.FillEllipse(0.90, 0.50, 0.06, 0.18, kGray);
    c.FillEllipse(0.40, 0.58, 0.05, 0.04, kOrange);
    c.FillEllipse(0.62, 0.52, 0.04, 0.04, kOrange);
}
void Product(PixelCanvas& c) {
    c.FillRect(0.22, 0.16, 0.78, 0.90, kBlue);
    c.FillRect(0.22, 0.36, 0.78, 0.42, kLightBlue);
    c.FillRect(0.22, 0.66, 0.78, 0.72, kLightBlue);
    c.FillRect(0.40, 0.08, 0.52, 0.16, kInk);
}
void InputProduct(PixelCanvas& c) {
    // The outline turns inward where the neck meets the body, so this drawing needs FillPolygon to
    // handle shapes that are not convex.
    c.FillPolygon({0.38, 0.08, 0.62, 0.08, 0.62, 0.38, 0.86, 0.90, 0.14, 0.90, 0.38, 0.38}, kInk);
    c.FillPolygon({0.30, 0.60, 0.70, 0.60, 0.80, 0.84, 0.20, 0.84}, kGreen);
    c.Line(0.80, 0.10, 0.80, 0.36, 0.07, kRed);
    c.Line(0.67, 0.23, 0.93, 0.23, 0.07, kRed);
}
void Source(PixelCanvas& c) {
    Drop(c, 0.5, 0.60, 0.28);
}
void PhCurve(PixelCanvas& c) {
    c.Line(0.14, 0.10, 0.14, 0.88, 0.06, kInk);
    c.Line(0.14, 0.88, 0.92, 0.88, 0.06, kInk);
    // This is the curve's own value at x = 0.16, where the fraction below is zero, so the first
    // segment starts on the curve.
    double px = 0.16, py = 0.80;
    for (double x = 0.20; x <= 0.90; x += 0.05) {
        // A rise that flattens out: halfway up (y = 0.49) at x = 0.31, and about 0.28 at x = 0.90.
        // It approaches 0.18 without reaching it.
        const double y = 0.80 - 0.62 * (x - 0.16) / (x - 0.16 + 0.15);
        c.Line(px, py, x, y, 0.06, kRed);
        px = x;
        py = y;
    }
}
void WhatIf(PixelCanvas& c) {
    c.FillEllipse(0.5, 0.5, 0.42, 0.42, kYellow);
    c.Text(0.30, 0.22, 0.56, "?", kInk);
}
void VaryT(PixelCanvas& c) {
    Sheet(c);
    TableLines(c);
    Label(c, "T", kRed);
}
void GraphT(PixelCanvas& c) {
    BarGraph(c);
    // Ends at 0.34, just above the tallest bar's top at 0.35, so the letter stays clear of the
    // bars.
    c.Text(0.62, 0.06, 0.28, "T", kRed);
}
void VaryP(PixelCanvas& c) {
    Sheet(c);
    TableLines(c);
    Label(c, "pH", kBlue);
}
void GraphP(PixelCanvas& c) {
    BarGraph(c);
    // Starts further left than the single T of the other bar graph, because two letters need more
    // room.
    c.Text(0.52, 0.06, 0.28, "pH", kBlue);
}
void Graph3D(PixelCanvas& c) {
    for (int i = 0; i < 3; ++i) {
        // The boxes start at 0.12, 0.36 and 0.60 with tops at 0.55, 0.40 and 0.25. Front (0.16)
        // plus side face (0.08) equals the 0.24 step, so neighbours touch without overlapping.
        const double x = 0.12 + 0.24 * i, top = 0.55 - 0.15 * i;
        c.FillPolygon({x, top, x + 0.16, top, x + 0.24, top - 0.08, x + 0.08, top - 0.08}, kWhite);
        c.FillRect(x, top, x + 0.16, 0.88, kWater);
        c.FillPolygon({x + 0.16, top, x + 0.24, top - 0.08, x + 0.24, 0.80, x + 0.16, 0.88}, kBlue);
    }
    c.Text(0.08, 0.06, 0.22, "3D", kInk);
}
void PhTarget(PixelCanvas& c) {
    Target(c);
    Label(c, "pH", kBlue);
}
void DicTarget(PixelCanvas& c) {
    Target(c);
    Label(c, "C", kBlue);
}
void IndexTarget(PixelCanvas& c) {
    Target(c);
    Label(c, "I", kBlue);
}
void Help(PixelCanvas& c) {
    c.FillRect(0.16, 0.10, 0.84, 0.90, kGreen);
    // Covers all but a strip on the left and one at the bottom, which remain as the book's green
    // cover.
    c.FillRect(0.24, 0.10, 0.84, 0.82, kPaper);
    c.Text(0.38, 0.24, 0.46, "?", kGreen);
}
void Expand(PixelCanvas& c) {
    Chevrons(c, true);
}
void Collapse(PixelCanvas& c) {
    Chevrons(c, false);
}

// One drawing per image index.
constexpr Draw kImages[] = {
    New,          // 0  NEW
    Open,         // 1  OPEN
    Save,         // 2  SAVE
    SaveAs,       // 3  SAVE AS
    Printer,      // 4  SETUP PRINTER
    Stored,       // 5  WHAT'S STORED
    About,        // 6  ABOUT
    Metal,        // 7  METAL
    Product,      // 8  PRODUCT
    InputProduct, // 9  INPUT PRODUCT
    Source,       // 10 SOURCE
    PhCurve,      // 11 pH CURVE
    WhatIf,       // 12 WHATIF
    VaryT,        // 13 VARY T
    GraphT,       // 14 GRAPH T
    VaryP,        // 15 VARY P
    GraphP,       // 16 GRAPH P
    Graph3D,      // 17 3D GRAPH
    PhTarget,     // 18 pH TARGET
    DicTarget,    // 19 D.I.C. TARGET
    IndexTarget,  // 20 INDEX TARGET
    Help,         // 21 HELP
    Expand,       // 22 OT TOOLBAR / EXPAND
    Collapse,     // 23 expanded state
    Collapse,     // 24 expanded state of the single toolbar
};
// The array takes its length from its entries, so a drawing added or dropped without changing the
// header's count stops the build. A swapped order is not caught.
static_assert(std::size(kImages) == kToolbarImageCount);

} // namespace

PixelCanvas BuildToolbarStrip(int size, bool disabled) {
    PixelCanvas strip(size * kToolbarImageCount, size, kToolbarFace);
    for (int i = 0; i < kToolbarImageCount; ++i) {
        // A drawing spans the whole canvas it is given, so it needs a square one of its own;
        // painted straight onto the strip, it would stretch across all the images.
        PixelCanvas image(size, size, kToolbarFace);
        kImages[i](image);
        // Graying comes before the copy and works on the same drawing, so the normal and disabled
        // strips share one layout.
        if (disabled)
            image.Grayscale(0.55, kToolbarFace);
        // At size 32 the strip is 800 pixels wide, and image 3 starts at x = 96.
        image.CopyTo(strip, i * size, 0);
    }
    return strip;
}
