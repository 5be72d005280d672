#pragma once
#include <string>
#include <vector>

namespace Engine {

class SdlPainter;
class TextPreparation;

// Has the painter rasterise, in the background, every image the named scene may
// show: its layout read from the scene file, hidden objects and faded elements
// included, and the object templates ("Prefabs/") it may fill its pools from,
// at the sizes they have there on the current screen (objects laid out at no
// size, to pop in, at their own). The images prepared
// before are let go once unused. Its texts are laid out here and now, or, given
// `textsLater`, queued there (in place of what it held) for the frames to come.
void PrepareSceneImages(const std::string& sceneName, SdlPainter& painter, TextPreparation* textsLater = nullptr);
// The same for several scenes at once: the images of each are kept.
void PrepareSceneImages(const std::vector<std::string>& sceneNames, SdlPainter& painter,
                        TextPreparation* textsLater = nullptr);

}  // namespace Engine
