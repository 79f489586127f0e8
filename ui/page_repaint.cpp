/*
 * Both functions share one walk over OpenPageRegistry that skips closed entries and windows no
 * longer existing; one paints each page before returning, the other leaves painting to the message
 * loop.
 */
#include "ui/page_repaint.h"

#include "platform/user.h"
#include "state/page_registry.h"

namespace {

template <typename Each> void ForEachOpenPage(Each each) {
    for (const OpenPageEntry& entry : OpenPageRegistry)
        if (entry.open && entry.window != nullptr && IsWindow(entry.window))
            each(entry.window);
}

} // namespace

void RepaintOpenResultPages() {
    ForEachOpenPage([](HWND page) {
        InvalidateRect(page, nullptr, TRUE);
        UpdateWindow(page);
    });
}

void InvalidateOpenResultPages() {
    ForEachOpenPage([](HWND page) { InvalidateRect(page, nullptr, TRUE); });
}
