#pragma once
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

struct Sprite;

// Draws a sprite centred on its object with the object's full world matrix.
// World sprites are drawn back to front by world z (a smaller z is in front).
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::white();

    void Load(const Props& p) override;
    void SetSprite(std::string_view resourcePath);  // nullptr sprite when missing
};

}  // namespace Engine
