/*
 * Records the screen version of the report into an enhanced metafile and offers it to the
 * clipboard, deleting it if it was not placed there.
 */
#include "printing/one_page_metafile.h"

#include "platform/clipboard.h"
#include "platform/metafile.h"
#include "printing/one_page_layout.h"
#include "printing/one_page_report.h"
#include "state/app_state.h"
#include "textreports/report_copy_save.h"

#include <cstdlib>

void CopyOnePageMetafile(HDC reference, HWND window, int landscape) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const MetafileFrame f = OnePageMetafileFrame(
        rect.right - rect.left, rect.bottom - rect.top, GetDeviceCaps(reference, HORZRES),
        GetDeviceCaps(reference, VERTRES), GetDeviceCaps(reference, HORZSIZE),
        GetDeviceCaps(reference, VERTSIZE), landscape != 0);
    const RECT frame{0, 0, f.right, f.bottom};
    HENHMETAFILE metafile = nullptr;
    if (HDC dc =
            CreateEnhMetaFileA(reference, nullptr, &frame, "Halvane Software Keldor(tm)\0\0")) {
        DrawOnePageReport(dc, 0);
        metafile = CloseEnhMetaFile(dc);
    }
    bool placed = false;
    if (metafile && OpenClipboard(MainWindow)) {
        EmptyClipboard();
        // Once SetClipboardData succeeds, the system owns the metafile and it must not be deleted
        // here. Until then it belongs to this function, which is why `placed` decides the clean-up
        // below.
        placed = SetClipboardData(CF_ENHMETAFILE, metafile) != nullptr;
        CloseClipboard();
    }
    if (!placed) {
        if (metafile)
            DeleteEnhMetaFile(metafile);
        MessageBoxA(window, kClipboardBusyText, "WARNING", MB_OK | MB_ICONINFORMATION);
    }
}
