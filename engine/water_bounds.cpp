// The bounds of what a litre of water holds and the one judgement of a water that cannot be.
#include "engine/water_bounds.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/molar_masses.h"
#include "engine/results.h"
#include "engine/units.h"

#include <algorithm>
#include <cmath>

namespace {

// Within a milligram as CaCO3 two alkalinities are one (an M alkalinity and its hydroxide, a shown
// alkalinity and its feed's).
constexpr float kSameAlkalinity = 1.0f;

} // namespace

bool FeedBeyondAnyWater(float acidFeed, float alkaliFeed) {
    return !(acidFeed <= MostFeedMgL && alkaliFeed <= MostFeedMgL);
}

bool LastFeedBeyondAnyWater() {
    return FeedBeyondAnyWater(AcidFeed, AlkaliFeed);
}

bool CarbonicAcidBeyondAnyWater(float carbonicAcidMgL) {
    return !(carbonicAcidMgL <= MostCarbonDioxideMolL * CarbonicAcidMgPerMol);
}

bool AlkalinityBelowHydroxide(float mAlkalinity, float hydroxide) {
    return mAlkalinity < hydroxide - kSameAlkalinity;
}

bool AnionsBeyondCations(float mAlkalinity, float anions, float cations, float leftOut) {
    // Within a milligram, or the speciation's tolerance of the anions, they and their cations are
    // one.
    constexpr float kSameEquivalents = 1.0f;
    constexpr float kAnionPrecision = 1e-3f;
    const float precision =
        std::max(kSameEquivalents, kAnionPrecision * (std::fabs(mAlkalinity) + std::fabs(anions)));
    const float same = std::max(ChargeTolerance * cations, std::max(leftOut, 0.0f) + precision);
    return mAlkalinity + anions > cations + same;
}

bool NotItsFeedsWater(float shownAlkalinity, float feedAlkalinity) {
    return std::fabs(shownAlkalinity - feedAlkalinity) >
           std::max(FeedAlkalinityTolerance * std::fabs(feedAlkalinity), kSameAlkalinity);
}

bool CarbonLostBelow(float dic, float leastDic) {
    return !std::isnan(leastDic) && !(dic >= leastDic * (1.0f - CarbonKeptPart));
}

NoWater JudgeWater(const WaterFacts& f) {
    if (!f.holdsWater)
        return NoWater::DissolvedBeyond;
    if (FeedBeyondAnyWater(f.acidFeed, f.alkaliFeed))
        return NoWater::FeedBeyond;
    if (!f.carbonKept)
        return NoWater::CarbonNotKept;
    if (CarbonicAcidBeyondAnyWater(f.carbonicAcid))
        return NoWater::CarbonBeyond;
    const bool belowHydroxide =
        f.alkalinityHeld && AlkalinityBelowHydroxide(f.mAlkalinity, f.hydroxide);
    if (f.fed && belowHydroxide)
        return NoWater::AlkalinityBelowHydroxide;
    if (f.fed && CarbonLostBelow(f.dic, f.leastDic))
        return NoWater::CarbonLost;
    if (f.fed && (!f.heldToFeed || NotItsFeedsWater(f.shownAlkalinity, f.feedAlkalinity)))
        return NoWater::NotItsFeedsWater;
    if (AnionsBeyondCations(f.shownAlkalinity, f.anions, f.cations, f.leftOut))
        return NoWater::AnionsBeyondCations;
    if (!HoldsWater(f.dissolvedSolids))
        return NoWater::SolidsBeyond;
    if (belowHydroxide)
        return NoWater::AlkalinityBelowHydroxide;
    return NoWater::None;
}

bool AlkalinityHeldInForm(std::int16_t alkalinityForm) {
    return alkalinityForm != AlkForm::BicarbonateCarbonate && alkalinityForm != AlkForm::Corrected;
}

bool ComputedAboveTypedAlkalinity(const float* values, const float* results,
                                  std::int16_t alkalinityForm) {
    WaterFacts f;
    if (!AlkalinityHeldInForm(alkalinityForm) ||
        !EnteredTotalAlkalinity(alkalinityForm, values[IonSlot::MAlkalinity],
                                values[IonSlot::PAlkalinity], &f.mAlkalinity))
        return false;
    f.hydroxide = results[ResultSlot::HydroxideAlkalinity];
    f.alkalinityHeld = true;
    return ResultComputed(f.hydroxide) && JudgeWater(f) == NoWater::AlkalinityBelowHydroxide;
}

float HydroxideLessHydrogen(const float* results) {
    // Half the carbonate alkalinity: the carbonate's moles as CaCO3, by the weights the engine
    // forms both with.
    return static_cast<float>(results[ResultSlot::PAlkalinity] -
                              results[ResultSlot::Carbonate] * 0.5 *
                                  CalciumCarbonateGPerMolAlkalinity / CarbonateGPerMol);
}
