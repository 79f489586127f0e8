// The product and metallurgy choice of the profile and blend pages' menus.
#pragma once

#include "platform/win.h"

// The slot a page command chooses for: product one or two, metallurgy one or two, or the
// selection of any product or metallurgy.
enum class Choice { ProductOne, ProductTwo, MetalOne, MetalTwo, AnyProduct, AnyMetal };

// Runs the chooser for the slot, its target flag set around it; true when something was chosen.
bool Choose(HWND page, Choice c);
