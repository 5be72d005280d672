/*
 * Reads the layout fields that graphics share, keeping current values as defaults.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Props.h"

namespace Engine {

void Graphic::Load(const Props& p) {
    color = p.ColorValue("color", color);
    raycastTarget = p.Bool("raycastTarget", raycastTarget);
}

}  // namespace Engine
