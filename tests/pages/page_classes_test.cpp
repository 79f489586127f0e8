// The result page classes: each registered under its string-table name with its own window
// procedure and menu and the look all pages share; a missing name or a second registration fails.
#include "pages/page_classes.h"

#include "page_fixture.h"
#include "pages/blend_pages.h"
#include "pages/deposition_page.h"
#include "pages/mix_pages.h"
#include "pages/one_page_window.h"
#include "pages/profile_pages.h"
#include "pages/water_chemistry_page.h"
#include "resources/page_menus.h"

namespace {

// Each class is read back from the window system with GetClassInfoA and compared field by field
// with a table written out by hand, so a changed name, procedure or menu shows up here.
TEST(PageClasses, EachClassCarriesItsProcedureMenuAndTheSharedLook) {
    page_test::EnsureClasses();
    struct Case {
        const char* name;
        WNDPROC proc;
        int menu;
    };
    // Menus are shared between classes but no procedure appears twice, so a row registered with
    // its neighbour's procedure fails even where the menus agree.
    const Case cases[] = {
        {"DisplayMUValues", DisWndProc, kMenuOneWaterPage},
        {"DisplayMUWater", MUWndProc, kMenuOneWaterPage},
        {"DisplaypHValues", pHProfileValuesWndProc, kMenuProfileValues},
        {"DisplayTempValues", TempProfileValuesWndProc, kMenuProfileValues},
        {"DisplaypHWater", pHProfileWndProc, kMenuProfileChemistry},
        {"DisplayTempWater", TempProfileWndProc, kMenuProfileChemistry},
        {"DisplayCycledWater", CycledWaterWndProc, kMenuProfileChemistry},
        {"DisplayCycledValues", CycledValuesWndProc, kMenuProfileChemistry},
        {"DisplayMixedWater", MixedWaterWndProc, kMenuOneWaterPage},
        {"DisplayMixedValues", MixedValuesWndProc, kMenuOneWaterPage},
        {"DisplayMixedWaterOut", MixedWaterOutWndProc, kMenuOneWaterPage},
        {"DisplayMixedValuesOut", MixedValuesOutWndProc, kMenuOneWaterPage},
        {"DisplayOTWaterOnePage", OTOnePageWndProc, kMenuOnePage},
    };
    for (const Case& c : cases) {
        WNDCLASSA wc{};
        // A class that isn't found ends the test here, because the zeroed wc would make the checks
        // below meaningless.
        ASSERT_TRUE(GetClassInfoA(nullptr, c.name, &wc)) << c.name;
        EXPECT_EQ(wc.lpfnWndProc, c.proc) << c.name;
        // The menu name is a resource number carried in a pointer, so the pointer values are
        // compared and no string is read.
        EXPECT_EQ(wc.lpszMenuName, MAKEINTRESOURCEA(c.menu)) << c.name;
        // Equality is exact: one more style bit, such as CS_HREDRAW, fails.
        EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS)) << c.name;
        // System cursors and icons loaded with a null instance are shared, so loading them again
        // gives the same handle to compare.
        EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, IDC_ARROW)) << c.name;
        EXPECT_EQ(wc.hIcon, LoadIconA(nullptr, IDI_APPLICATION)) << c.name;
        EXPECT_EQ(wc.hbrBackground, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) << c.name;
    }
}

TEST(PageClasses, MissingNameOrSecondRegistrationFails) {
    // The second half depends on this call: row 172 is refused only because its class name is
    // already registered.
    page_test::EnsureClasses();
    const PageClassRow missing[] = {{9999, DisWndProc, kMenuOneWaterPage}};
    EXPECT_EQ(RegisterPageClasses(nullptr, missing), 0);
    const PageClassRow again[] = {{172, DisWndProc, kMenuOneWaterPage}};
    EXPECT_EQ(RegisterPageClasses(nullptr, again), 0);
}

} // namespace
