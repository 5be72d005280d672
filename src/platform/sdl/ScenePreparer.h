#pragma once
#include <string>

namespace Engine {

class SdlPainter;

// Has the painter rasterise, in the background, every image the named scene may
// show: its layout read from the scene file, hidden objects and faded elements
// included, and the object templates ("Prefabs/") it may fill its pools from,
// at the sizes they have there on the current screen (objects laid out at no
// size, to pop in, at their own). The images prepared
// before are let go once unused.
void PrepareSceneImages(const std::string& sceneName, SdlPainter& painter);

}  // namespace Engine
