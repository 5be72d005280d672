#include "audio/AudioCtrl.h"

#include "platform/engine/Services.h"

namespace Quorbel {

AudioCtrl& AudioCtrl::GetInstance() { return Engine::Services::Current().Get<AudioCtrl>(); }

void AudioCtrl::Update() {
    // No slot holds a sound yet, so there is no load to take up and no fade to step.
    ++updateCount;
}

}  // namespace Quorbel
