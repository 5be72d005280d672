/*
 * Counts clicks into a label with a sound and sways a sprite. Bind connects the scene's objects
 * and the click handler, and Start fetches the sound; each is tested before use, so a missing one
 * drops only its own effect.
 */
#include "platform/demo/DemoCounter.h"

#include <cmath>
#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Binder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace Engine {

void DemoCounter::Register() { Registry::Register<DemoCounter>("DemoCounter"); }

void DemoCounter::Bind(Binder& b) {
    b.Link("Label", label_);
    b.Link("Sprite", sprite_);
    b.Handler("Click", [this] { Click(); });
}

void DemoCounter::Start() {
    blip_ = AudioClip::Load("Audios/Demo/DemoBlip");
    source_ = gameObject()->GetComponent<AudioSource>();
}

void DemoCounter::Update() {
    // Swings 8 degrees to either side, once every pi (about 3.14) seconds.
    if (sprite_) sprite_->transform.localEulerAngles.z = 8.0f * std::sin(static_cast<float>(Time::time()) * 2.0f);
}

void DemoCounter::Click() {
    ++count;
    if (label_) label_->text = "ポプリノ × " + std::to_string(count);
    if (source_ && blip_) source_->PlayOneShot(blip_);
    Log::Write("Demo: click " + std::to_string(count));
}

}  // namespace Engine
