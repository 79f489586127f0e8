/*
 * Holds the flags that pass between the callers of a product or metal choice, the choice itself
 * and the pages showing its results. All start at 0: no slot asked for, nothing committed, nothing
 * to recompute.
 */
#include "state/selection_flags.h"

#include "engine/start_values.h"

std::int16_t ProductOneTarget = 0, ProductTwoTarget = 0, MetalOneTarget = 0, MetalTwoTarget = 0;
int ProductOneChanged = 0, ProductTwoChanged = 0, MetalOneChanged = 0, MetalTwoChanged = 0;
int ProductSelected = 0;
int MetalSelected = 0;
int ProductListIndex = 0;
int PhProductChanged = 0, TempProductChanged = 0, OnePageProductChanged = 0;
int PhMetalChanged = 0, TempMetalChanged = 0, DicTargetMetalChanged = 0;
// A flag added above must be named here too, or this list does not cover it.
const StartValues kStartValues(RecordGroup::Program, ProductOneTarget, ProductTwoTarget,
                               MetalOneTarget, MetalTwoTarget, ProductOneChanged, ProductTwoChanged,
                               MetalOneChanged, MetalTwoChanged, ProductSelected, MetalSelected,
                               ProductListIndex, PhProductChanged, TempProductChanged,
                               OnePageProductChanged, PhMetalChanged, TempMetalChanged,
                               DicTargetMetalChanged);
