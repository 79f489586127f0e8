// This file is not part of the layer's API. It exists purely as an implementation detail: what the
// test driver reads of the help window.
#pragma once

#include <string>

// The page shown (native path), or empty when no help window is visible.
std::string HelpWindowPage();
std::string HelpWindowTitle();
std::string HelpWindowText();
