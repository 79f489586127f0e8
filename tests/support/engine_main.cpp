// main() of the engine's tests: every test starts from the engine's records as the program
// found them when it started, whatever ran before it (the tests run shuffled too).
#include "engine/start_values.h"

#include <gtest/gtest.h>

namespace {

class EngineRecordsReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetEngineRecords(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EngineRecordsReset);
    return RUN_ALL_TESTS();
}
