// Start-up hands the dosage model the product limit check.
#include "main_window_fixture.h"

#include "engine/dosage_model.h"
#include "products/limit_check.h"

namespace {

using LimitCheckHookTest = MainWindowTest;

TEST_F(LimitCheckHookTest, StartUpInstallsTheCheck) {
    ProductLimitCheck = nullptr;
    Start();
    EXPECT_EQ(ProductLimitCheck, &CheckProductLimits);
    ProductLimitCheck = nullptr;
}

} // namespace
