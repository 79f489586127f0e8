// The "SELECT PRODUCT" and "SELECT METALLURGY" dialogs over the product and metallurgy lists,
// the working product and metallurgy kept aside and put back, and the recalculation that a
// committed choice runs.
#pragma once

#include "engine/product_record.h"
#include "platform/win.h"
#include "products/product_listing.h"
#include "state/selection_flags.h"

#include <cstdint>

// The choice in progress: 1 products, 2 metallurgies.
extern int SelectionMode;

// The no-dosage product: file name "NODOSE.PRD", name "NO DOSAGE" or description
// "ELIMINATE DOSAGE". The no-rate metallurgy: "NORATE.MET", "NO RATE" or "ELIMINATE RATE". All
// compared without regard to case; fileName may carry a directory.
bool IsNoDosageProduct(const ProductRecord& record, const char* fileName);
bool IsNoRateMetal(const ProductRecord& record, const char* fileName);
// Either of the two (the six names).
bool IsPseudoProduct(const ProductRecord& record, const char* fileName);

// Windows that a choice repaints and that OpenPageRegistry does not hold.
enum class SelectionWindow {
    OnePageSummary,
    Graph2D,
    MixedWaterChemistry,
    MixedWaterIndicators,
    Graph3D
};

// What a choice reaches beyond the records: the calculation drivers that RefreshAfterSelection
// reruns, the windows outside OpenPageRegistry and the 3D graph's state. Each hook is null until
// the code that provides it sets it; a null hook is skipped, and a computed flag that its driver
// would have set stays as it was.
struct SelectionHookTable {
    // Every entered stored water (the source water, water one, water two) computed anew with the
    // products and metallurgies now chosen: what the profiles, the blend, the targets and the
    // one-page summary start from.
    void (*recalcWaters)();
    // The profiles: false when the user ended the run at a pH-control question.
    bool (*calcTempProfile)(HWND owner);
    bool (*calcPhProfile)(HWND owner);
    void (*calcBlend)(int kind, HWND owner, TEXTMETRICA metrics);
    // A blend grid: 0 pH x temperature, 3 % of water one x temperature, 4 pH x %.
    void (*calcBlendGrid)(int kind, HWND owner);
    void (*calcAtTargetPh)();
    void (*calcAtTargetDic)();
    void (*calcAtTargetIndex)();
    void (*calcMultiMix)(int mode, HWND owner);
    // The open window, or null when it is closed.
    HWND (*openWindow)(SelectionWindow which);
    // A committed product choice: the 3D graph raises its product-change flag and takes its axis
    // range anew.
    void (*graphProductChosen)();
    // A metallurgy choice: the 3D graph raises its metallurgy-change flag.
    void (*graphMetalChosen)();
};
extern SelectionHookTable SelectionHooks;

// Opens "SELECT PRODUCT" over the INHIB folder of the data directory. The caller sets
// ProductOneTarget or ProductTwoTarget to 1 around the call and reads ProductOneChanged /
// ProductTwoChanged and SlotFlags afterwards; with no target a loaded product stays in the
// working product and no slot changes. A committed product switches dosage output on (off for
// the no-dosage product), makes every result that depends on products stale and runs
// RefreshAfterSelection. Cancel and a file that does not load keep the previous choice. Returns
// ProductSelected.
int ChooseProduct(HWND owner);
// The same for "SELECT METALLURGY" and corrosion-rate output, with MetalOneTarget /
// MetalTwoTarget. Returns MetalSelected.
int ChooseMetal(HWND owner);

INT_PTR CALLBACK SelectProdDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The older metallurgy dialog procedure, which nothing opens: it lists the metallurgy files of the
// INHIB folder in list 1301 and loads the chosen one (OK or a double click) into the working
// metallurgy, judging it by its first weight fraction and names; Cancel restores the metallurgy
// noted by the last ChooseMetal. It commits nothing into a slot.
INT_PTR CALLBACK SelectMetalLegacyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The working product into ProductBackup (record, component models, limit table);
// AnyProductSelected becomes 0 and the working product is reset. RestoreProduct copies it back,
// AnyProductSelected untouched.
void BackupProduct();
void RestoreProduct();
// Only the record of the working metallurgy into MetalBackup; AnyMetalSelected becomes 0 and the
// working metallurgy is reset. RestoreMetal copies the record back.
void BackupMetal();
void RestoreMetal();

// Reruns the calculations that exist after a choice, in this order: the entered stored waters,
// so that nothing below starts from a water treated with the former choice; the temperature profile
// (twice, the second time with its and the 3D grid's computed flags cleared), the profile the
// one-page summary needs, the pH profile (its and the 3D grid's flags cleared first), the blend,
// the targets and the multi-mix; the open profile pages and the one-page summary are repainted.
void RefreshAfterSelection();
