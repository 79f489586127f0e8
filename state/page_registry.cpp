/*
 * Defines the page registry, home positions and alkalinity mode, and passes them together to
 * kStartValues.
 */
#include "state/page_registry.h"

#include "engine/start_values.h"

OpenPageEntry OpenPageRegistry[PageRole::Count];
PageHomePair PageHome[PageHomeId::Count];
std::int16_t AlkalinityDisplayMode = 0;
const StartValues kStartValues(RecordGroup::Program, OpenPageRegistry, PageHome,
                               AlkalinityDisplayMode);
