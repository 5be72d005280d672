#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class RectTransform;
}

// Fits a UI panel to the screen's safe area (the part not covered by notches,
// rounded corners or system bars) by setting its anchors, and follows changes of
// the safe area while the game runs. The panel's offsets stay as laid out.
class SafeAreaAdjustor : public Engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    Engine::RectTransform* obj_RectTrans = nullptr;
    Engine::Rect lastSafeArea;

private:
    void Apply(Engine::Rect safeArea);
};
