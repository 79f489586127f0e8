// A water beyond the limits of the selected product: the limit check's grade reaches the dosage's
// status, and the deposition indicators page shows that dosage in brackets.
#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "pages/deposition_page.h"
#include "pages/page_fixture.h"
#include "pages/result_page.h"
#include "platform/testing.h"
#include "products/limit_check.h"
#include "products/product_file.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/report_water.h"
#include "state/selection_records.h"
#include "textreports/report_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

class DosageWarningTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        textreport_test::ComputeSourceWater();
        textreport_test::ResetReportRecords();
        auto slot = std::make_unique<ProductSlot>();
        ASSERT_TRUE(
            LoadProductFile(
                (std::string(KELDOR_TEST_SOURCE_DIR) + "/data/INHIB/SCALECOR.PRD").c_str(), *slot)
                .Ok());
        ProductOne = *slot;
        SlotFlags = {};
        SlotFlags.productOne = 1;
        AnyProductSelected = 1;
        InstallProductLimitCheck();
    }
    void TearDown() override {
        ProductLimitCheck = nullptr;
        SlotFlags = {};
        AnyProductSelected = 0;
        ModelsCurrent = 0;
        page_test::CloseEverything(font_);
    }

    // Opens the source water's indicators page on a water with this much iron (mg/L); the page
    // recalculates the water and couples the product. Returns the dosage cell of line 38.
    std::string DosageCell(float iron) {
        // Little orthophosphate, so that calcium phosphate stays within the product's limit.
        StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Orthophosphate] = 0.2f;
        StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Iron] = iron;
        ModelsCurrent = 0;
        ReportWater = 0;
        HWND page = OpenDepositionPage();
        EXPECT_NE(page, nullptr);
        TestingPumpUntilIdle();
        const auto lines = TestingWindowLines(page);
        DestroyWindow(page);
        TestingPumpUntilIdle();
        EXPECT_EQ(page_test::Cell(lines, 38, 26, 19), "KELTREAT 310 (mg/L)");
        return page_test::Cell(lines, 38, 51, 9);
    }

    static std::string Plain(float dose) {
        char text[64];
        std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(dose));
        text[7] = '\0';
        return text;
    }

    HFONT font_ = nullptr;
};

TEST_F(DosageWarningTest, WaterBeyondTheSampleProductsLimitsBracketsTheDosage) {
    // The sample product allows at most 3 mg/L of iron; its orthophosphate also takes calcium
    // phosphate beyond its limit of 100 x saturation in this hard water. Without the check the
    // model alone has no remark on the dosage.
    ProductLimitCheck = nullptr;
    const std::string unchecked = DosageCell(5.0f);
    EXPECT_EQ(SlotModelStatuses[WaterSlot::Source].status[0], 0);
    EXPECT_EQ(unchecked, Plain(StoredWaters[WaterSlot::Source].modelOutputs.productOneDose));

    InstallProductLimitCheck();
    const std::string beyond = DosageCell(5.0f);
    EXPECT_EQ(SlotModelStatuses[WaterSlot::Source].status[0], 2);
    // The brackets as chars: "[" + a string trips GCC 12's false -Wrestrict (GCC bug 105651).
    EXPECT_EQ(beyond,
              '[' + Plain(StoredWaters[WaterSlot::Source].modelOutputs.productOneDose) + ']');
    int out = 0;
    for (const LimitCheckRow& row : LimitCheckRows)
        if (row.present && row.status == LimitOut)
            out |= std::strcmp(row.caption, "Iron") == 0 ? 1 : 2;
    EXPECT_EQ(out, 3); // iron and calcium phosphate

    // Another dosage in the stored water (another workspace read since): the remark was not
    // given with it, so it shows plain.
    StoredWaters[WaterSlot::Source].modelOutputs.productOneDose = 1.5f;
    ModelsCurrent = 1;
    ReportWater = 0;
    HWND page = OpenDepositionPage();
    TestingPumpUntilIdle();
    EXPECT_EQ(page_test::Cell(TestingWindowLines(page), 38, 51, 9), "  1.500");
}

} // namespace
