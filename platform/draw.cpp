// Lines, shapes, fills, pixels and bit-block transfers with GDI's pixel rules: a line leaves out
// its end pixel, Rectangle and Ellipse leave out the right and bottom edge, outlines are drawn so
// that no pixel is painted twice (an inverted outline drawn twice restores the image).
#include "platform/gdi_p.h"

#include "platform/user.h"

#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Accepts both forms a brush handle can take: a small number, which is a system colour index plus
// one, or a real brush object. An unknown handle and a null brush both give NoBrush, which callers
// treat as nothing to fill.
QBrush MakeQBrush(HBRUSH handle) {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value > 0 && value <= 31)
        return QBrush(ToQColor(GetSysColor(static_cast<int>(value - 1))));
    auto* brush = FindGdi<GdiBrush>(handle, GdiObject::Kind::Brush);
    if (!brush || brush->log.lbStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    QColor color = ToQColor(brush->log.lbColor);
    if (brush->log.lbStyle != BS_HATCHED)
        return QBrush(color);
    static constexpr Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,
                                                Qt::FDiagPattern, Qt::BDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern};
    // The array follows the order of the HS_ values, 0 for horizontal to 5 for diagonal cross;
    // anything larger is drawn as the last one.
    return QBrush(color, kHatch[std::min<UINT_PTR>(brush->log.lbHatch, 5)]);
}

// The width is kept apart from the QPen because a one-pixel pen is given to Qt with width 0, while
// outlines and update rectangles need the real number.
struct PenInfo {
    QPen pen;
    int width = 1; // device pixels
    bool solid = true;
};

// The selected pen as Qt draws it; pen.style() is Qt::NoPen for PS_NULL and R2_NOP.
PenInfo MakePen(const DeviceContext& dc) {
    PenInfo info;
    auto* pen = FindGdi<GdiPen>(dc.s.pen, GdiObject::Kind::Pen);
    if (!pen || pen->log.lopnStyle == PS_NULL || dc.s.rop2 == R2_NOP) {
        info.pen = QPen(Qt::NoPen);
        return info;
    }
    // These two operations ignore the pen's own colour, so it is replaced here; ShapeBrush does
    // the same for brushes.
    QColor color = dc.s.rop2 == R2_BLACK   ? QColor(Qt::black)
                   : dc.s.rop2 == R2_WHITE ? QColor(Qt::white)
                                           : ToQColor(pen->log.lopnColor);
    // Scaled to device pixels, rounded and never below 1: a width of 3 at scale 0.5 is 1.5 and
    // becomes 2, and a width of 0 becomes 1.
    info.width = std::max(1, static_cast<int>(std::lround(pen->log.lopnWidth.x * ScaleX(dc))));
    Qt::PenStyle style = Qt::SolidLine;
    // Styled lines exist only one pixel wide.
    if (info.width == 1) {
        switch (pen->log.lopnStyle) {
        case PS_DASH:
            style = Qt::DashLine;
            break;
        case PS_DOT:
            style = Qt::DotLine;
            break;
        case PS_DASHDOT:
            style = Qt::DashDotLine;
            break;
        case PS_DASHDOTDOT:
            style = Qt::DashDotDotLine;
            break;
        default:
            break;
        }
    }
    info.solid = style == Qt::SolidLine;
    // Width 0 is Qt's cosmetic pen, one pixel under any transform. Its flat cap leaves out the end
    // pixel, as GDI lines do, while wider pens get round ends and joins.
    info.pen = QPen(QBrush(color), info.width == 1 ? 0 : info.width, style,
                    info.width == 1 ? Qt::FlatCap : Qt::RoundCap,
                    info.width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    return info;
}

// Raster operation and background mode for pens and brushes.
void ApplyRop(const DeviceContext& dc, QPainter* p) {
    p->setCompositionMode(CompositionFor(dc.s.rop2));
    // In opaque mode the gaps of dashed lines and hatches are filled with the background colour;
    // otherwise what lies beneath shows through.
    if (dc.s.bkMode == OPAQUE) {
        p->setBackgroundMode(Qt::OpaqueMode);
        p->setBackground(ToQColor(dc.s.bkColor));
    }
}

QBrush ShapeBrush(const DeviceContext& dc) {
    if (dc.s.rop2 == R2_NOP)
        return QBrush(Qt::NoBrush);
    QBrush brush = MakeQBrush(static_cast<HBRUSH>(dc.s.brush));
    // Only the colour is replaced, so a hatched brush keeps its pattern.
    if (brush.style() != Qt::NoBrush && (dc.s.rop2 == R2_BLACK || dc.s.rop2 == R2_WHITE))
        brush.setColor(dc.s.rop2 == R2_BLACK ? Qt::black : Qt::white);
    return brush;
}

// Maps both corners and sorts them, so swapped corners or a mirrored mapping give the same
// rectangle. QRect's second corner is inclusive, hence the - 1: 10 to 20 in device pixels covers
// 10 to 19, and equal edges give an empty rectangle.
QRect NormalizedDeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom) {
    QPoint a = ToDevice(dc, left, top);
    QPoint b = ToDevice(dc, right, bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// Four strips of width w inside r that do not overlap.
void FrameStrips(QPainter* p, const QRect& r, int w, const QBrush& brush) {
    // The strips would meet or overlap in so small a rectangle, so it is filled once as a whole.
    if (r.width() <= 2 * w || r.height() <= 2 * w) {
        p->fillRect(r, brush);
        return;
    }
    // Top and bottom take the full width and the sides only the rows between. For 10 x 8 and w = 2
    // that is two strips of 10 x 2 and two of 2 x 4, with each corner painted once.
    p->fillRect(QRect(r.left(), r.top(), r.width(), w), brush);
    p->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), brush);
    p->fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), brush);
    p->fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), brush);
}

// Tells the target which area has just been filled. The clip is applied first, since pixels
// outside it were not painted.
void MarkFilled(DeviceContext& dc, const QRect& r) {
    PaintTarget* target = TargetOf(dc);
    if (!target)
        return;
    QRegion region(r);
    if (dc.s.hasClip)
        region &= dc.s.clip;
    target->Filled(region);
}

// Translates a raster operation for both pictures and brushes, the brush colour acting as the
// source for PATINVERT. SRCCOPY, PATCOPY, BLACKNESS and WHITENESS take the default, as does any
// code not listed, and simply replace the destination.
QPainter::CompositionMode BltComposition(DWORD rop) {
    switch (rop) {
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT:
    case PATINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE:
        return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY:
        return QPainter::RasterOp_NotSource;
    case NOTSRCERASE:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT:
        return QPainter::RasterOp_NotSourceOrDestination;
    case DSTINVERT:
        return QPainter::RasterOp_NotDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

// Qt's raster engine hands a pattern (hatch) fill of 96 rows or more to its thread pool, whose
// hand-over costs far more than the fill and waits on threads a busy machine runs late. Such a
// fill goes in clipped bands of fewer rows instead: the same pixels, on this thread.
constexpr int kPatternBandRows = 64;
// The band height must stay below this number, or the bands themselves would go to the thread
// pool.
constexpr int kThreadedPatternRows = 96;

bool IsPatternBrush(const QBrush& brush) {
    return brush.style() >= Qt::Dense1Pattern && brush.style() <= Qt::DiagCrossPattern;
}

// Fills the polygon with the painter's brush band by band within the context's clip; the bands
// reach a pixel past the polygon's bounds on every side.
void FillPolygonInBands(const DeviceContext& dc, QPainter* p, const QPolygon& polygon,
                        const QRect& bounds) {
    // Saved so that the outline drawn afterwards finds the caller's pen and clip again.
    p->save();
    p->setPen(Qt::NoPen);
    // Bounds of rows 0 to 99 give bands starting at -1 and 63. They touch without overlapping,
    // which matters for raster operations that must not hit a pixel twice.
    for (int top = bounds.top() - 1; top <= bounds.bottom() + 1; top += kPatternBandRows) {
        const QRect band(bounds.left() - 1, top, bounds.width() + 2, kPatternBandRows);
        if (dc.s.hasClip) {
            // Set anew for each band, because intersecting with the previous band's clip would
            // leave nothing.
            p->setClipRegion(dc.s.clip);
            p->setClipRect(band, Qt::IntersectClip);
        } else {
            p->setClipRect(band);
        }
        p->drawPolygon(polygon, Qt::OddEvenFill);
    }
    p->restore();
}

// The operations listed use only the brush, a constant or the destination. For these StretchBlt
// never looks at the source context, which may then be null.
bool UsesSource(DWORD rop) {
    return rop != PATCOPY && rop != PATINVERT && rop != DSTINVERT && rop != BLACKNESS &&
           rop != WHITENESS;
}

} // namespace

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return FALSE;
    if (previous)
        *previous = d->s.pos;
    // Kept in logical units and converted only when a line is drawn, so a mapping changed in
    // between applies to the start point too.
    d->s.pos = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return FALSE;
    QPoint a = ToDevice(*d, d->s.pos.x, d->s.pos.y);
    QPoint b = ToDevice(*d, x, y);
    // Moved before the pen is looked at, so a null pen still advances the position and the next
    // LineTo starts in the right place.
    d->s.pos = POINT{x, y};
    PenInfo pen = MakePen(*d);
    if (pen.pen.style() == Qt::NoPen)
        return TRUE;
    return DrawOn(*d, [&](QPainter* p) {
        ApplyRop(*d, p);
        p->setPen(pen.pen);
        p->drawLine(a, b);
        // Reports the touched area to DrawOn, widened by the pen width on every side because caps
        // and thick lines reach past the end points.
        return QRect(a, b).normalized().adjusted(-pen.width, -pen.width, pen.width, pen.width);
    });
}

// Leaves the current position alone, unlike LineTo. All segments go to Qt in one call, so the
// joins belong to one stroke.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    DeviceContext* d = FindDC(dc);
    if (!d || !points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << ToDevice(*d, points[i].x, points[i].y);
    PenInfo pen = MakePen(*d);
    if (pen.pen.style() == Qt::NoPen)
        return TRUE;
    return DrawOn(*d, [&](QPainter* p) {
        ApplyRop(*d, p);
        p->setPen(pen.pen);
        p->drawPolyline(polygon);
        return polygon.boundingRect().adjusted(-pen.width, -pen.width, pen.width, pen.width);
    });
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    DeviceContext* d = FindDC(dc);
    if (!d || !points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << ToDevice(*d, points[i].x, points[i].y);
    PenInfo pen = MakePen(*d);
    QBrush brush = ShapeBrush(*d);
    const QRect bounds = polygon.boundingRect();
    return DrawOn(*d, [&](QPainter* p) {
        ApplyRop(*d, p);
        p->setPen(pen.pen);
        p->setBrush(brush);
        // Only large hatched fills on the raster engine take the detour; drawPolygon below then
        // adds just the outline. In the other cases it draws fill and outline together.
        if (IsPatternBrush(brush) && bounds.height() >= kThreadedPatternRows &&
            p->paintEngine()->type() == QPaintEngine::Raster) {
            FillPolygonInBands(*d, p, polygon, bounds);
            p->setBrush(Qt::NoBrush); // the outline after the fill, as drawPolygon draws it
        }
        p->drawPolygon(polygon, Qt::OddEvenFill);
        return bounds.adjusted(-pen.width, -pen.width, pen.width, pen.width);
    });
}

// Fill and outline cover separate pixels: the fill is shrunk by the pen width and the frame takes
// the rest. With no pen w is 0 and the fill reaches the full rectangle.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return FALSE;
    QRect r = NormalizedDeviceRect(*d, left, top, right, bottom);
    if (r.isEmpty())
        return TRUE;
    PenInfo pen = MakePen(*d);
    QBrush brush = ShapeBrush(*d);
    bool outline = pen.pen.style() != Qt::NoPen;
    int w = outline ? pen.width : 0;
    bool ok = DrawOn(*d, [&](QPainter* p) {
        ApplyRop(*d, p);
        QRect inside = r.adjusted(w, w, -w, -w);
        if (brush.style() != Qt::NoBrush && !inside.isEmpty())
            p->fillRect(inside, brush);
        if (outline && pen.solid) {
            FrameStrips(p, r, w, pen.pen.brush());
        } else if (outline) {
            // Styled outline: four lines that each leave out their end pixel.
            p->setPen(pen.pen);
            // Each line starts on the corner the one before it left out, so going round the
            // rectangle paints every corner once.
            QPoint tl = r.topLeft(), tr = r.topRight(), br = r.bottomRight(), bl = r.bottomLeft();
            p->drawLine(tl, tr);
            p->drawLine(tr, br);
            p->drawLine(br, bl);
            p->drawLine(bl, tl);
        }
        return r;
    });
    // Reported only for a plain copy with a solid brush; other operations or hatches may let old
    // pixels show.
    if (ok && d->s.rop2 == R2_COPYPEN && brush.style() == Qt::SolidPattern)
        MarkFilled(*d, r);
    return ok;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return FALSE;
    QRect r = NormalizedDeviceRect(*d, left, top, right, bottom);
    if (r.isEmpty())
        return TRUE;
    // Converts a size, not a point, so the mapped origin is subtracted to cancel any offset. The
    // size is that of the whole corner ellipse, so it is halved and then held to half the
    // rectangle.
    QPoint corner = ToDevice(*d, width, height) - ToDevice(*d, 0, 0);
    double rx = std::min(std::abs(corner.x()) / 2.0, r.width() / 2.0);
    double ry = std::min(std::abs(corner.y()) / 2.0, r.height() / 2.0);
    PenInfo pen = MakePen(*d);
    QBrush brush = ShapeBrush(*d);
    bool outline = pen.pen.style() != Qt::NoPen;
    int w = outline ? pen.width : 0;
    // Outline ring and inside as separate areas, as for Ellipse.
    QPainterPath whole;
    whole.addRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height()), rx, ry);
    QPainterPath inside;
    // Shrinks by the pen width on each side, and the corner radius shrinks with it to keep the
    // ring even: a radius of 10 with a pen of 3 leaves 7.
    QRectF innerRect(r.left() + w, r.top() + w, r.width() - 2 * w, r.height() - 2 * w);
    if (innerRect.width() > 0 && innerRect.height() > 0)
        inside.addRoundedRect(innerRect, std::max(rx - w, 0.0), std::max(ry - w, 0.0));
    return DrawOn(*d, [&](QPainter* p) {
        ApplyRop(*d, p);
        p->setPen(Qt::NoPen);
        if (brush.style() != Qt::NoBrush) {
            p->setBrush(brush);
            p->drawPath(inside);
        }
        if (outline) {
            p->setBrush(pen.pen.brush());
            // Subtracting the inside keeps the ring off the filled area. When the pen is too wide
            // to leave an inside, the whole shape is drawn in the pen's colour.
            p->drawPath(whole.subtracted(inside));
        }
        return r;
    });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return FALSE;
    QRect r = NormalizedDeviceRect(*d, left, top, right, bottom);
    if (r.isEmpty())
        return TRUE;
    PenInfo pen = MakePen(*d);
    QBrush brush = ShapeBrush(*d);
    // Regions with whole-pixel bounds: the outline ring and the inside never overlap, so an
    // inverted ellipse drawn twice restores the image.
    bool outline = pen.pen.style() != Qt::NoPen;
    int w = outline ? pen.width : 0;
    QRegion whole(r, QRegion::Ellipse);
    QRect innerRect = r.adjusted(w, w, -w, -w);
    QRegion inside = innerRect.isEmpty() ? QRegion() : QRegion(innerRect, QRegion::Ellipse);
    return DrawOn(*d, [&](QPainter* p) {
        ApplyRop(*d, p);
        // A region is a set of rectangles that do not overlap, so filling them one by one paints
        // each pixel once.
        if (brush.style() != Qt::NoBrush)
            for (const QRect& part : inside)
                p->fillRect(part, brush);
        if (outline)
            for (const QRect& part : whole - inside)
                p->fillRect(part, pen.pen.brush());
        return r;
    });
}

// Takes its brush as an argument and ignores the context's raster operation, always copying. An
// empty rectangle or a null brush counts as success with nothing drawn.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = FindDC(dc);
    if (!d || !rect)
        return 0;
    QRect r = NormalizedDeviceRect(*d, rect->left, rect->top, rect->right, rect->bottom);
    QBrush b = MakeQBrush(brush);
    if (r.isEmpty() || b.style() == Qt::NoBrush)
        return 1;
    bool ok = DrawOn(*d, [&](QPainter* p) {
        if (d->s.bkMode == OPAQUE) {
            p->setBackgroundMode(Qt::OpaqueMode);
            p->setBackground(ToQColor(d->s.bkColor));
        }
        p->fillRect(r, b);
        return r;
    });
    if (ok && b.style() == Qt::SolidPattern)
        MarkFilled(*d, r);
    return ok ? 1 : 0;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = FindDC(dc);
    if (!d || !rect)
        return 0;
    QRect r = NormalizedDeviceRect(*d, rect->left, rect->top, rect->right, rect->bottom);
    QBrush b = MakeQBrush(brush);
    if (r.isEmpty() || b.style() == Qt::NoBrush)
        return 1;
    return DrawOn(*d,
                  [&](QPainter* p) {
                      // The frame is one device pixel wide whatever the mapping's scale.
                      FrameStrips(p, r, 1, b);
                      return r;
                  })
               ? 1
               : 0;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    DeviceContext* d = FindDC(dc);
    if (!d || !rect)
        return FALSE;
    QRect r = NormalizedDeviceRect(*d, rect->left, rect->top, rect->right, rect->bottom);
    return DrawOn(*d, [&](QPainter* p) {
        // This operation looks only at the destination, so the black passed to fillRect has no
        // effect and a second call restores the image.
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(r, Qt::black);
        return r;
    });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return CLR_INVALID;
    QPoint at = ToDevice(*d, x, y);
    bool ok = DrawOn(*d, [&](QPainter* p) {
        // Sets exactly one device pixel even where the mapping enlarges a logical unit, and copies
        // the colour without regard to the raster operation.
        p->fillRect(QRect(at, QSize(1, 1)), ToQColor(color));
        return QRect(at, QSize(1, 1));
    });
    return ok ? color : CLR_INVALID;
}

// Reads straight from the target's image. A target without an image and a point outside it both
// give CLR_INVALID.
COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* d = FindDC(dc);
    PaintTarget* target = d ? TargetOf(*d) : nullptr;
    QImage* image = target ? target->Image() : nullptr;
    if (!image)
        return CLR_INVALID;
    QPoint at = ToDevice(*d, x, y);
    if (!image->rect().contains(at))
        return CLR_INVALID;
    return FromQColor(QColor::fromRgb(image->pixel(at)));
}

// All block transfers end here: BitBlt passes equal sizes, PatBlt no source. A source is drawn in
// the cheapest way that gives the same pixels: by sharing the whole image, directly from it, or
// through a copy.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop) {
    DeviceContext* d = FindDC(dest);
    if (!d)
        return FALSE;
    QRect to = NormalizedDeviceRect(*d, x, y, x + width, y + height);
    if (to.isEmpty())
        return TRUE;
    QImage part;
    // A same-size transfer from inside one raster image to another draws straight from the source,
    // without copying it first.
    const QImage* direct = nullptr;
    QRect from;
    if (UsesSource(rop)) {
        DeviceContext* s = FindDC(source);
        PaintTarget* target = s ? TargetOf(*s) : nullptr;
        QImage* image = target ? target->Image() : nullptr;
        if (!image)
            return FALSE;
        from = NormalizedDeviceRect(*s, sx, sy, sx + sourceWidth, sy + sourceHeight);
        // The normalized rectangles have lost the signs, so mirroring is worked out from the
        // sizes. Width -10 from 10 mirrors, while -10 from -10 does not.
        bool mirrorX = (width < 0) != (sourceWidth < 0);
        bool mirrorY = (height < 0) != (sourceHeight < 0);
        PaintTarget* destination = TargetOf(*d);
        if (!mirrorX && !mirrorY && from.size() == to.size() && image->rect().contains(from) &&
            destination && destination->Passes() == 1 && destination->HasImageOtherThan(image)) {
            direct = image;
        } else {
            // A copy, so that a transfer within one image reads what was there before.
            part = image->copy(from);
            if (mirrorX || mirrorY)
                part = part.mirrored(mirrorX, mirrorY);
        }
    }
    // A plain copy of a whole picture over the whole of an image of its size (a window painting
    // its background) shares the picture's pixels instead of copying them: one copy in memory
    // until either side is drawn on.
    if (direct && rop == SRCCOPY && from == direct->rect() && to.topLeft() == QPoint(0, 0) &&
        (!d->s.hasClip || (QRegion(to) - d->s.clip).isEmpty())) {
        PaintTarget* destination = TargetOf(*d);
        // The target may decline, in which case nothing has changed and the ordinary drawing below
        // takes over.
        if (destination->TakeWholeImage(*direct)) {
            // This path bypasses DrawOn, so the finished pass and its changed area are reported to
            // the target here.
            destination->Done(0, to);
            MarkFilled(*d, to);
            return TRUE;
        }
    }
    bool ok = DrawOn(*d, [&](QPainter* p) {
        p->setCompositionMode(BltComposition(rop));
        if (!UsesSource(rop)) {
            QBrush brush = rop == BLACKNESS   ? QBrush(Qt::black)
                           : rop == WHITENESS ? QBrush(Qt::white)
                           : rop == DSTINVERT ? QBrush(Qt::black)
                                              : MakeQBrush(static_cast<HBRUSH>(d->s.brush));
            p->fillRect(to, brush);
            return to;
        }
        // Smoothing applies only in HALFTONE mode; the other stretch modes keep hard pixel edges
        // when scaling.
        p->setRenderHint(QPainter::SmoothPixmapTransform, d->s.stretchMode == HALFTONE);
        if (direct)
            p->drawImage(to.topLeft(), *direct, from);
        else
            p->drawImage(to, part);
        return to;
    });
    // These operations do not read the old destination, so the area can be reported as filled;
    // combining ones such as SRCAND depend on what was there.
    if (ok && (rop == SRCCOPY || rop == NOTSRCCOPY || rop == BLACKNESS || rop == WHITENESS ||
               rop == PATCOPY))
        MarkFilled(*d, to);
    return ok;
}

// Equal logical sizes can still differ in device pixels when the two contexts have different
// mappings, so the transfer may scale after all.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    return StretchBlt(dest, x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    // Refused here because there is no source context to pass on.
    if (UsesSource(rop))
        return FALSE;
    return StretchBlt(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}
