// PRINT, COPY and EXPORT IMAGE of a graph window (commands 220, 430, 439): the graph painted
// directly on a printer page or captured from the window's client area as an image, which goes
// to the printer, to the clipboard as a DIB, or to a BMP, PCX (8 bits, 256 colours) or TIF file.
#pragma once

#include "platform/win.h"

#include <string>

// The painter of the window and its kind: the 3D window sets RenderTarget 1 and the colour
// flags for its printer itself; the 2D window also raises ImagePaint for images.
struct GraphOutput {
    void (*paint)(HDC dc, HWND window);
    bool threeD;
};

void PrintGraph(HWND window, const GraphOutput& output);
void CopyGraph(HWND window, const GraphOutput& output);
// Asks for a file name ("SAVE IMAGE") and writes the image. Returns 0 when written or cancelled.
int ExportGraphImage(HWND window, const GraphOutput& output);

enum class GraphImageType { None, Bmp, Pcx, Tif };
// The type of a file name by its extension (BMP, PCX or TIF in any case); a name without an
// extension gets the extension of the file type chosen in the dialog (filter 1 ".bmp", 2 ".pcx",
// 3 ".tif"; ".bmp" for any other) and is of that type; another extension is None.
GraphImageType GraphImageTypeOf(std::string& name, int filterIndex);

inline constexpr const char* kGraphImageTypeRefused =
    "I'm sorry. Images can be saved as BMP, PCX or TIF files only. File not saved!";
inline constexpr const char* kGraphJobName = "Printing Gorvex(R) Graph";
