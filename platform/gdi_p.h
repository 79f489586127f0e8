// This file is not part of the layer's API. It exists purely as an implementation detail: GDI
// objects, device contexts and the paint targets behind them. A paint target is what a device
// context draws on: a window's backing image, a memory bitmap, the screen; printing and metafiles
// add a QPrinter and a QPicture target through CreateTargetDC.
#pragma once

#include "platform/gdi.h"
#include "platform/window_p.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The capabilities of the screen.
int DisplayDeviceCaps(int index);

// A new 32-bit image of the given size, its pixels undefined (as QImage's own constructor leaves
// them): the caller fills it. Images of a megabyte or more (a window's backing image, a picture
// enlarged to a window) get memory made resident at once, backed by huge pages where the kernel
// can, so that filling a new one after each resize does not take thousands of page faults; a null
// image when the size cannot be allocated.
QImage NewRgb32Image(int width, int height);
inline QImage NewRgb32Image(QSize size) {
    return NewRgb32Image(size.width(), size.height());
}

// --- Paint targets -------------------------------------------------------------------------------

class PaintTarget {
public:
    virtual ~PaintTarget() = default;
    // A drawing call paints once per pass; only the screen has several (one per window it spans).
    virtual int Passes() { return 1; }
    // An active painter for one pass of a drawing call, in device pixels, or null when the target
    // is gone. Targets that keep one painter open (printers) return the same one each time; the
    // caller sets every piece of painter state it relies on.
    virtual QPainter* Painter(int pass) = 0;
    // The pass is finished; touched is the device rectangle it may have changed.
    virtual void Done(int pass, const QRect& touched) = 0;
    virtual QSize Size() const = 0;
    virtual int DeviceCaps(int index) const;
    // The pixels, for raster targets (bit-block sources, GetPixel); null otherwise.
    virtual QImage* Image() { return nullptr; }
    // Whether the target is a raster image other than `image`, without making its image.
    virtual bool HasImageOtherThan(const QImage* image) {
        QImage* own = Image();
        return own && own != image;
    }
    // Takes `picture` as its whole image, sharing its pixels, when it has the size and format of
    // the image the target draws on (made or not yet made); false, and nothing changed, otherwise.
    virtual bool TakeWholeImage(const QImage& picture) {
        QImage* own = Image();
        if (!own || own->size() != picture.size() || own->format() != picture.format())
            return false;
        *own = picture;
        return true;
    }
    // Text output and opaque fills, for the test driver's text record of windows.
    virtual void RecordText(const TextRecord&) {}
    virtual void Filled(const QRegion&) {}
};

// A raster target drawing into a QImage with a painter per drawing call.
class ImagePaintTarget : public PaintTarget {
public:
    QPainter* Painter(int pass) override;
    void Done(int pass, const QRect& touched) override;
    QSize Size() const override;
    QImage* Image() override { return CurrentImage(); }

protected:
    virtual QImage* CurrentImage() const = 0;

private:
    QPainter painter_;
};

// The backing image of a window.
class WindowPaintTarget : public ImagePaintTarget {
public:
    explicit WindowPaintTarget(HWND window) : window_(window) {}
    void Done(int pass, const QRect& touched) override;
    // A window whose image is not made yet takes a whole picture without making one first.
    bool HasImageOtherThan(const QImage* image) override;
    bool TakeWholeImage(const QImage& picture) override;
    void RecordText(const TextRecord& record) override;
    void Filled(const QRegion& region) override;

protected:
    QImage* CurrentImage() const override;

private:
    HWND window_;
};

struct DeviceContext;

// --- Objects -------------------------------------------------------------------------------------

struct ResolvedFont {
    QFont font;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    bool fixedPitch = false;
    bool oem = false;
    std::string family; // the family asked for through the face-name table
    std::string actual; // the family Qt found for it
};

struct GdiObject {
    enum class Kind { Pen, Brush, Font, Bitmap, Palette };
    explicit GdiObject(Kind k) : kind(k) {}
    virtual ~GdiObject() = default;
    Kind kind;
    bool stock = false;
    int selections = 0;
    bool deletePending = false;
};

struct GdiPen : GdiObject {
    GdiPen() : GdiObject(Kind::Pen) {}
    LOGPEN log{};
};

struct GdiBrush : GdiObject {
    GdiBrush() : GdiObject(Kind::Brush) {}
    LOGBRUSH log{};
};

struct GdiFont : GdiObject {
    GdiFont() : GdiObject(Kind::Font) {}
    LOGFONTA log{};
    // Resolved for one device height in pixels (the logical height after mapping).
    mutable std::optional<ResolvedFont> resolved;
    mutable int resolvedHeight = 0;
};

struct GdiBitmap : GdiObject {
    GdiBitmap() : GdiObject(Kind::Bitmap) {}
    QImage image;
    int bitsPixel = 32;
};

struct GdiPalette : GdiObject {
    GdiPalette() : GdiObject(Kind::Palette) {}
};

GdiObject* FindGdiObject(HGDIOBJ handle);
template <typename T> T* FindGdi(HGDIOBJ handle, GdiObject::Kind kind) {
    GdiObject* o = FindGdiObject(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object);
// The 1 x 1 bitmap a new memory context starts with.
HGDIOBJ StockBitmap();
// The colour of a solid brush or of a system colour index + 1 (class backgrounds).
COLORREF BrushColor(HBRUSH brush, COLORREF fallback);
QColor ToQColor(COLORREF color);
COLORREF FromQColor(QColor color);

// The Qt font for a logical font at a device height (pixels, sign as in lfHeight).
const ResolvedFont& ResolveFont(const GdiFont& font, int deviceHeight);
// The selected font of a context, resolved at the context's device height.
const ResolvedFont* ContextFont(DeviceContext& dc);
// Whole-pixel advances of each character of text in font.
std::vector<int> CharAdvances(const ResolvedFont& font, const QString& text);
// The installed family a face name (or, without one, a pitch and family byte) maps to.
std::string MapFaceName(const char* faceName, BYTE pitchAndFamily);

// --- Device contexts -----------------------------------------------------------------------------

struct DcState {
    HGDIOBJ pen, brush, font, bitmap;
    COLORREF textColor, bkColor;
    int bkMode, rop2, stretchMode, mapMode;
    UINT textAlign;
    POINT pos, windowOrg, viewportOrg;
    SIZE windowExt, viewportExt;
    QRegion clip;
    bool hasClip;
};

struct DeviceContext {
    enum class Kind { Window, Paint, Memory, Target };
    Kind kind = Kind::Window;
    HWND window = nullptr;                  // Window and Paint contexts
    std::unique_ptr<PaintTarget> ownTarget; // Memory and Target contexts
    int logPixels = 96;
    DcState s{};
    std::vector<DcState> saved;
};

DeviceContext* FindDC(HDC dc);
// The target a context draws on now, or null (a dead window, a memory context with no bitmap).
PaintTarget* TargetOf(DeviceContext& dc);
// A context drawing on target (printers and metafiles); DeleteDC frees it with the target.
HDC CreateTargetDC(std::unique_ptr<PaintTarget> target, int logPixels);
// A printer context for a device other than "DISPLAY" (platform/printer.cpp), or null.
HDC CreatePrinterDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* deviceMode);

// Mapping: logical to device and back.
QPoint ToDevice(const DeviceContext& dc, int x, int y);
QPoint ToLogical(const DeviceContext& dc, int x, int y);
// Scale of a logical length to device pixels along x or y (absolute value).
double ScaleX(const DeviceContext& dc);
double ScaleY(const DeviceContext& dc);

QPainter* PreparePainter(DeviceContext& dc, PaintTarget& target, int pass);
// Runs paint once per pass of the context's target with a prepared painter (clip set, no
// antialiasing, source-over composition, no transform); paint returns the device rectangle it
// may have changed. False when the context draws nowhere.
template <typename Paint> bool DrawOn(DeviceContext& dc, Paint&& paint) {
    PaintTarget* target = TargetOf(dc);
    if (!target)
        return false;
    int passes = target->Passes();
    for (int pass = 0; pass < passes; ++pass) {
        QPainter* painter = PreparePainter(dc, *target, pass);
        if (!painter)
            continue;
        QRect touched = paint(painter);
        target->Done(pass, touched);
    }
    return true;
}
QPainter::CompositionMode CompositionFor(int rop2);

// For the test driver: while recording is on, DrawTextA notes per window each text it drew there
// and whether its rectangle cut it off (lines below its bottom, or a line wider than it).
void SetDrawnTextRecording(bool on);
// The texts whose last drawing into the window was cut off, in the order first drawn.
std::vector<std::string> CutDrawnTexts(HWND window);
