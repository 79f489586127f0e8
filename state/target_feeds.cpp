// The TargetFeeds record; every feed starts at 0.
#include "state/target_feeds.h"

TargetFeedsRecord TargetFeeds = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
