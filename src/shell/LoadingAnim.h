#pragma once
#include "platform/engine/Component.h"

// The loading indicator: turns clockwise, half a turn per second, while
// stateCtrl is 0.
class LoadingAnim : public Engine::Behaviour {
public:
    static constexpr float SPIN_DEGREES_PER_SECOND = -180.0f;

    void Start() override;
    void Update() override;

    int stateCtrl = 0;
};
