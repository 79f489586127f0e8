// A water refused where a route brings the base water to a pH (RefusedFeed, RefusedFeedOf) and the
// reason it gives in the drivers' boxes (RefusedFeedReason); whether a water a point shows is none
// (ShownWaterIsNone); the points of a run (a profile's points, a grid's cells) that the pH control
// cannot bring to their pH, or that no water can be: RefusedPoints counts them as a run computes
// them, and RefusedPointsText is the one box the run says of them after its points. It reads the
// dosed water (dosed_base_water.h) and calls none of the dosing files.
#pragma once

#include "engine/water_bounds.h"

#include <string>

struct DosedBaseWater;

// A water dosed to a pH that is none (PrepareBaseWaterWithinBound), as its refusal says it: why,
// whether the control fed it, the feeds as the dosing found them and the values that tell why.
struct RefusedFeed {
    bool beyondAnyWater = false; // refused: the water dosed to the pH is none
    NoWater why = NoWater::None;
    bool fed = false;   // the control fed the water that is none (else it was left unfed)
    float acidFeed = 0; // mg/L of the commercial products, as the dosing found them
    float alkaliFeed = 0;
    float ph = 0;              // the pH it was dosed to
    float alkalinity = 0;      // its M alkalinity, mg/L as CaCO3 (the dosing's)
    float shownAlkalinity = 0; // the M alkalinity its pass shows, mg/L as CaCO3
    float hydroxide = 0;       // its hydroxide less its hydrogen ions, mg/L as CaCO3
    float carbonicAcid = 0;    // mg/L as H2CO3
    float cations = 0;         // mg/L as CaCO3
    float anions = 0;          // its other anions, mg/L as CaCO3
    float dissolvedSolids = 0; // mg/L
    // Fed an alkali that brings no carbon: its D.I.C. and the least it holds, mg/L as C, that of
    // the water at leastDicPh.
    float dic = 0;
    float leastDic = 0;
    float leastDicPh = 0;
};
// What a refusal of `dosed` (at `ph`, fed or not, the feeds AcidFeed and AlkaliFeed as its dosing
// left them) says.
RefusedFeed RefusedFeedOf(const DosedBaseWater& dosed, float ph, bool fed);

// Whether the water a profile's point or a grid's cell shows, as PrepareBaseWaterWithinBound gives
// it back, is no water even without a feed: it holds more carbonic acid than any water holds (the
// input form refuses such a water typed), more alkalinity and other anions than its cations carry,
// or dissolved solids that weigh as much as its litre. Its values are then shown as not computed. A
// water below its hydroxide whose cations carry that hydroxide is one: the engine computes it with
// the alkalinity of its hydroxide, as the form takes it typed, with a warning.
bool ShownWaterIsNone(const DosedBaseWater& shown);

// The reason a refused water gives, for the drivers' boxes: "it would take 9413312 mg/L of Caustic
// Soda, more than a litre of water can take (200000 mg/L)", "the water dosed to pH 12.47 would
// hold a D.I.C. of 13.54 mg/L as C, less than the 31.48 mg/L it holds at pH 9.50: ...", where the
// route's water reads no carbon "the water dosed to pH 10.00 would hold no carbon (a D.I.C. of
// 0.00 mg/L as C): at this temperature the route's water it is fed from holds none at pH 9.30,
// ...", "the water dosed to pH 12.50 would have an M alkalinity of ...", "the water at pH 14.00
// without a feed would have an M alkalinity of ... beside ... of chloride, sulfate and its other
// anions, more than its cations carry ...".
std::string RefusedFeedReason(const RefusedFeed& refused);

// The points of a run (a profile's points, a grid's cells) whose feed was refused or that no water
// can be even without a feed: how many, how many of them are no water (shown as N/A), and the
// first with its pH and temperature; and the first of no water, with why it is none, where that is
// not the first point's reason already (the first point's feed was refused, or it is a water).
struct RefusedPoints {
    int count = 0;
    int noWater = 0;
    float ph = 0, temperature = 0;
    RefusedFeed first;
    float noWaterPh = 0, noWaterTemperature = 0;
    RefusedFeed firstNoWater; // beyondAnyWater false: the first reason stands for it
    // Counts a point prepared at ph and temperature as PrepareBaseWaterWithinBound gave it back
    // (`shown`, its feed `refused` or not) when its feed was refused or the water shown is none
    // (ShownWaterIsNone; RefusedFeedOf the unfed water then says why, where no feed was refused).
    // True where the water shown is none.
    bool Note(const RefusedFeed& refused, const DosedBaseWater& shown, float atPh,
              float atTemperature);
};
// The one box a run says after its points, naming them by `points` ("point(s) of the pH
// profile") and one of them by `point` ("point"), and the first of no water where its reason is
// not the first point's; empty when none was refused.
std::string RefusedPointsText(const RefusedPoints& r, const char* points, const char* point);
