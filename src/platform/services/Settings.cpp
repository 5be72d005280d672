/*
 * Serves settings from one process-wide map guarded by a mutex. Find and Set first load the
 * default file if nothing is loaded yet, while Load replaces the whole map and Reset returns to
 * the unloaded state.
 */
#include "platform/services/Settings.h"

#include <map>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/services/AssetPaths.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"

namespace Engine {
namespace {

struct State {
    std::mutex mutex;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> values;
    bool loaded = false;
};

State& S() {
    static State state;
    return state;
}

// Reads the file into `out`; false (and a warning) if it is not usable.
bool ReadFile(const std::string& path, std::map<std::string, std::string, std::less<>>& out) {
    auto text = Files::ReadText(path);
    if (!text) {
        Log::Warning("Settings: cannot read " + path);
        return false;
    }
    std::string error;
    auto json = Json::Parse(*text, &error);
    if (!json || !json->IsObject()) {
        Log::Warning("Settings: not a JSON object: " + path + (error.empty() ? "" : ": " + error));
        return false;
    }
    for (const auto& [name, value] : json->Members()) {
        if (value.IsString()) out[name] = value.AsString();
        else Log::Warning("Settings: ignored " + name + ", not a text");
    }
    return true;
}

// The caller must hold the mutex. `loaded` is set even if reading fails, so a missing file is
// tried once, not at every access.
void LoadDefaultLocked(State& s) {
    s.loaded = true;
    ReadFile(AssetPath(Settings::DEFAULT_FILE), s.values);
}

}  // namespace

bool Settings::Load(const std::string& path) {
    // Read into a local map before locking: a failure leaves the old settings, and other threads
    // do not wait for the file.
    std::map<std::string, std::string, std::less<>> values;
    if (!ReadFile(path, values)) return false;
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.values = std::move(values);
    s.loaded = true;
    return true;
}

std::optional<std::string> Settings::Find(std::string_view name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) LoadDefaultLocked(s);
    auto it = s.values.find(name);
    if (it == s.values.end()) return std::nullopt;
    return it->second;
}

// Find has released the mutex by the time the warning is logged.
std::string Settings::Get(std::string_view name) {
    if (auto v = Find(name)) return *v;
    Log::Warning("Settings: no setting " + std::string(name));
    return {};
}

void Settings::Set(std::string_view name, std::string value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Loading first matters: otherwise the next Find would load the file over the value set here.
    if (!s.loaded) LoadDefaultLocked(s);
    s.values[std::string(name)] = std::move(value);
}

void Settings::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.loaded = false;
}

}  // namespace Engine
