// Headless application start-up for the tests: the same application the program creates.
#include "platform/testing.h"

#include "platform/application.h"

void TestingInitApplication(int& argc, char** argv) {
    CreateApplication(argc, argv);
}
