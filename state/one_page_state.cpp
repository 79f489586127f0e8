#include "state/one_page_state.h"

HWND OnePageWindow = nullptr;
int OnePageOrientation = 2;
