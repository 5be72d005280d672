#pragma once
#include "platform/engine/Component.h"

namespace Engine {

// Clips its subtree to its own rectangle (the screen box of it): children are not
// hit outside it, and drawing is cut to it (exactly for upright images, by skipping
// elements wholly outside otherwise). Scroll views put one on their viewport.
class RectMask2D : public Component {};

}  // namespace Engine
