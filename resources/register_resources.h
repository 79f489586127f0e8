// Puts every resource of the program into the desktop layer's registries at start-up: the string
// table, menu 10, the About dialog and the pictures (toolbar strips, backgrounds, logo), which
// are drawn when first loaded.
#pragma once

// Safe to call more than once; the pictures are drawn once.
void RegisterResources();
