// This file is not part of the layer's API. It exists purely as an implementation detail: what
// the test driver needs of the dialog template registry.
#pragma once

#include <vector>

// The numbers of the templates registered so far, in ascending order.
std::vector<int> RegisteredDialogTemplateNumbers();
