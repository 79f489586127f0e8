// RefusedPoints and the box a run says of its refused points.
#include "scenarios/refused_points.h"

#include <cstdio>

bool RefusedPoints::Note(const RefusedFeed& refused, const DosedBaseWater& shown, float atPh,
                         float atTemperature) {
    const bool isNoWater = ShownWaterIsNone(shown);
    if (!refused.beyondAnyWater && !isNoWater)
        return false;
    const bool firstPoint = count++ == 0;
    if (firstPoint) {
        ph = atPh;
        temperature = atTemperature;
        first = refused.beyondAnyWater ? refused : RefusedFeedOf(shown, atPh, false);
    }
    // The first of no water, where the first point's reason is not its own already.
    if (isNoWater && noWater++ == 0 && !(firstPoint && !refused.beyondAnyWater)) {
        noWaterPh = atPh;
        noWaterTemperature = atTemperature;
        firstNoWater = RefusedFeedOf(shown, atPh, false);
    }
    return isNoWater;
}

std::string RefusedPointsText(const RefusedPoints& r, const char* points, const char* point) {
    if (r.count == 0)
        return {};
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
    std::string text =
        head + RefusedFeedReason(r.first) + ". Nothing is fed there, and " + shown + ".";
    if (r.firstNoWater.beyondAnyWater) {
        std::snprintf(head, sizeof head, " The first of those: pH %.2f at %.2f degrees, where ",
                      static_cast<double>(r.noWaterPh), static_cast<double>(r.noWaterTemperature));
        text += head + RefusedFeedReason(r.firstNoWater) + ".";
    }
    return text;
}
