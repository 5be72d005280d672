/*
 * Turns resource paths into files under the asset root and caches the sprites, templates and font
 * paths found there. A look-up checks the cache under the lock, does its disk work without it,
 * then locks again to store the result. Failures are stored too, as a null pointer or an empty
 * font path, so a missing resource costs one search and one log line. Sprites get only their size
 * here, read from the head of the image.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Sprite.h"
#include "platform/services/AssetPaths.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {

// The mutex guards every field. The maps compare with std::less<>, so a string_view finds its key
// without building a string.
struct Cache {
    std::mutex mutex;
    std::string root;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> templates;
    // Font files by the name asked for: every text asks at its creation, and
    // each look-up tried up to six files on disk.
    std::map<std::string, std::string, std::less<>> fonts;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The file whole, or its first `limit` bytes: one read into a buffer of its
// size (a string stream grew its buffer over and over for the 440 KB home layout).
std::optional<std::string> ReadFile(const std::string& file, size_t limit = std::string::npos) {
    // Opening at the end makes tellg give the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string data(std::min(static_cast<size_t>(size), limit), '\0');
    in.seekg(0);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // Keeps only the bytes really read, in case the read came up short.
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// The number at the start of attribute `name`'s value in an SVG tag ("512" of
// width="512px"), or of its n-th number (viewBox); 0 when absent.
float AttributeNumber(const std::string& tag, std::string_view name, int index = 0) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The name must follow white space, so "width" isn't matched inside "stroke-width".
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t');
        size_t p = at + name.size();
        // Moves the search on before any continue, so a rejected match isn't found again.
        at = p;
        if (!wordStart) continue;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        p = tag.find('"', p);
        if (p == std::string::npos) return 0;
        const char* cursor = tag.c_str() + p + 1;
        // For viewBox="0 0 512 256" and index 2 this reads 0 and 0, steps over the blanks and
        // returns 512. A comma between numbers is skipped as well.
        for (int i = 0;; ++i) {
            char* end = nullptr;
            const float v = std::strtof(cursor, &end);
            // strtof leaves end at the cursor when no number is there: the value is empty, not
            // numeric, or has fewer numbers than index asks for.
            if (end == cursor) return 0;
            if (i == index) return v;
            cursor = end;
            while (*cursor == ' ' || *cursor == ',') ++cursor;
        }
    }
    return 0;
}

// Intrinsic size of an SVG from its width/height (or viewBox) and of a PNG from
// its header. Only the head of the file is read while the <svg> tag is in it
// (the rasteriser reads the rest when it draws the image).
bool ReadImageSize(Sprite& s) {
    constexpr size_t HEAD = 4096;
    auto data = ReadFile(s.file, HEAD);
    if (!data) return false;
    if (s.isSvg) {
        size_t open = data->find("<svg");
        // A file shorter than HEAD is already here whole, so a second read helps only when the
        // buffer was filled and the tag is absent or unclosed in it.
        if (data->size() == HEAD && (open == std::string::npos || data->find('>', open) == std::string::npos)) {
            data = ReadFile(s.file);
            if (!data) return false;
            open = data->find("<svg");
        }
        if (open == std::string::npos) return false;
        const std::string tag = data->substr(open, data->find('>', open) - open);
        s.pixelWidth = AttributeNumber(tag, "width");
        s.pixelHeight = AttributeNumber(tag, "height");
        // With no usable width or height the size comes from the viewBox, whose third and fourth
        // numbers are its width and height.
        if (s.pixelWidth <= 0 || s.pixelHeight <= 0) {
            s.pixelWidth = AttributeNumber(tag, "viewBox", 2);
            s.pixelHeight = AttributeNumber(tag, "viewBox", 3);
        }
        return s.pixelWidth > 0 && s.pixelHeight > 0;
    }
    // A PNG has "PNG" at bytes 1 to 3 and its width and height in bytes 16 to 23, so 24 bytes are
    // enough.
    if (data->size() < 24 || data->compare(1, 3, "PNG") != 0) return false;
    // PNG stores integers with the high byte first: 00 00 02 00 gives 2 << 8 = 512. The unsigned
    // bytes keep values above 127 from turning negative.
    auto be32 = [&](size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(data->data() + at);
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    };
    s.pixelWidth = static_cast<float>(be32(16));
    s.pixelHeight = static_cast<float>(be32(20));
    return true;
}

}  // namespace

const std::string& Resources::Root() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // Asked for at first use, and again after SetRoot was given an empty folder.
    if (c.root.empty()) c.root = AssetRoot();
    return c.root;
}

void Resources::SetRoot(std::string folder) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.root = std::move(folder);
    // Font paths found under the old root may no longer hold, so they are looked up afresh.
    c.fonts.clear();
}

std::string Resources::ResolveFile(std::string_view path, const std::vector<std::string>& extensions) {
    const fs::path base = fs::path(Root()) / std::string(path);
    // With an error code a file system error counts as "no such file" instead of throwing.
    std::error_code ec;
    for (const auto& ext : extensions) {
        fs::path candidate = base;
        // Appends to the name, where replace_extension would cut a path that has a dot in its last
        // part.
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

const Sprite* Resources::LoadSprite(std::string_view path) {
    Cache& c = TheCache();
    {
        // The lock must end with this block: ResolveFile calls Root(), which takes the same
        // non-recursive mutex and would deadlock.
        std::lock_guard lock(c.mutex);
        if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second.get();
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->path = std::string(path);
    sprite->file = ResolveFile(path, {".svg", ".png"});
    sprite->isSvg = sprite->file.ends_with(".svg");
    if (sprite->file.empty() || !ReadImageSize(*sprite)) {
        Log::Error("Resources: sprite \"" + std::string(path) + "\" not found");
        sprite.reset();
    }
    std::lock_guard lock(c.mutex);
    // If another thread stored this path in the meantime, emplace keeps that entry and this sprite
    // is dropped, so all callers share one pointer.
    auto [it, inserted] = c.sprites.emplace(std::string(path), std::move(sprite));
    return it->second.get();
}

const ObjectTemplate* Resources::LoadTemplate(std::string_view path) {
    Cache& c = TheCache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.templates.find(path); it != c.templates.end()) return it->second.get();
    }
    std::unique_ptr<ObjectTemplate> tmpl;
    if (auto text = LoadText(path))
        tmpl = ObjectTemplate::Parse(*text, path);
    else
        Log::Error("Resources: template \"" + std::string(path) + "\" not found");
    std::lock_guard lock(c.mutex);
    auto [it, inserted] = c.templates.emplace(std::string(path), std::move(tmpl));
    return it->second.get();
}

std::string Resources::TemplateProblem(std::string_view path, std::string_view rootComponent) {
    const std::string name = "\"" + std::string(path) + "\"";
    // LoadTemplate returns nullptr both for a missing file and for a failed parse, so the file is
    // looked for first to tell the two apart.
    if (ResolveFile(path, {".json", ".txt", ""}).empty()) return "the object template " + name + " is missing";
    const ObjectTemplate* tmpl = LoadTemplate(path);
    if (!tmpl) return "the object template " + name + " is damaged";
    if (!rootComponent.empty() && !tmpl->RootHasComponent(rootComponent))
        return "the object template " + name + " has no " + std::string(rootComponent);
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // A .json file wins over a .txt of the same name. The empty extension comes last and accepts a
    // path that already carries its own.
    const std::string file = ResolveFile(path, {".json", ".txt", ""});
    if (file.empty()) return std::nullopt;
    return ReadFile(file);
}

namespace {
// The file behind a font name, looked for on disk.
std::string FindFont(std::string_view name) {
    // The layout names fonts either by file stem or by the family names of old.
    static const std::pair<const char*, const char*> aliases[] = {
        {"mplus-1p-black", "Mplus1-Black"},
        {"mplus-1mn-bold", "Mplus1Code-Bold"},
    };
    std::string stem(name);
    for (const auto& [alias, file] : aliases)
        if (stem == alias) stem = file;
    // The asset root goes first, so a font shipped with the game wins over the system's copy.
    if (auto f = Resources::ResolveFile("Localize/Fonts/" + stem, {".otf", ".ttf"}); !f.empty()) return f;
    for (const char* dir : {"/usr/share/fonts/opentype/mplus/", "/usr/share/fonts/truetype/mplus/"}) {
        for (const char* ext : {".otf", ".ttf"}) {
            std::error_code ec;
            const std::string f = std::string(dir) + stem + ext;
            if (fs::is_regular_file(f, ec)) return f;
        }
    }
    return {};
}
}  // namespace

std::string Resources::ResolveFont(std::string_view name) {
    Cache& c = TheCache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.fonts.find(name); it != c.fonts.end()) return it->second;
    }
    std::string file = FindFont(name);
    std::lock_guard lock(c.mutex);
    // An empty result is stored too, so an unknown font isn't searched for again until SetRoot or
    // ClearCache.
    c.fonts.emplace(std::string(name), file);
    return file;
}

void Resources::ClearCache() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // The maps own the sprites and templates, so pointers handed out earlier end here.
    c.sprites.clear();
    c.templates.clear();
    c.fonts.clear();
}

}  // namespace Engine
