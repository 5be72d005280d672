#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <mutex>

#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {
std::mutex runtimeMutex;
int mixerUsers = 0;
bool mixerOpen = false;
bool mixerDummy = false;
bool mixerLeftToProcessEnd = false;
int mediaUsers = 0;
int videoUsers = 0;

bool OpenMixer(bool dummy) {
    if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(SoundDevice::CHANNELS);
    mixerOpen = true;
    mixerDummy = dummy;
    return true;
}

void CloseMixer() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (mixerDummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    mixerOpen = false;
}
}  // namespace

bool SdlRuntime::AcquireMixer(bool dummy) {
    std::lock_guard lock(runtimeMutex);
    if (mixerUsers > 0 || (mixerOpen && mixerDummy == dummy)) {
        ++mixerUsers;
        return true;
    }
    if (mixerOpen) CloseMixer();  // idle on the other kind of driver
    if (!OpenMixer(dummy)) {
        if (dummy) {
            Log::Error(std::string("Audio: no mixer: ") + SDL_GetError());
            return false;
        }
        // No sound card (a CI machine): play into nothing rather than fail.
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "), sound is silent");
        if (!OpenMixer(true)) return false;
    }
    ++mixerUsers;
    return true;
}

void SdlRuntime::ReleaseMixer() {
    std::lock_guard lock(runtimeMutex);
    if (mixerUsers == 0 || --mixerUsers > 0) return;
    Mix_HaltChannel(-1);
    // The dummy mixer stays open for the next headless app: closing it waits for
    // its audio thread, which would slow every test that builds an app.
    if (!mixerDummy && !mixerLeftToProcessEnd) CloseMixer();
}

void SdlRuntime::LeaveMixerToProcessEnd() {
    std::lock_guard lock(runtimeMutex);
    mixerLeftToProcessEnd = true;
}

bool SdlRuntime::mixerIsDummy() {
    std::lock_guard lock(runtimeMutex);
    return mixerDummy;
}

bool SdlRuntime::AcquireMedia() {
    std::lock_guard lock(runtimeMutex);
    if (mediaUsers++ > 0) return true;
    if (TTF_Init() != 0) Log::Error(std::string("Text: TTF_Init failed: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    return true;
}

void SdlRuntime::ReleaseMedia() {
    std::lock_guard lock(runtimeMutex);
    if (mediaUsers == 0 || --mediaUsers > 0) return;
    TTF_Quit();
    IMG_Quit();
}

bool SdlRuntime::AcquireVideo() {
    std::lock_guard lock(runtimeMutex);
    if (videoUsers > 0) {
        ++videoUsers;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: SDL video failed: ") + SDL_GetError());
        return false;
    }
    ++videoUsers;
    return true;
}

void SdlRuntime::ReleaseVideo() {
    std::lock_guard lock(runtimeMutex);
    if (videoUsers == 0 || --videoUsers > 0) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace Engine
