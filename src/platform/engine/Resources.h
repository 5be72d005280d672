#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Sprite;
class ObjectTemplate;

// Resources by path without extension, under the asset root. Loaded once and
// cached for the life of the process; returned pointers stay valid.
class Resources {
public:
    // "Sprites/Insects/Kanabun" -> .svg or .png. nullptr (and one log line) if missing.
    static const Sprite* LoadSprite(std::string_view path);
    // "Prefabs/Insect" -> .json template. nullptr (and one log line) if missing.
    static const ObjectTemplate* LoadTemplate(std::string_view path);
    // Why the template cannot serve (missing, damaged, or its root lacks the
    // component `rootComponent` when one is named), or "" when it can.
    static std::string TemplateProblem(std::string_view path, std::string_view rootComponent = {});
    // A text resource ("Localize/Jsons/Texts" -> .json or .txt), nullopt if missing.
    static std::optional<std::string> LoadText(std::string_view path);
    // The file behind a path, trying the extensions in order; "" if none exists.
    static std::string ResolveFile(std::string_view path, const std::vector<std::string>& extensions);
    // A font by the name the game uses ("Mplus1-Black", "mplus-1p-black" ...): the
    // file under Localize/Fonts/ or the system's M+ fonts; "" if none.
    static std::string ResolveFont(std::string_view name);

    // The folder resources are found in (AssetRoot() unless set).
    static const std::string& Root();
    static void SetRoot(std::string folder);

    static void ClearCache();  // tests
};

}  // namespace Engine
