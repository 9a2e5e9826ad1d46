#pragma once

#include "engine/core/Math.h"
#include "engine/core/SmallVector.h"

namespace scene {

// The corners of the way a moving item takes from one machine to the next. The longest such way has five
// corners, so a path is built and handed on without touching the heap.
using ItemPath = engine::SmallVector<engine::Vec3, 6>;

}  // namespace scene
