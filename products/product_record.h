// The product, metallurgy and raw-material records live with the engine, whose models read them.
#pragma once

#include "engine/product_record.h"
