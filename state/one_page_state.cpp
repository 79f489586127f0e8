/*
 * Defines the one-page summary's shared state, starting with no window and landscape orientation.
 */
#include "state/one_page_state.h"

#include "engine/start_values.h"

HWND OnePageWindow = nullptr;
int OnePageRebuild = 0;
int OnePageOrientation = 2;
const StartValues kStartValues(RecordGroup::Program, OnePageWindow, OnePageRebuild,
                               OnePageOrientation);
