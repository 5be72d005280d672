/*
 * Counts the users of the mixer, of fonts and image loaders, and of SDL video, setting each up at
 * its first acquire and normally shutting it down at its last release. One mutex guards the counts
 * and the mixer pointer, so calls may come from different threads. Each successful acquire is to
 * be matched by one release.
 */
#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlMixer.h"

namespace Engine {
namespace {
std::mutex runtimeMutex;
int mixerUsers = 0;
SdlMixer* mixer = nullptr;  // not a static object: nothing of SDL runs at exit
bool mixerLeftToProcessEnd = false;
int mediaUsers = 0;
int videoUsers = 0;
}  // namespace

SdlMixer* SdlRuntime::AcquireMixer() {
    std::lock_guard lock(runtimeMutex);
    // A mixer kept open after its last release is reused. A failed open adds no user, so the next
    // acquire tries again.
    if (!mixer) mixer = SdlMixer::Open().release();
    if (!mixer) return nullptr;
    // Only for the first user: a later one must not undo a pause already in force.
    if (mixerUsers == 0) mixer->SetPaused(false);  // as a new mixer starts
    ++mixerUsers;
    return mixer;
}

void SdlRuntime::ReleaseMixer() {
    std::lock_guard lock(runtimeMutex);
    // A release with no users is ignored; otherwise only the step from 1 to 0 goes on.
    if (mixerUsers == 0 || --mixerUsers > 0) return;
    if (mixerLeftToProcessEnd) {
        // Silent, holding nothing of the game's, for the system to close with
        // the process.
        mixer->StopAll();
        mixer->SetPaused(true);
        return;
    }
    delete mixer;
    mixer = nullptr;
}

void SdlRuntime::LeaveMixerToProcessEnd() {
    std::lock_guard lock(runtimeMutex);
    mixerLeftToProcessEnd = true;
}

bool SdlRuntime::mixerIsDummy() {
    std::lock_guard lock(runtimeMutex);
    return mixer && mixer->onDummyDriver();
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
    // Counted only after success, so a failed acquire needs no release.
    ++videoUsers;
    return true;
}

void SdlRuntime::ReleaseVideo() {
    std::lock_guard lock(runtimeMutex);
    if (videoUsers == 0 || --videoUsers > 0) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace Engine
