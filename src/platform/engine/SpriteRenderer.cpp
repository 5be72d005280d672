/*
 * Loads sprite and colour from props: an absent key keeps the present value, and an empty path
 * removes the sprite.
 */
#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/Props.h"
#include "platform/engine/Resources.h"

namespace Engine {

void SpriteRenderer::Load(const Props& p) {
    if (p.Has("sprite")) SetSprite(p.String("sprite"));
    color = p.ColorValue("color", color);
}

void SpriteRenderer::SetSprite(std::string_view resourcePath) {
    sprite = resourcePath.empty() ? nullptr : Resources::LoadSprite(resourcePath);
}

}  // namespace Engine
