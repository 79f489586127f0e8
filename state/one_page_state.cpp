#include "state/one_page_state.h"

HWND OnePageWindow = nullptr;
int OnePageRebuild = 0;
int OnePageOrientation = 2;
