#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class Painter;

// What the canvas renderer draws for one element and what the hit test looks at.
struct DrawContext {
    Painter& painter;
    const RectTransform::Frame& frame;  // the element's rectangle and its matrix to the screen
    float alpha;                        // product of the CanvasGroup alphas above
    const Rect* clip;                   // screen rectangle to stay inside, nullptr: none
};

// A visible UI element: a colour and whether it takes part in the hit test.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void Load(const Props& p) override;
    virtual void Draw(const DrawContext& ctx) const = 0;
};

}  // namespace Engine
