#include "state/page_registry.h"

OpenPageEntry OpenPageRegistry[PageRole::Count];
PageHomePair PageHome[PageHomeId::Count];
std::int16_t AlkalinityDisplayMode = 0;
