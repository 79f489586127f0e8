// The borrowing of the engine's state, for the drivers that include it from here: it lives in
// engine/engine_snapshot.h, and the records of state/ it covers are added where they are defined.
#pragma once

#include "engine/engine_snapshot.h"
