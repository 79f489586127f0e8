// The flags of a product or metallurgy choice: the slot a caller asks the choice for, whether
// it committed, and the change flags that the pages, graphs and calculations showing a result
// of the choice clear when they have computed it again.
#pragma once

#include <cstdint>

// Set to 1 by a caller around ChooseProduct / ChooseMetal: the slot that receives the choice.
// Written by: state products graphs pages shell
extern std::int16_t ProductOneTarget, ProductTwoTarget, MetalOneTarget, MetalTwoTarget;

// 1 when the last choice committed into that slot.
// Written by: state products pages
extern int ProductOneChanged, ProductTwoChanged, MetalOneChanged, MetalTwoChanged;

// Results of the last choices; the list position chosen last.
// Written by: products pages workspace
extern int ProductSelected;
// Written by: products
extern int MetalSelected;
extern int ProductListIndex;

// Change flags raised by a committed choice. The page or window that shows the result concerned
// recomputes it when it finds its flag raised, and clears the flag.
// Written by: state products graphs pages
extern int PhProductChanged, TempProductChanged, OnePageProductChanged;
// Written by: state products graphs pages shell
extern int PhMetalChanged, TempMetalChanged, DicTargetMetalChanged;
