// Bounds is shared by the engine modules; see engine/core/Bounds.h.
#pragma once

#include "engine/core/Bounds.h"
