// The TargetFeeds record; every feed starts at 0.
#include "state/target_feeds.h"

#include "engine/start_values.h"

TargetFeedsRecord TargetFeeds = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
const StartValues kStartValues(RecordGroup::Program, TargetFeeds);
