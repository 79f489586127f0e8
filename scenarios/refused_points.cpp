// The refusal of a dosed water and the reason it gives, whether a shown water is none,
// RefusedPoints and the box a run says of its refused points.
#include "scenarios/refused_points.h"

#include "engine/dosing.h"
#include "engine/molar_masses.h"
#include "engine/units.h"
#include "scenarios/dosed_base_water.h"
#include "state/scenario_records.h"

#include <cmath>
#include <cstdio>

namespace {

// A whole number of mg/L, as a feed is read; the engine's limit of 1e37 in an exponent.
std::string Amount(double mgL) {
    // Below 1e12 the amount is written out to the unit, so 9413312 stays "9413312"; from there on
    // it takes three significant digits, so 1e37 reads "1E+37". Not a number fails the comparison
    // and takes the second form.
    char text[40];
    std::snprintf(text, sizeof text, std::fabs(mgL) < 1e12 ? "%.0f" : "%.3G", mgL);
    return text;
}

// Whether a D.I.C. (mg/L as C) reads 0.00 at the two decimals of the boxes: a water that holds no
// carbon as they show it (not a number does not).
bool ReadsNoCarbon(float dic) {
    // Half of the last decimal shown: 0.0049 prints as 0.00, while 0.0051 prints as 0.01.
    return dic < 0.005f;
}

} // namespace

RefusedFeed RefusedFeedOf(const DosedBaseWater& dosed, float ph, bool fed) {
    // The values follow the member order of RefusedFeed, and most are floats, so two swapped ones
    // would still compile and give a wrong reason. The feeds come from the globals AcidFeed and
    // AlkaliFeed, so this has to run before another dosing writes them. The result is marked as
    // refused whatever `dosed` holds; deciding that is the caller's part.
    return {true,
            dosed.noWater,
            fed,
            AcidFeed,
            AlkaliFeed,
            ph,
            dosed.alkalinity,
            dosed.shownAlkalinity,
            dosed.hydroxide,
            dosed.carbonicAcid,
            dosed.cations,
            dosed.anions,
            dosed.dissolvedSolids,
            dosed.dic,
            dosed.leastDic,
            dosed.leastDicPh};
}

bool ShownWaterIsNone(const DosedBaseWater& shown) {
    return !ComputedAsAWater(shown.noWater);
}

std::string RefusedFeedReason(const RefusedFeed& refused) {
    char text[400];
    char water[80];
    // The subject that opens the sentences below; only the feed limit at the end does without it.
    std::snprintf(water, sizeof water,
                  refused.fed ? "the water dosed to pH %.2f"
                              : "the water at pH %.2f without a feed",
                  static_cast<double>(refused.ph));
    // Each sentence ends without a full stop, because RefusedPointsText adds its own. A reason
    // without a case here falls to the feed limit after the switch.
    switch (refused.why) {
    case NoWater::CarbonNotKept:
        std::snprintf(text, sizeof text,
                      "%s could not be made to keep its own carbon (the acid feed that leaves it "
                      "its carbon did not settle)",
                      water);
        return text;
    case NoWater::CarbonBeyond:
        std::snprintf(text, sizeof text,
                      "%s would hold %s mg/L of carbonic acid, more than any water holds (%g mol/L "
                      "of carbon dioxide, %s mg/L as H2CO3)",
                      water, Amount(refused.carbonicAcid).c_str(), MostCarbonDioxideMolL,
                      Amount(MostCarbonDioxideMolL * CarbonicAcidMgPerMol).c_str());
        return text;
    // Here the alkalinity the pass shows is set against the ions; the hydroxide case further down
    // compares the dosing's own alkalinity instead.
    case NoWater::AnionsBeyondCations:
        std::snprintf(text, sizeof text,
                      "%s would have an M alkalinity of %s mg/L as CaCO3 beside %s mg/L as CaCO3 "
                      "of chloride, sulfate and its other anions, more than its cations carry (%s "
                      "mg/L as CaCO3): no water is so",
                      water, Amount(refused.shownAlkalinity).c_str(),
                      Amount(refused.anions).c_str(), Amount(refused.cations).c_str());
        return text;
    case NoWater::CarbonLost:
        // Where the route's water itself holds no carbon at the temperature, "less than the 0.00
        // mg/L it holds" would tell the user nothing: the box says that it holds none.
        if (ReadsNoCarbon(refused.leastDic) && ReadsNoCarbon(refused.dic)) {
            std::snprintf(text, sizeof text,
                          "%s would hold no carbon (a D.I.C. of %.2f mg/L as C): at this "
                          "temperature the route's water it is fed from holds none at pH %.2f, and "
                          "%s brings none",
                          water, static_cast<double>(refused.dic),
                          static_cast<double>(refused.leastDicPh),
                          AlkaliFeedName(UnitSettings.alkaliChoice));
            return text;
        }
        // Only the amounts were kept in RefusedFeed, not the product, so the name comes from the
        // alkali chosen when the text is made.
        std::snprintf(
            text, sizeof text,
            "%s would hold a D.I.C. of %.2f mg/L as C, less than the %.2f mg/L it holds "
            "at pH %.2f: %s brings no carbon, and above pH %.1f none of a water's carbon "
            "leaves it",
            water, static_cast<double>(refused.dic), static_cast<double>(refused.leastDic),
            static_cast<double>(refused.leastDicPh), AlkaliFeedName(UnitSettings.alkaliChoice),
            static_cast<double>(CarbonHeldAbovePh));
        return text;
    case NoWater::DissolvedBeyond:
        std::snprintf(text, sizeof text, "%s would leave its litre no water", water);
        return text;
    case NoWater::NotItsFeedsWater:
        std::snprintf(text, sizeof text,
                      "%s would show an M alkalinity of %s mg/L as CaCO3 where its feed brings it "
                      "to %s: its feed makes no water at that pH",
                      water, Amount(refused.shownAlkalinity).c_str(),
                      Amount(refused.alkalinity).c_str());
        return text;
    case NoWater::SolidsBeyond:
        std::snprintf(text, sizeof text,
                      "%s would hold %s mg/L of dissolved solids, as much as the litre itself "
                      "weighs or more (%s mg): no water is left in it",
                      water, Amount(refused.dissolvedSolids).c_str(), Amount(LitreMassMg).c_str());
        return text;
    case NoWater::AlkalinityBelowHydroxide:
        std::snprintf(text, sizeof text,
                      "%s would have an M alkalinity of %s mg/L as CaCO3, less than the %s mg/L as "
                      "CaCO3 its hydroxide alone carries there: no water is so",
                      water, Amount(refused.alkalinity).c_str(), Amount(refused.hydroxide).c_str());
        return text;
    default:
        break;
    }
    // Written as a negated "not above", so an acid feed that is not a number counts as too much.
    // With an acid feed of 0 and an alkali feed of 9413312 the test is false and the alkali is
    // named; when both are above the limit, the acid is.
    const bool acid = !(refused.acidFeed <= MostFeedMgL);
    const double feed = acid ? refused.acidFeed : refused.alkaliFeed;
    std::snprintf(text, sizeof text,
                  "it would take %s mg/L of %s, more than a litre of water can take (%.0f mg/L)",
                  Amount(feed).c_str(),
                  acid ? AcidFeedName(UnitSettings.acidChoice)
                       : AlkaliFeedName(UnitSettings.alkaliChoice),
                  static_cast<double>(MostFeedMgL));
    return text;
}

bool RefusedPoints::Note(const RefusedFeed& refused, const DosedBaseWater& shown, float atPh,
                         float atTemperature) {
    // Taken from the water as given back, independently of the refusal: a point can have its feed
    // refused and still show a water, or be no water although no feed was refused.
    const bool isNoWater = ShownWaterIsNone(shown);
    if (!refused.beyondAnyWater && !isNoWater)
        return false;
    // The old count is compared, so this is true for the first counted point alone; points that
    // returned above do not use it up.
    const bool firstPoint = count++ == 0;
    if (firstPoint) {
        ph = atPh;
        temperature = atTemperature;
        // A refused feed is the stronger reason. Without one the unfed water itself is the cause,
        // and its reason is made here with `fed` false.
        first = refused.beyondAnyWater ? refused : RefusedFeedOf(shown, atPh, false);
    }
    // The first of no water, where the first point's reason is not its own already.
    if (isNoWater && noWater++ == 0 && !(firstPoint && !refused.beyondAnyWater)) {
        // noWater grows before the last part of the condition is tested, so the point is counted
        // even when nothing is kept here. If the first counted point is itself an unfed no-water,
        // the count is 1 from then on and firstNoWater stays empty for the whole run.
        noWaterPh = atPh;
        noWaterTemperature = atTemperature;
        firstNoWater = RefusedFeedOf(shown, atPh, false);
    }
    // False for a counted point whose feed was refused but whose unfed water exists: its values
    // are still shown.
    return isNoWater;
}

std::string RefusedPointsText(const RefusedPoints& r, const char* points, const char* point) {
    if (r.count == 0)
        return {};
    // Chosen by comparing noWater with count: 0 of 5 says the source water is shown, 5 of 5 that
    // all values read N/A, and 2 of 5 "except at 2 of them".
    char shown[200];
    if (r.noWater == 0)
        std::snprintf(shown, sizeof shown,
                      "the source water is shown at the %s's pH without a feed", point);
    else if (r.noWater == r.count)
        std::snprintf(shown, sizeof shown,
                      "no water can be at the %s's pH without a feed either: its values read N/A",
                      point);
    else
        std::snprintf(shown, sizeof shown,
                      "the source water is shown at the %s's pH without a feed, except at %d of "
                      "them, where no water can be without a feed either and the values read N/A",
                      point, r.noWater);
    char head[200];
    std::snprintf(head, sizeof head,
                  "The pH of %d %s cannot be reached (the first: pH %.2f at %.2f degrees): ",
                  r.count, points, static_cast<double>(r.ph), static_cast<double>(r.temperature));
    // The string takes its own copy of `head`, which is why the buffer can be filled again below.
    std::string text =
        head + RefusedFeedReason(r.first) + ". Nothing is fed there, and " + shown + ".";
    // Note sets this flag only when the first no-water point has a reason of its own; "those"
    // refers to the N/A points of the sentence before.
    if (r.firstNoWater.beyondAnyWater) {
        std::snprintf(head, sizeof head, " The first of those: pH %.2f at %.2f degrees, where ",
                      static_cast<double>(r.noWaterPh), static_cast<double>(r.noWaterTemperature));
        text += head + RefusedFeedReason(r.firstNoWater) + ".";
    }
    return text;
}
