// The graph window slot and the painters' switches.
#include "state/graph_window.h"

#include "engine/start_values.h"

#include <cstring>

GraphWindowSlotRecord GraphWindowSlot = {nullptr, 0};
// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
void (*Show3DGraphHook)() = nullptr;

int RenderTarget = 0;
int ImagePaint = 0;
int GraphPrintingDirectly = 0;
char GraphCaptions[5][GraphCaptionBytes];
HBITMAP PreviewBitmap = nullptr;
int PreviewKind = 0;
const StartValues kStartValues(RecordGroup::Program, GraphWindowSlot, RenderTarget, ImagePaint,
                               GraphPrintingDirectly, GraphCaptions, PreviewBitmap, PreviewKind);

void ClearGraphCaptions() {
    std::memset(GraphCaptions, 0, sizeof GraphCaptions);
}
