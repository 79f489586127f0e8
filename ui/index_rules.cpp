// The table of how each site shows a result slot that holds no value, and its readers.
#include "ui/index_rules.h"

#include "engine/analysis.h"

#include <cstddef>

namespace {

using Site = ResultSite;
using Rule = SiteRule;
using Shows = NoValueShows;
namespace Slot = ResultSlot;

// Each site's rule for a slot beside SlotHoldsValue and what it shows without a value. Where the
// pages of one water differ from their printouts and copies, they do so as the program always has:
// the pH profile's page reads a Langelier at -14 and the D.I.C. of a point without carbonate
// alkalinity as N/A where its printout and copy show them; the multi-mix sources read an index at
// its mark as N/A and a Larson-Skold of a water without chloride and sulfate as N/A on the page
// and in the copy, as an empty cell on paper; the indicator summary reads Larson-Skold and
// C.C.P.P. of a water with bicarbonate only and a Larson-Skold of +-99 as N/A.
// clang-format off
constexpr ResultSiteRow kRows[] = {
    {Site::DepositionPage,    kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::MixedWaterPage,    kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::MixedWaterPage,    Slot::LarsonSkold, Rule::Salts,               Shows::NotAvailable},
    {Site::ProfilePage,       kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::ProfilePage,       Slot::Langelier,   Rule::InsideMarks,         Shows::NotAvailable},
    {Site::ProfilePage,       Slot::Dic,         Rule::CarbonateAlkalinity, Shows::NotAvailable},
    {Site::BlendPage,         kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::BlendPage,         Slot::Dic,         Rule::CarbonateAlkalinity, Shows::NotAvailable},
    {Site::MixSourcePage,     kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::MixSourcePage,     Slot::Langelier,   Rule::InsideMarks,         Shows::NotAvailable},
    {Site::MixSourcePage,     Slot::Ryznar,      Rule::InsideMarks,         Shows::NotAvailable},
    {Site::MixSourcePage,     Slot::Puckorius,   Rule::InsideMarks,         Shows::NotAvailable},
    {Site::MixSourcePage,     Slot::LarsonSkold, Rule::Salts,               Shows::NotAvailable},
    {Site::MixSourcePage,     Slot::Dic,         Rule::CarbonateAlkalinity, Shows::NotAvailable},
    {Site::OnePageTable,      kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::IndicatorSummary,  kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::IndicatorSummary,  Slot::LarsonSkold, Rule::LarsonSkoldMarks,    Shows::NotAvailable},
    {Site::IndicatorSummary,  Slot::Ccpp,        Rule::LarsonSkoldMarks,    Shows::NotAvailable},
    {Site::ProfilePrintout,   kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::BlendPrintout,     kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::MixSourcePrintout, kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::MixSourcePrintout, Slot::Langelier,   Rule::InsideMarks,         Shows::NotAvailable},
    {Site::MixSourcePrintout, Slot::Ryznar,      Rule::InsideMarks,         Shows::NotAvailable},
    {Site::MixSourcePrintout, Slot::Puckorius,   Rule::InsideMarks,         Shows::NotAvailable},
    {Site::MixSourcePrintout, Slot::LarsonSkold, Rule::Salts,               Shows::Blank},
    {Site::ProfileCopy,       kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::MixSourceCopy,     kAnySlot,          Rule::None,                Shows::NotAvailable},
    {Site::MixSourceCopy,     Slot::Langelier,   Rule::InsideMarks,         Shows::NotAvailable},
    {Site::MixSourceCopy,     Slot::Ryznar,      Rule::InsideMarks,         Shows::NotAvailable},
    {Site::MixSourceCopy,     Slot::Puckorius,   Rule::InsideMarks,         Shows::NotAvailable},
    {Site::MixSourceCopy,     Slot::LarsonSkold, Rule::Salts,               Shows::NotAvailable},
    {Site::Graph,             kAnySlot,          Rule::None,                Shows::NoMark},
    {Site::GridDataFile,      kAnySlot,          Rule::None,                Shows::EmptyField},
};
// clang-format on

bool RuleHolds(Rule rule, const ResultVector& r, const float* analysis, int slot) {
    switch (rule) {
    case Rule::CarbonateAlkalinity:
        return HoldsCarbonateAlkalinity(r.slot);
    case Rule::InsideMarks:
        if (slot == Slot::Langelier)
            return r[slot] > IndexMark::Langelier;
        if (slot == Slot::Ryznar)
            return r[slot] < IndexMark::Ryznar;
        return slot != Slot::Puckorius || r[slot] < IndexMark::Puckorius;
    case Rule::Salts:
        return analysis != nullptr &&
               (analysis[IonSlot::Chloride] > 0.0f || analysis[IonSlot::Sulfate] > 0.0f);
    case Rule::LarsonSkoldMarks:
        return r[Slot::Carbonate] > IndexCarbonateFloor ||
               (r[Slot::LarsonSkold] != -IndexMark::LarsonSkold &&
                r[Slot::LarsonSkold] != IndexMark::LarsonSkold);
    case Rule::None:
        break;
    }
    return true;
}

} // namespace

std::span<const ResultSiteRow> ResultSiteRows() {
    return kRows;
}

const ResultSiteRow& ResultSiteRowOf(ResultSite site, int slot) {
    const ResultSiteRow* any = &kRows[0];
    for (const ResultSiteRow& row : kRows) {
        if (row.site != site)
            continue;
        if (row.slot == slot)
            return row;
        if (row.slot == kAnySlot)
            any = &row;
    }
    return *any;
}

bool SlotShown(ResultSite site, const ResultVector& r, const float* analysis, int slot) {
    return SlotHoldsValue(r, slot) &&
           RuleHolds(ResultSiteRowOf(site, slot).rule, r, analysis, slot);
}

const char* NoValueText(ResultSite site, int slot) {
    return ResultSiteRowOf(site, slot).shows == Shows::NotAvailable ? "    N/A" : "";
}

float GraphSlotValue(ResultSite site, const ResultVector& r, int slot) {
    return RuleHolds(ResultSiteRowOf(site, slot).rule, r, nullptr, slot)
               ? SlotValueOrNotComputed(r, slot)
               : NotComputedResult;
}
