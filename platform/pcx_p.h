// This file is not part of the layer's API. It exists purely as an implementation detail: the
// PCX encoder of the imaging operations.
#pragma once

#include <QImage>

#include <string>

// A PCX file (version 5, run-length encoding) of an image: 8 bits per pixel with the 256-colour
// palette after the 0x0C marker for an indexed image (at most 256 colours), else 24 bits in three
// planes. Empty for a null image or one wider or taller than 65535 pixels.
std::string EncodePcx(const QImage& image);
