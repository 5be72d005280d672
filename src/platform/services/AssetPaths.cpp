/*
 * Finds the asset folder anew at each call by trying the environment variable, then the folder
 * beside the executable, then the path built in at compile time. Only the executable's folder is
 * remembered between calls.
 */
#include "platform/services/AssetPaths.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>

#ifndef POPURINO_SOURCE_ASSETS
#define POPURINO_SOURCE_ASSETS "assets"
#endif

namespace Engine {
namespace {

std::string WithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

const std::string& BesideExecutable() {
    static const std::string dir = [] {
        std::string result;
        // SDL's base path ends with a separator, so the name is appended directly. SDL allocates
        // the string, hence SDL_free; on null the result stays empty and AssetRoot moves on.
        if (char* base = SDL_GetBasePath()) {
            result = std::string(base) + "assets";
            SDL_free(base);
        }
        return result;
    }();
    return dir;
}

}  // namespace

std::string AssetRoot() {
    if (const char* env = std::getenv("POPURINO_ASSETS"); env && *env) return WithoutSlash(env);
    const std::string& beside = BesideExecutable();
    std::error_code ec;
    if (!beside.empty() && std::filesystem::is_directory(beside, ec)) return beside;
    return WithoutSlash(POPURINO_SOURCE_ASSETS);
}

std::string AssetPath(std::string_view relative) { return AssetRoot() + "/" + std::string(relative); }

}  // namespace Engine
