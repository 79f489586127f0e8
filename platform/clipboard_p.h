// This file is not part of the layer's API. It exists purely as an implementation detail: the
// clipboard's format mapping, for the drawing code and the test driver.
#pragma once

#include "platform/types.h"

#include <QImage>

#include <functional>
#include <string>

// The MIME type under which a format travels: "text/plain", "text/rtf",
// "application/x-qt-image" for CF_DIB and CF_ENHMETAFILE, "application/x-keldor-NAME";
// empty for an unknown format.
std::string ClipboardMimeType(UINT format);
// The drawing code's metafile-to-image conversion, used for CF_ENHMETAFILE; without one that
// format is refused.
void SetEnhMetafileImageConverter(std::function<QImage(HANDLE)> converter);
// A packed DIB (BITMAPINFOHEADER, colour table, bits) as an image and back (24 bits per pixel,
// bottom-up). A null image for a block that is not a DIB the layer reads (1, 4, 8, 24 or 32 bits,
// uncompressed or 32-bit bit fields).
QImage ImageFromPackedDib(const BYTE* data, std::size_t size);
std::string PackedDibFromImage(const QImage& image);
