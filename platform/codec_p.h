// This file is not part of the layer's API. It exists purely as an implementation detail: the
// program's byte strings (Windows-1252, or the OEM code page 437 for fonts with the OEM character
// set) to and from Qt strings.
#pragma once

#include <QString>

#include <string>

// len < 0: up to the NUL.
QString DecodeAnsi(const char* text, int len = -1, bool oem = false);
// Characters the code page cannot hold become '?'.
std::string EncodeAnsi(const QString& text, bool oem = false);
