// TargetFeeds: the acid and alkali feeds computed at the pH, D.I.C. and index targets.
#pragma once

struct TargetFeedsRecord {
    float acid[3];   // at the pH, D.I.C. and index target
    float alkali[3]; // the same order
};

// Written by: scenarios workspace
extern TargetFeedsRecord TargetFeeds;
