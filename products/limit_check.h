// The limit check: the limit tables of products one and two merged into CombinedLimits (the
// existing LimitCheckLimits), every listed parameter of the water in the ModelInputBlock graded
// against them into LimitCheckRows, and the worst grade returned. The dosage model calls it
// through its ProductLimitCheck hook; a click on a profile graph's bar runs it on that point
// through LoadLimitCheckInputs.
#pragma once

#include "engine/product_record.h"
#include "products/limit_captions.h"

// Grades of a row.
inline constexpr int LimitOk = 0;
inline constexpr int LimitBorderline = 1;
inline constexpr int LimitOut = 2;

struct LimitCheckRow {
    int present;    // 1: filled by the last check
    int status;     // LimitOk, LimitBorderline, LimitOut
    int valueKnown; // 0: the code has no value source or no computed value (shown "N/A", graded OK)
    float value;
    float minimum; // -99: none
    float limit;   // the maximum; -99: none
    char caption[LimitCaptionBytes];
};
extern LimitCheckRow LimitCheckRows[LimitSlotCount];

// The profile point a graph-point check loads: kind 1 or 11 the temperature profile, 2 or 12 the
// pH profile, 3 the blend profile; any other kind loads nothing (the last point loaded stays).
struct LimitCheckSourceRecord {
    int kind;
    int point;
};
extern LimitCheckSourceRecord LimitCheckSource;

// The combined table of the products that take part (ProductDosageOn of each slot): walking
// slots 0..29, product one's enabled slot and then product two's, a code already in the table
// merges into its entry (the smaller defined minimum, the larger defined maximum); a new code
// takes its own slot index when that is free, else the first free one. Disabled slots take no
// part. Reserved values are -99.
void MergeProductLimits(const ProductLimits* one, const ProductLimits* two,
                        ProductLimits& combined);

// The grade of value v against minimum mn and limit mx (-99: none). Above the limit (or at it) or
// below the minimum is out; within a tenth of the limit's magnitude below it is borderline (for a
// positive limit from 0.9 x limit on, in single precision); with a minimum only, below 1.1 x the
// minimum is borderline.
int GradeLimitValue(float v, float mn, float mx);

// The water's value of a code for the check, from the ModelInputBlock, as the table of the codes
// reads it for the limit check (engine/model_variables.h); known false (and 0) for a code without
// a value source and for a result slot that holds no value.
float LimitCheckValue(int code, float kelvin, float time, bool* known);

// The check. The vector and target arguments are not read; temperature is the water's in the
// user's unit, time what code 200 grades. Returns the worst grade of the rows filled (0 when there
// is none). When the first raw material of the working product has its fourth model option at 2
// it returns 0 at once and the rows stay as they were.
int CheckProductLimits(const float* unusedVector, float temperature, const float* unusedTargets,
                       float time);

// Loads the profile point of LimitCheckSource into the ModelInputBlock and runs the check (when a
// product takes part). Returns 0.
int LoadLimitCheckInputs();

// The grade of one parameter code with the value given (the older single-parameter form).
int CheckProductLimitsOld(int code, double value);

// Makes the dosage model fold the check's grade into every product dosage's status; start-up
// calls it.
void InstallProductLimitCheck();
