// Device contexts: window, paint, memory and screen contexts, their paint targets, attributes,
// mapping modes, saved states, clipping and device capabilities.
#include "platform/gdi_p.h"

#include "platform/user.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <map>

namespace {

// Hands out HDC numbers for DeviceContext objects, which the map owns until DeleteDC removes them.
// FindDC turns a number into its context and TargetOf finds the surface behind it: window and
// paint contexts borrow the target of the window record, the others own theirs. A target is used
// in the order Passes, Painter, Done, with PreparePainter setting up the painter for each pass.
// Attributes, mapping and clip live in a DcState that SaveDC copies whole; the clip is in device
// coordinates, so later mapping changes leave it alone. Objects selected into a context are
// counted, which lets their deletion wait.
std::map<std::uintptr_t, std::unique_ptr<DeviceContext>>& Contexts() {
    static std::map<std::uintptr_t, std::unique_ptr<DeviceContext>> contexts;
    return contexts;
}
// Not reset: the desktop layer's next handle number; a live object may hold any number given so
// far, so the numbers never go back.
std::uintptr_t nextDcId = 0x200000;

QSize ScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a size of 800 by 600 stands in, so callers need not deal with an
    // empty one.
    return screen ? screen->geometry().size() : QSize(800, 600);
}

// The selected bitmap of a memory context.
class BitmapPaintTarget : public ImagePaintTarget {
public:
    // The pointer back to the owning context stays good when the context enters the map, because
    // moving the unique_ptr does not move the object. The context owns this target, so the two go
    // together.
    explicit BitmapPaintTarget(DeviceContext* dc) : dc_(dc) {}

protected:
    QImage* CurrentImage() const override {
        // Looked up at each use, so a bitmap selected later is drawn on without telling the
        // target.
        auto* bitmap = FindGdi<GdiBitmap>(dc_->s.bitmap, GdiObject::Kind::Bitmap);
        return bitmap ? &bitmap->image : nullptr;
    }

private:
    DeviceContext* dc_;
};

// The whole screen: a drawing call reaches the backing image of every visible top-level window
// where the window lies on the screen.
class ScreenPaintTarget : public PaintTarget {
public:
    // Fixes the list of windows for the call that follows; the pass numbers given to Painter and
    // Done are indexes into it, so this must run first.
    int Passes() override {
        windows_.clear();
        for (HWND w : AllWindows())
            if (WindowData* data = FindWindowData(w);
                data && data->frame && data->ImageBacked() && IsWindowVisible(w))
                windows_.push_back(w);
        return static_cast<int>(windows_.size());
    }
    QPainter* Painter(int pass) override {
        // The window may have gone since Passes ran, so its record is looked up again and a
        // missing one skips the pass.
        WindowData* data = FindWindowData(windows_[static_cast<size_t>(pass)]);
        if (!data || WindowImage(*data).isNull())
            return nullptr;
        painter_.begin(&data->image);
        // Kept for the rest of the pass: PreparePainter shifts the drawing by it, and Done shifts
        // the touched area back.
        origin_ = ClientOrigin(*data);
        return &painter_;
    }
    void Done(int pass, const QRect& touched) override {
        painter_.end();
        // The touched area is in screen coordinates and UpdateScreen gets it relative to the
        // window: with the origin at (100, 50), a rectangle at (120, 60) becomes one at (20, 10).
        if (WindowData* data = FindWindowData(windows_[static_cast<size_t>(pass)]))
            UpdateScreen(*data, touched.translated(-origin_));
    }
    QSize Size() const override { return ScreenSize(); }
    QPoint Origin() const { return origin_; }

private:
    std::vector<HWND> windows_;
    QPainter painter_;
    QPoint origin_;
};

DcState DefaultState() {
    DcState s{};
    s.pen = GetStockObject(BLACK_PEN);
    s.brush = GetStockObject(WHITE_BRUSH);
    s.font = GetStockObject(SYSTEM_FONT);
    s.textColor = RGB(0, 0, 0);
    s.bkColor = RGB(255, 255, 255);
    s.bkMode = OPAQUE;
    s.rop2 = R2_COPYPEN;
    s.stretchMode = BLACKONWHITE;
    s.mapMode = MM_TEXT;
    s.textAlign = TA_LEFT | TA_TOP;
    // Extents are divisors in ToDevice and ToLogical, so they start at 1 rather than the 0 that
    // the empty initializer leaves. The origins do stay 0.
    s.windowExt = SIZE{1, 1};
    s.viewportExt = SIZE{1, 1};
    return s;
}

// Adds delta to the count of each object selected in a state: +1 when a context is added, -1 when
// it is deleted. Handles that resolve to no object, such as the null bitmap of a window context,
// are passed over.
void CountSelections(const DcState& s, int delta) {
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap}) {
        GdiObject* o = FindGdiObject(h);
        if (!o)
            continue;
        o->selections += delta;
        // DeleteObject on a selected object leaves it pending; the deletion is carried out here
        // once the last context has let go.
        if (delta < 0 && o->selections <= 0 && o->deletePending)
            DeleteObject(h);
    }
}

HDC AddContext(std::unique_ptr<DeviceContext> dc) {
    // Counted for every new context, so the state must already hold its objects at this point.
    // DeleteDC takes the same counts back.
    CountSelections(dc->s, +1);
    HDC handle = reinterpret_cast<HDC>(nextDcId);
    nextDcId += 4;
    Contexts()[reinterpret_cast<std::uintptr_t>(handle)] = std::move(dc);
    return handle;
}

HDC NewWindowContext(HWND window, DeviceContext::Kind kind) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = kind;
    dc->window = window;
    dc->s = DefaultState();
    return AddContext(std::move(dc));
}

HDC NewScreenContext() {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Target;
    dc->ownTarget = std::make_unique<ScreenPaintTarget>();
    dc->s = DefaultState();
    return AddContext(std::move(dc));
}

QRect DeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom) {
    QPoint a = ToDevice(dc, left, top);
    QPoint b = ToDevice(dc, right, bottom);
    // QRect's corner constructor takes the last pixel inside, hence the - 1: 10 to 20 covers
    // pixels 10 to 19, width 10. The corners are sorted first because an axis may run backwards
    // after mapping.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

void AdjustIsotropic(DeviceContext& dc) {
    if (dc.s.mapMode != MM_ISOTROPIC)
        return;
    // Extents may be negative to flip an axis, so the scales are compared without sign and the
    // sign is put back on the result.
    double sx = std::abs(double(dc.s.viewportExt.cx) / dc.s.windowExt.cx);
    double sy = std::abs(double(dc.s.viewportExt.cy) / dc.s.windowExt.cy);
    // Equal units on both axes: the smaller scale wins.
    if (sx < sy) {
        int sign = dc.s.viewportExt.cy < 0 ? -1 : 1;
        dc.s.viewportExt.cy =
            sign * static_cast<LONG>(std::lround(std::abs(dc.s.windowExt.cy) * sx));
    } else if (sy < sx) {
        int sign = dc.s.viewportExt.cx < 0 ? -1 : 1;
        // A window extent of 100 by 100 with a viewport of 200 by 50 has scales 2 and 0.5, so the
        // viewport width shrinks to 50 and both axes scale by 0.5.
        dc.s.viewportExt.cx =
            sign * static_cast<LONG>(std::lround(std::abs(dc.s.windowExt.cx) * sy));
    }
}

} // namespace

// --- Targets -------------------------------------------------------------------------------------

int DisplayDeviceCaps(int index) {
    QSize size = ScreenSize();
    switch (index) {
    case DRIVERVERSION:
        return 0x0400;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // Millimetres worked out from pixels at 96 per inch, in step with LOGPIXELSX: a width of
        // 800 gives 212. The monitor's real size plays no part.
        return static_cast<int>(std::lround(size.width() * 25.4 / 96));
    case VERTSIZE:
        return static_cast<int>(std::lround(size.height() * 25.4 / 96));
    case HORZRES:
        return size.width();
    case VERTRES:
        return size.height();
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: // more than 256 colours
        return -1;
    case NUMFONTS:
        return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_FLOODFILL |
               RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        // The diagonal of the two aspect values above: the root of 36² + 36² is about 50.9,
        // rounded to 51.
        return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case COLORRES:
        return 24;
    default:
        return 0;
    }
}

int PaintTarget::DeviceCaps(int index) const {
    return DisplayDeviceCaps(index);
}

QPainter* ImagePaintTarget::Painter(int) {
    QImage* image = CurrentImage();
    if (!image || image->isNull())
        return nullptr;
    // Ends a pass that was left open, since a QPainter can't begin while it is active.
    if (painter_.isActive())
        painter_.end();
    painter_.begin(image);
    return &painter_;
}

void ImagePaintTarget::Done(int, const QRect&) {
    if (painter_.isActive())
        painter_.end();
}

QSize ImagePaintTarget::Size() const {
    QImage* image = CurrentImage();
    return image ? image->size() : QSize();
}

bool WindowPaintTarget::HasImageOtherThan(const QImage* image) {
    WindowData* data = FindWindowData(window_);
    // Compares addresses and not pixels, so it tells whether a drawing source is this window's own
    // image.
    return data && data->ImageBacked() && &data->image != image;
}

bool WindowPaintTarget::TakeWholeImage(const QImage& picture) {
    WindowData* data = FindWindowData(window_);
    if (!data || !data->ImageBacked())
        return false;
    // While the window has no image yet, the picture can become the image as it is, without being
    // drawn. That holds just for the exact client size, counted as at least 1 by 1, and for the
    // RGB32 format; otherwise the caller gets false.
    if (data->image.isNull()) {
        if (picture.size() != ClientSize(*data).expandedTo(QSize(1, 1)) ||
            picture.format() != QImage::Format_RGB32)
            return false;
        data->image = picture;
        return true;
    }
    return ImagePaintTarget::TakeWholeImage(picture);
}

QImage* WindowPaintTarget::CurrentImage() const {
    WindowData* data = FindWindowData(window_);
    return data ? &WindowImage(*data) : nullptr;
}

void WindowPaintTarget::Done(int pass, const QRect& touched) {
    // The painter has to be finished before the image is shown, so the base class goes first.
    ImagePaintTarget::Done(pass, touched);
    if (WindowData* data = FindWindowData(window_))
        UpdateScreen(*data, touched);
}

void WindowPaintTarget::RecordText(const TextRecord& record) {
    if (WindowData* data = FindWindowData(window_))
        AddTextRecord(*data, record);
}

void WindowPaintTarget::Filled(const QRegion& region) {
    // Text recorded under a filled area is no longer visible, so its records are dropped with it.
    if (WindowData* data = FindWindowData(window_))
        ForgetTextsIn(*data, region);
}

// --- Contexts ------------------------------------------------------------------------------------

DeviceContext* FindDC(HDC dc) {
    auto it = Contexts().find(reinterpret_cast<std::uintptr_t>(dc));
    return it == Contexts().end() ? nullptr : it->second.get();
}

PaintTarget* TargetOf(DeviceContext& dc) {
    // The target belongs to the window record, so a context that outlives its window gets null
    // here and callers must test for it.
    if (dc.kind == DeviceContext::Kind::Window || dc.kind == DeviceContext::Kind::Paint) {
        WindowData* data = FindWindowData(dc.window);
        return data ? data->target.get() : nullptr;
    }
    return dc.ownTarget.get();
}

HDC CreateTargetDC(std::unique_ptr<PaintTarget> target, int logPixels) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Target;
    dc->ownTarget = std::move(target);
    dc->logPixels = logPixels;
    dc->s = DefaultState();
    return AddContext(std::move(dc));
}

QPainter* PreparePainter(DeviceContext& dc, PaintTarget& target, int pass) {
    QPainter* p = target.Painter(pass);
    if (!p)
        return nullptr;
    // Everything a former user of the painter could have changed is set again, so that no pass
    // depends on the one before.
    p->resetTransform();
    // Windows are drawn in screen coordinates by a screen context, so the origin is taken off to
    // land in the window's own image. This must come before the clip, which Qt reads through the
    // transform in force when it is set.
    if (auto* screen = dynamic_cast<ScreenPaintTarget*>(&target))
        p->translate(-screen->Origin());
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setBackgroundMode(Qt::TransparentMode);
    p->setOpacity(1.0);
    if (dc.s.hasClip)
        p->setClipRegion(dc.s.clip);
    else
        p->setClipping(false);
    return p;
}

QPainter::CompositionMode CompositionFor(int rop2) {
    // The pen is the source and the surface the destination. The NOT in a name belongs to the word
    // after it: R2_MASKNOTPEN is "not pen and destination", while R2_MASKPENNOT is "pen and not
    // destination".
    switch (rop2) {
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTCOPYPEN:
        return QPainter::RasterOp_NotSource;
    case R2_NOTMERGEPEN:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_NOTMASKPEN:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKNOTPEN:
        return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MASKPENNOT:
        return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MERGENOTPEN:
        return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT:
        return QPainter::RasterOp_SourceOrNotDestination;
    // R2_COPYPEN, the default of a new context, arrives here.
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

HDC GetDC(HWND window) {
    // A null window and the desktop both mean the whole screen. For other windows, one without a
    // backing image gets no context.
    if (!window || window == GetDesktopWindow())
        return NewScreenContext();
    WindowData* data = FindWindowData(window);
    if (!data || !data->ImageBacked())
        return nullptr;
    return NewWindowContext(window, DeviceContext::Kind::Window);
}

int ReleaseDC(HWND, HDC dc) {
    DeviceContext* d = FindDC(dc);
    // Memory contexts belong to DeleteDC and are refused. The window argument plays no part, since
    // the context knows its own.
    if (!d || d->kind == DeviceContext::Kind::Memory)
        return 0;
    return DeleteDC(dc);
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    WindowData* data = FindWindowData(window);
    if (!data || !data->ImageBacked() || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    HDC dc = NewWindowContext(window, DeviceContext::Kind::Paint);
    DeviceContext* d = FindDC(dc);
    QRegion invalid = data->invalid;
    bool erase = data->eraseNeeded;
    // Taken and cleared before the erase message goes out, so an area invalidated by its handler
    // stays marked for the next paint.
    data->invalid = QRegion();
    data->eraseNeeded = false;
    // Drawing is held to the invalid area. If that is empty the clip is empty too, with hasClip
    // still set, so nothing is drawn at all.
    d->s.clip = invalid;
    d->s.hasClip = true;
    QRect box = invalid.boundingRect();
    paint->hdc = dc;
    // QRect's right and bottom are the last pixels inside while RECT's lie one past them, hence
    // the + 1.
    paint->rcPaint = box.isEmpty() ? RECT{0, 0, 0, 0}
                                   : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    // The handler draws through the new context and so under the same clip. An answer of 0 means
    // that it did not erase, which fErase then tells the caller.
    if (erase)
        paint->fErase = SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint)
        DeleteDC(paint->hdc);
    return TRUE;
}

HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    // The target needs the address of the context, so the context is created first and the target
    // second.
    dc->ownTarget = std::make_unique<BitmapPaintTarget>(dc.get());
    dc->s = DefaultState();
    // A memory context starts on the stock bitmap, so there is something to count and to select
    // back before any other bitmap comes in.
    dc->s.bitmap = StockBitmap();
    return AddContext(std::move(dc));
}

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
    // Any driver but "DISPLAY", in whatever case, and a null driver too, goes to the printer side.
    if (!driver || QString::fromLatin1(driver).compare("DISPLAY", Qt::CaseInsensitive) != 0)
        return CreatePrinterDC(driver, device, output, initData);
    return NewScreenContext();
}

BOOL DeleteDC(HDC dc) {
    auto it = Contexts().find(reinterpret_cast<std::uintptr_t>(dc));
    if (it == Contexts().end())
        return FALSE;
    // Moved out of the map before the counts drop, so that the state outlives the entry and the
    // handle is already unknown if an object is deleted meanwhile.
    std::unique_ptr<DeviceContext> d = std::move(it->second);
    Contexts().erase(it);
    CountSelections(d->s, -1);
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return 0;
    PaintTarget* target = TargetOf(*d);
    // A context whose target is gone still answers, with the values of the display.
    return target ? target->DeviceCaps(index) : DisplayDeviceCaps(index);
}

// --- Attributes ----------------------------------------------------------------------------------

#define KELDOR_DC_ATTRIBUTE(Setter, Getter, Type, field, failure)                                  \
    Type Setter(HDC dc, Type value) {                                                              \
        DeviceContext* d = FindDC(dc);                                                             \
        if (!d)                                                                                    \
            return failure;                                                                        \
        Type old = d->s.field;                                                                     \
        d->s.field = value;                                                                        \
        return old;                                                                                \
    }                                                                                              \
    Type Getter(HDC dc) {                                                                          \
        DeviceContext* d = FindDC(dc);                                                             \
        return d ? d->s.field : failure;                                                           \
    }

// Each of these lines defines a setter, which returns the former value, and its getter; both
// return the last argument for an unknown context. The setters store values unchecked.
KELDOR_DC_ATTRIBUTE(SetTextColor, GetTextColor, COLORREF, textColor, CLR_INVALID)
KELDOR_DC_ATTRIBUTE(SetBkColor, GetBkColor, COLORREF, bkColor, CLR_INVALID)
KELDOR_DC_ATTRIBUTE(SetTextAlign, GetTextAlign, UINT, textAlign, static_cast<UINT>(GDI_ERROR))
KELDOR_DC_ATTRIBUTE(SetROP2, GetROP2, int, rop2, 0)
#undef KELDOR_DC_ATTRIBUTE

int SetBkMode(HDC dc, int mode) {
    DeviceContext* d = FindDC(dc);
    // Zero is the failure answer, for an unknown context as well as for a mode other than these
    // two, and it leaves the old mode in place.
    if (!d || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    int old = d->s.bkMode;
    d->s.bkMode = mode;
    return old;
}

int GetBkMode(HDC dc) {
    DeviceContext* d = FindDC(dc);
    return d ? d->s.bkMode : 0;
}

int SetStretchBltMode(HDC dc, int mode) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return 0;
    int old = d->s.stretchMode;
    d->s.stretchMode = mode;
    return old;
}

// --- Mapping -------------------------------------------------------------------------------------

QPoint ToDevice(const DeviceContext& dc, int x, int y) {
    const DcState& s = dc.s;
    // Multiplied as double before the division, so large coordinates neither overflow nor lose
    // their fraction. With a window extent of 254 and a viewport extent of 96, x = 100 gives 37.8
    // and so pixel 38.
    double dx = double(x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx;
    double dy = double(y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy;
    return QPoint(static_cast<int>(std::lround(dx)) + s.viewportOrg.x,
                  static_cast<int>(std::lround(dy)) + s.viewportOrg.y);
}

QPoint ToLogical(const DeviceContext& dc, int x, int y) {
    const DcState& s = dc.s;
    // The inverse of ToDevice, with the origins and extents swapped. Both round to whole numbers,
    // so a trip there and back can end slightly off.
    double lx = double(x - s.viewportOrg.x) * s.windowExt.cx / s.viewportExt.cx;
    double ly = double(y - s.viewportOrg.y) * s.windowExt.cy / s.viewportExt.cy;
    return QPoint(static_cast<int>(std::lround(lx)) + s.windowOrg.x,
                  static_cast<int>(std::lround(ly)) + s.windowOrg.y);
}

double ScaleX(const DeviceContext& dc) {
    // Without sign, because lengths such as pen widths have no direction; a flipped axis scales
    // the same.
    return std::abs(double(dc.s.viewportExt.cx) / dc.s.windowExt.cx);
}

double ScaleY(const DeviceContext& dc) {
    return std::abs(double(dc.s.viewportExt.cy) / dc.s.windowExt.cy);
}

int SetMapMode(HDC dc, int mode) {
    DeviceContext* d = FindDC(dc);
    if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    int old = d->s.mapMode;
    d->s.mapMode = mode;
    int lp = d->logPixels;
    // Logical units per inch of the fixed modes; y grows upwards in all of them.
    int perInch = 0;
    switch (mode) {
    case MM_TEXT:
        d->s.windowExt = SIZE{1, 1};
        d->s.viewportExt = SIZE{1, 1};
        return old;
    case MM_LOMETRIC:
        perInch = 254;
        break;
    case MM_HIMETRIC:
        perInch = 2540;
        break;
    case MM_LOENGLISH:
        perInch = 100;
        break;
    case MM_HIENGLISH:
        perInch = 1000;
        break;
    case MM_TWIPS:
        perInch = 1440;
        break;
    case MM_ISOTROPIC:
        // Starts from whatever extents are set and evens them out at once. Those of a fixed mode
        // remain in use until SetExtent replaces them.
        AdjustIsotropic(*d);
        return old;
    default: // MM_ANISOTROPIC keeps the current extents
        return old;
    }
    d->s.windowExt = SIZE{perInch, perInch};
    // One inch is perInch logical units and lp pixels. At 96 pixels per inch MM_TWIPS maps 1440 to
    // 96, so 15 units make a pixel; the minus sign turns y upwards, and y = 1440 lands at -96.
    d->s.viewportExt = SIZE{lp, -lp};
    return old;
}

int GetMapMode(HDC dc) {
    DeviceContext* d = FindDC(dc);
    return d ? d->s.mapMode : 0;
}

namespace {

// A window or viewport extent: it only counts in the scalable mapping modes, and never as zero.
BOOL SetExtent(HDC dc, SIZE DcState::*extent, int x, int y, SIZE* previous) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return FALSE;
    // Filled in before the mode and the values are checked, so the caller gets the old extent even
    // when nothing changes.
    if (previous)
        *previous = d->s.*extent;
    // In the other modes the request is ignored but still reported as a success.
    if (d->s.mapMode != MM_ISOTROPIC && d->s.mapMode != MM_ANISOTROPIC)
        return TRUE;
    // A zero extent would end up as a divisor in ToDevice or ToLogical.
    if (x == 0 || y == 0)
        return FALSE;
    d->s.*extent = SIZE{x, y};
    // In MM_ISOTROPIC each change of an extent may shrink the viewport, so the window extent
    // should be set first: the viewport is then fitted to the right proportions.
    AdjustIsotropic(*d);
    return TRUE;
}

} // namespace

BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous) {
    return SetExtent(dc, &DcState::windowExt, x, y, previous);
}

BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous) {
    return SetExtent(dc, &DcState::viewportExt, x, y, previous);
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return FALSE;
    if (previous)
        *previous = d->s.windowOrg;
    d->s.windowOrg = POINT{x, y};
    return TRUE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return FALSE;
    if (previous)
        *previous = d->s.viewportOrg;
    d->s.viewportOrg = POINT{x, y};
    return TRUE;
}

BOOL GetWindowExtEx(HDC dc, SIZE* size) {
    DeviceContext* d = FindDC(dc);
    if (!d || !size)
        return FALSE;
    *size = d->s.windowExt;
    return TRUE;
}

BOOL GetViewportExtEx(HDC dc, SIZE* size) {
    DeviceContext* d = FindDC(dc);
    if (!d || !size)
        return FALSE;
    *size = d->s.viewportExt;
    return TRUE;
}

BOOL GetWindowOrgEx(HDC dc, POINT* point) {
    DeviceContext* d = FindDC(dc);
    if (!d || !point)
        return FALSE;
    *point = d->s.windowOrg;
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* point) {
    DeviceContext* d = FindDC(dc);
    if (!d || !point)
        return FALSE;
    *point = d->s.viewportOrg;
    return TRUE;
}

BOOL LPtoDP(HDC dc, POINT* points, int count) {
    DeviceContext* d = FindDC(dc);
    if (!d || !points)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        QPoint p = ToDevice(*d, points[i].x, points[i].y);
        // Converted in place, so the array holds device points afterwards. A count of 0 or less
        // changes nothing and still succeeds.
        points[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
    DeviceContext* d = FindDC(dc);
    if (!d || !points)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        QPoint p = ToLogical(*d, points[i].x, points[i].y);
        points[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

// --- Saved states and clipping -------------------------------------------------------------------

int SaveDC(HDC dc) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return 0;
    d->saved.push_back(d->s);
    // The level of the state just saved, counted from 1, so that 0 can stand for failure.
    return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return FALSE;
    int count = static_cast<int>(d->saved.size());
    // A negative level counts back from the newest. With 3 saved states, -1 gives index 2, and
    // level 1 gives index 0. Level 0 becomes -1 and is refused below.
    int index = level < 0 ? count + level : level - 1;
    if (index < 0 || index >= count)
        return FALSE;
    DcState state = d->saved[static_cast<size_t>(index)];
    // Drops the restored state along with those saved after it, so none of them can be restored
    // again.
    d->saved.resize(static_cast<size_t>(index));
    // Reselect through SelectObject so that selection counts stay right.
    for (HGDIOBJ h : {state.pen, state.brush, state.font, state.bitmap})
        if (h)
            SelectObject(dc, h);
    // These are the handles after reselection. They are kept over the copied state, so that if
    // SelectObject refused one, the context still names the object that is really selected and
    // counted.
    HGDIOBJ pen = d->s.pen, brush = d->s.brush, font = d->s.font, bitmap = d->s.bitmap;
    d->s = state;
    d->s.pen = pen;
    d->s.brush = brush;
    d->s.font = font;
    d->s.bitmap = bitmap;
    return TRUE;
}

int GetClipBox(HDC dc, RECT* rect) {
    DeviceContext* d = FindDC(dc);
    if (!d || !rect)
        return ERROR;
    PaintTarget* target = TargetOf(*d);
    // Without a clip the whole target counts, and with no target the box is empty.
    QRect box = d->s.hasClip ? d->s.clip.boundingRect()
                             : QRect(QPoint(0, 0), target ? target->Size() : QSize());
    QPoint a = ToLogical(*d, box.left(), box.top());
    // One past the last pixel, as a RECT needs. In modes where y grows upwards the bottom comes
    // out smaller than the top, so the corners are sorted below.
    QPoint b = ToLogical(*d, box.right() + 1, box.bottom() + 1);
    *rect = RECT{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                 std::max(a.y(), b.y())};
    if (box.isEmpty())
        return NULLREGION;
    return d->s.hasClip && d->s.clip.rectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return ERROR;
    QRegion r(DeviceRect(*d, left, top, right, bottom));
    // Without a clip there is nothing to intersect with, so the whole surface becomes the first
    // clip. From then on the region can just shrink, until RestoreDC brings back an earlier state.
    if (!d->s.hasClip) {
        PaintTarget* target = TargetOf(*d);
        d->s.clip = QRegion(QRect(QPoint(0, 0), target ? target->Size() : QSize()));
        d->s.hasClip = true;
    }
    d->s.clip &= r;
    if (d->s.clip.isEmpty())
        return NULLREGION;
    return d->s.clip.rectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
}
