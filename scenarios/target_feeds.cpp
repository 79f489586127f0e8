// The TargetFeeds record; every feed starts at 0.
#include "scenarios/target_feeds.h"

TargetFeedsRecord TargetFeeds = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
