#pragma once
#include "platform/engine/Component.h"

namespace Engine {

class Text;
class AudioSource;
struct AudioClip;

// The engine's own demo scene (shown until the game's scenes exist): the button
// counts its clicks into the label and blips; the sprite sways.
class DemoCounter : public Behaviour {
public:
    static void Register();  // as "DemoCounter"

    void Bind(Binder& b) override;
    void Start() override;
    void Update() override;
    void Click();

    int count = 0;

private:
    Text* label_ = nullptr;
    GameObject* sprite_ = nullptr;
    const AudioClip* blip_ = nullptr;
    AudioSource* source_ = nullptr;
};

}  // namespace Engine
