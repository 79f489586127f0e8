// The one graph window of the program and the switches its painters read: which window holds
// the slot, where a painter draws, and the caption buffers. The 2D, 3D and pH-alkalinity graph
// windows share them, so at most one graph window exists at a time.
#pragma once

#include "platform/types.h"

#include <cstdint>

struct GraphWindowSlotRecord {
    HWND window;
    std::int16_t open; // 1 while a graph window exists
};
// Written by: graphs input
extern GraphWindowSlotRecord GraphWindowSlot;

// Where the painters draw.
namespace RenderTargetKind {
constexpr int Screen = 0;
constexpr int Printer = 1;
constexpr int Bitmap = 2;
} // namespace RenderTargetKind
// Written by: scenarios printing graphs input pages
extern int RenderTarget;
// 1 while a graph is painted for a copy, an image export or a print as an image: the painters
// then draw black on white.
// Written by: graphs input
extern int ImagePaint;
// Set by a painter that draws on a printer page; the 2D painter sets it to 1 during and after a
// printer paint and to 0 after any other of its paints.
// Written by: graphs input
extern int GraphPrintingDirectly;

// The caption buffers a painter fills and draws: main title, x-axis title, y-axis title and two
// further lines.
constexpr int GraphCaptionBytes = 80;
namespace GraphCaption {
constexpr int Title = 0;
constexpr int XAxisTitle = 1;
constexpr int YAxisCaption = 2; // the 2D graph's y-axis title
constexpr int XAxisSubtitle = 3;
} // namespace GraphCaption
// Written by: state graphs input
extern char GraphCaptions[5][GraphCaptionBytes];
// The records each function below writes: a call counts as a write by the calling folder.
// Move ClearGraphCaptions writes GraphCaptions

void ClearGraphCaptions();

// The one work bitmap of the graph windows (image capture, Change Range preview) and the kind of
// graph it holds (0 a 2D graph, 1 a 3D graph). One owner at a time: whoever deletes it sets it
// to null.
// Written by: scenarios graphs
extern HBITMAP PreviewBitmap;
// Written by: graphs
extern int PreviewKind;

// Opens (or shows again) the 3D graph window; null until the graph window code sets it.
// Written by: shell
extern void (*Show3DGraphHook)();
