// Choose.
#include "pages/page_choice.h"

#include "products/product_selection.h"

// Maps each menu choice to one chooser call. For a slot choice the global target flag is 1 while
// the chooser runs and is lowered before the answer is read, so the next call does not inherit it.
bool Choose(HWND page, Choice c) {
    switch (c) {
    case Choice::ProductOne:
        ProductOneTarget = 1;
        ProductOneChanged = ChooseProduct(page);
        ProductOneTarget = 0;
        return ProductOneChanged != 0;
    case Choice::ProductTwo:
        ProductTwoTarget = 1;
        ProductTwoChanged = ChooseProduct(page);
        ProductTwoTarget = 0;
        return ProductTwoChanged != 0;
    case Choice::MetalOne:
        // The chooser sets MetalOneChanged itself.
        MetalOneTarget = 1;
        ChooseMetal(page);
        MetalOneTarget = 0;
        return MetalOneChanged != 0;
    case Choice::MetalTwo:
        MetalTwoTarget = 1;
        MetalTwoChanged = ChooseMetal(page);
        MetalTwoTarget = 0;
        return MetalTwoChanged != 0;
    case Choice::AnyProduct:
        // No target is raised here and the return value is dropped; ProductSelected must be
        // exactly 1.
        ChooseProduct(page);
        return ProductSelected == 1;
    default:
        ChooseMetal(page);
        return MetalSelected == 1;
    }
}
