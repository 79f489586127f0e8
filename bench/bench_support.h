// Set-up shared by the benchmarks of the program's drivers: a headless application for the
// progress window and the graphs, and the sample products of data/INHIB.
#pragma once

#include "platform/application.h"
#include "products/product_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Loads a sample product or metallurgy into the slot; a benchmark without it means nothing, so
// a failure ends the program.
inline void LoadSample(const char* name, ProductSlot& slot) {
    const std::string path = std::string(KELDOR_SOURCE_DIR) + "/data/INHIB/" + name;
    if (!LoadProductFile(path.c_str(), slot).Ok()) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        std::abort();
    }
}

// The desktop layer's application, offscreen, created once.
inline void StartApplication() {
    static bool started = false;
    if (started)
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "keldor_bench";
    static char* argv[] = {name, nullptr};
    CreateApplication(argc, argv);
    started = true;
}
