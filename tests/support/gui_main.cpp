// main() of every test executable that needs the desktop layer: a headless application first.
#include "platform/testing.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TestingInitApplication(argc, argv);
    return RUN_ALL_TESTS();
}
