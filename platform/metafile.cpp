// Enhanced metafiles over QPicture. A closed metafile is a memory block holding a small header
// (the frame in the reference device's pixels) and the picture's data, so that the clipboard can
// take it over like any other block.
#include "platform/metafile.h"

#include "platform/clipboard_p.h"
#include "platform/gdi_p.h"
#include "platform/kernel.h"

#include <QPicture>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace {

constexpr char kMagic[4] = {'K', 'E', 'M', 'F'};
// The largest picture the clipboard renders as an image, in pixels a side.
constexpr int kMaxImageSide = 8192;

struct MetafileHeader {
    char magic[4];
    std::int32_t left, top, width, height; // the frame in reference pixels
    std::uint32_t dataSize;
};

class MetafilePaintTarget : public PaintTarget {
public:
    MetafilePaintTarget(QSize size, std::map<int, int> caps) : size_(size), caps_(std::move(caps)) {
        painter_.begin(&picture_);
    }
    QPainter* Painter(int) override { return painter_.isActive() ? &painter_ : nullptr; }
    void Done(int, const QRect&) override {}
    QSize Size() const override { return size_; }
    int DeviceCaps(int index) const override {
        auto it = caps_.find(index);
        return it == caps_.end() ? 0 : it->second;
    }
    // Ends the recording; returns the picture's data and the box of what was drawn.
    QByteArray Finish(QRect& drawn) {
        painter_.end();
        drawn = picture_.boundingRect();
        return QByteArray(picture_.data(), static_cast<qsizetype>(picture_.size()));
    }
    std::optional<QRect> frame; // reference pixels, when the program gave one

private:
    QSize size_;
    std::map<int, int> caps_;
    QPicture picture_;
    QPainter painter_;
};

// The header and picture of a metafile block, or false for a block that is not one.
bool ReadMetafile(HENHMETAFILE metafile, MetafileHeader& header, QPicture& picture) {
    auto block = static_cast<HGLOBAL>(static_cast<void*>(metafile));
    std::size_t size = GlobalSize(block);
    if (!block || size < sizeof(MetafileHeader))
        return false;
    const auto* data = static_cast<const char*>(GlobalLock(block));
    std::memcpy(&header, data, sizeof header);
    bool ok = std::memcmp(header.magic, kMagic, 4) == 0 &&
              header.dataSize <= size - sizeof(MetafileHeader) && header.width > 0 &&
              header.height > 0;
    if (ok)
        picture.setData(data + sizeof header, header.dataSize);
    GlobalUnlock(block);
    return ok;
}

// The frame of a metafile as a white image, for the clipboard.
QImage MetafileImage(HANDLE block) {
    MetafileHeader header;
    QPicture picture;
    if (!ReadMetafile(static_cast<HENHMETAFILE>(block), header, picture) ||
        header.width > kMaxImageSide || header.height > kMaxImageSide)
        return QImage();
    QImage image(header.width, header.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(QPoint(-header.left, -header.top), picture);
    return image;
}

} // namespace

HDC CreateEnhMetaFileA(HDC reference, LPCSTR fileName, const RECT* frame, LPCSTR) {
    if (fileName)
        return nullptr;
    static bool converterSet = false;
    if (!converterSet) {
        SetEnhMetafileImageConverter(MetafileImage);
        converterSet = true;
    }
    HDC screen = nullptr;
    if (!reference || !FindDC(reference))
        reference = screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    // The context has the reference device's capabilities.
    std::map<int, int> caps;
    for (int index = 0; index <= PHYSICALOFFSETY; ++index)
        caps[index] = GetDeviceCaps(reference, index);
    int logPixels = caps[LOGPIXELSX];
    if (screen)
        DeleteDC(screen);
    // Hundredths of a millimetre to reference pixels.
    double perUnitX = caps[HORZSIZE] > 0 ? caps[HORZRES] / (caps[HORZSIZE] * 100.0) : 0.0;
    double perUnitY = caps[VERTSIZE] > 0 ? caps[VERTRES] / (caps[VERTSIZE] * 100.0) : 0.0;
    std::optional<QRect> framePixels;
    QSize size(caps[HORZRES], caps[VERTRES]);
    if (frame) {
        int left = static_cast<int>(std::lround(frame->left * perUnitX));
        int top = static_cast<int>(std::lround(frame->top * perUnitY));
        int right = static_cast<int>(std::lround(frame->right * perUnitX));
        int bottom = static_cast<int>(std::lround(frame->bottom * perUnitY));
        if (right <= left || bottom <= top)
            return nullptr;
        framePixels = QRect(left, top, right - left, bottom - top);
        size = QSize(right, bottom);
    }
    auto target = std::make_unique<MetafilePaintTarget>(size, std::move(caps));
    target->frame = framePixels;
    return CreateTargetDC(std::move(target), logPixels);
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
    DeviceContext* d = FindDC(dc);
    auto* target = d ? dynamic_cast<MetafilePaintTarget*>(TargetOf(*d)) : nullptr;
    if (!target)
        return nullptr;
    QRect drawn;
    QByteArray data = target->Finish(drawn);
    QRect frame = target->frame ? *target->frame : drawn;
    DeleteDC(dc);
    if (frame.isEmpty())
        frame = QRect(0, 0, 1, 1);
    MetafileHeader header{};
    std::memcpy(header.magic, kMagic, 4);
    header.left = frame.left();
    header.top = frame.top();
    header.width = frame.width();
    header.height = frame.height();
    header.dataSize = static_cast<std::uint32_t>(data.size());
    HGLOBAL block = GlobalAlloc(GHND, sizeof header + static_cast<std::size_t>(data.size()));
    if (!block)
        return nullptr;
    auto* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, data.constData(), static_cast<std::size_t>(data.size()));
    GlobalUnlock(block);
    return static_cast<HENHMETAFILE>(block);
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
    DeviceContext* d = FindDC(dc);
    MetafileHeader header;
    QPicture picture;
    if (!d || !rect || !ReadMetafile(metafile, header, picture))
        return FALSE;
    QPoint a = ToDevice(*d, rect->left, rect->top);
    QPoint b = ToDevice(*d, rect->right, rect->bottom);
    QRect to = QRect(a, b - QPoint(1, 1)).normalized();
    if (to.isEmpty())
        return TRUE;
    return DrawOn(*d, [&](QPainter* p) {
        p->translate(to.topLeft());
        p->scale(double(to.width()) / header.width, double(to.height()) / header.height);
        p->translate(-header.left, -header.top);
        p->drawPicture(QPoint(0, 0), picture);
        return to;
    });
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
    if (!metafile)
        return FALSE;
    GlobalFree(static_cast<HGLOBAL>(static_cast<void*>(metafile)));
    return TRUE;
}
