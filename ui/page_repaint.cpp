#include "ui/page_repaint.h"

#include "platform/user.h"
#include "state/page_registry.h"

void RepaintOpenResultPages() {
    for (const OpenPageEntry& entry : OpenPageRegistry) {
        if (!entry.open || entry.window == nullptr || !IsWindow(entry.window))
            continue;
        InvalidateRect(entry.window, nullptr, TRUE);
        UpdateWindow(entry.window);
    }
}
