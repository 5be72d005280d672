#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The folder the resources are loaded from, without a trailing slash:
// $POPURINO_ASSETS if set, else "assets" next to the executable if it exists,
// else the source tree's assets folder this build was made from.
std::string AssetRoot();
// AssetRoot() + "/" + relative.
std::string AssetPath(std::string_view relative);

}  // namespace Engine
