// RegisterPageClasses.
#include "pages/page_classes.h"

#include "platform/resources.h"

// Fills one WNDCLASSA per row and registers the rows in order, stopping at the first failure,
// which leaves the classes of earlier rows registered.
int RegisterPageClasses(HINSTANCE instance, std::span<const PageClassRow> rows) {
    for (const PageClassRow& row : rows) {
        char name[40] = "";
        if (LoadStringA(instance, row.nameId, name, sizeof name) == 0)
            return 0;
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = row.proc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        // The buffer lasts for one pass; RegisterClassA keeps the name itself.
        wc.lpszClassName = name;
        wc.lpszMenuName = MAKEINTRESOURCEA(row.menu);
        if (RegisterClassA(&wc) == 0)
            return 0;
    }
    return 1;
}
