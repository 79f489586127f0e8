// The registry of open result pages by role, the pages' home positions and the alkalinity
// display mode: written by the pages, read by the calculations, reports and selections that
// refresh or close them.
#pragma once

#include "platform/types.h"

#include <cstdint>

// Roles of the OpenPageRegistry. The first fourteen are closed by "C&LOSE ALL PAGES".
namespace PageRole {
constexpr int SourceChemistry = 0; // source water, water one, water two
constexpr int SourceIndicators = 1;
constexpr int TempChemistry = 2;
constexpr int TempIndicators = 3;
constexpr int PhChemistry = 4;
constexpr int PhIndicators = 5;
constexpr int BlendChemistry = 6;
constexpr int BlendIndicators = 7;
constexpr int PhTargetChemistry = 8;
constexpr int PhTargetIndicators = 9;
constexpr int DicTargetChemistry = 10;
constexpr int DicTargetIndicators = 11;
constexpr int IndexTargetChemistry = 12;
constexpr int IndexTargetIndicators = 13;
constexpr int CloseAllCount = 14;
// The multi-mix pages, closed by their own "C&LOSE ALL PAGES".
constexpr int MixSourceChemistry = 14;
constexpr int MixSourceIndicators = 15;
constexpr int MixedIndicators = 16;
constexpr int MixedChemistry = 17;
// The previews of the source on show in the multi-mix input.
constexpr int MixPreviewChemistry = 18;
constexpr int MixPreviewIndicators = 19;
constexpr int Count = 20;
} // namespace PageRole

struct OpenPageEntry {
    std::int16_t open; // 1 while the role's page exists
    HWND window;
};
// Written by: pages shell
extern OpenPageEntry OpenPageRegistry[PageRole::Count];

// Home positions in screen pixels, written by the opener each time it opens a page of the pair.
struct PageHomePair {
    std::int32_t x;
    std::int32_t y;
};
namespace PageHomeId {
constexpr int Chemistry = 0;  // water chemistry and mixed-water chemistry pages
constexpr int Indicators = 1; // indicator page of one water and mixed-water indicator page
constexpr int TempChemistry = 2;
constexpr int TempIndicators = 3;
constexpr int PhChemistry = 4;
constexpr int PhIndicators = 5;
constexpr int MixSourceChemistry = 6;
constexpr int MixSourceIndicators = 7;
constexpr int MixedIndicators = 8;
constexpr int MixedChemistry = 9;
constexpr int MixPreviewChemistry = 10;
constexpr int MixPreviewIndicators = 11;
constexpr int Count = 12;
} // namespace PageHomeId
// Written by: pages shell
extern PageHomePair PageHome[PageHomeId::Count];

// Shows alkalinity rows as P and M alkalinity (0) or as carbonate and bicarbonate (1).
// Written by: scenarios pages
extern std::int16_t AlkalinityDisplayMode;
