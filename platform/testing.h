// The test driver of the desktop layer, for tests only: starts the headless application and lets
// tests look at and drive what the program shows.
#pragma once

// Creates the application object (offscreen when QT_QPA_PLATFORM says so) with the fixed style
// and fonts the layer uses. Called once by the tests' main before RUN_ALL_TESTS.
void TestingInitApplication(int& argc, char** argv);
