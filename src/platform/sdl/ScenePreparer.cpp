/*
 * Loads a throwaway copy of a scene's layout, adds the object templates to it and runs the
 * ordinary world and canvas renderers over it with a painter that prepares images instead of
 * drawing. The sizes asked for therefore come from the same code as in a real frame.
 * PrepareSceneImages first releases the earlier images and empties the text queue, then PrepareOne
 * handles the scenes in turn.
 */
#include "platform/sdl/ScenePreparer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Painter.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/WorldRenderer.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextPreparation.h"
#include "platform/ui/CanvasRenderer.h"

namespace Engine {
namespace {

// Draws nothing: every image asked for is prepared instead.
class PreparingPainter final : public Painter {
public:
    PreparingPainter(SdlPainter& p, TextPreparation* textsLater) : painter_(p), textsLater_(textsLater) {}
    void DrawTriangles(const Sprite* sprite, const Vertex* vertices, int vertexCount, const int*, int,
                       Vector2 rasterSize) override {
        painter_.Prepare(sprite, vertices, vertexCount, rasterSize);
        ++count;
    }
    void DrawText(std::string_view utf8, std::string_view fontFile, float sizePx, Color, TextAlign, Rect screenRect,
                  float) override {
        // With a queue the text work is put off; without one it is done before this call returns.
        if (textsLater_)
            textsLater_->Add(utf8, fontFile, sizePx, screenRect);
        else
            painter_.PrepareText(utf8, fontFile, sizePx, screenRect);
    }
    int count = 0;

private:
    SdlPainter& painter_;
    TextPreparation* textsLater_;
};


void PrepareOne(const std::string& sceneName, SdlPainter& painter, TextPreparation* textsLater) {
    std::unique_ptr<Scene> layout = LoadSceneLayout(sceneName);
    // A scene whose layout can't be loaded is skipped, and the others are still prepared.
    if (!layout) return;
    PreparingPainter preparing(painter, textsLater);
    const Camera* camera = nullptr;
    for (Transform* r : layout->roots())
        if (!camera) camera = r->gameObject()->GetComponentInChildren<Camera>(true);
    // The object templates a scene fills its pools from are made at their own
    // size, under a hidden holder so that none of them comes to life.
    std::error_code error;
    // With an error code passed to the iterator, a missing folder gives an empty loop instead of
    // an exception.
    std::vector<std::string> templates;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() + "/Prefabs", error))
        if (entry.path().extension() == ".json") templates.push_back("Prefabs/" + entry.path().stem().string());
    // Directory order is unspecified; sorting gives the same hierarchy, and so the same order of
    // requests, on every run.
    std::sort(templates.begin(), templates.end());
    GameObject* holder = layout->CreateObject("Prepared templates");
    // This must come before the templates are added below it. The renderers are later told to
    // include hidden objects, so the templates are still seen.
    holder->SetActive(false);
    for (const std::string& path : templates)
        if (const ObjectTemplate* t = Resources::LoadTemplate(path)) layout->Instantiate(*t, &holder->transform);
    // Objects that pop in are laid out at no size and grow to their own:
    // they are prepared at that.
    layout->ForEach([](GameObject& obj) {
        // Runs after the templates are in, so they are covered too. Only the magnitude is tested:
        // 0.03 becomes 1, while a mirrored -1 or a small 0.5 stays.
        Vector3& s = obj.transform.localScale;
        for (float* c : {&s.x, &s.y})
            if (std::abs(*c) < 0.05f) *c = 1;
    });
    Scene* scenes[1] = {layout.get()};
    // Sprite sizes on screen depend on the camera, so without one the world pass is left out; the
    // canvas pass doesn't need it.
    if (camera) {
        WorldRenderer world;
        world.Render(scenes, 1, *camera, preparing, true);
    }
    CanvasRenderer::RenderEverything(*layout, preparing);
    Log::Write("Render: preparing " + std::to_string(painter.preparing()) + " images of " + sceneName);
}
}  // namespace

void PrepareSceneImages(const std::string& sceneName, SdlPainter& painter, TextPreparation* textsLater) {
    PrepareSceneImages(std::vector<std::string>{sceneName}, painter, textsLater);
}

void PrepareSceneImages(const std::vector<std::string>& sceneNames, SdlPainter& painter, TextPreparation* textsLater) {
    // Released once, ahead of the loop: doing it per scene would let go of the images just
    // prepared for the scene before.
    painter.Unpin();
    if (textsLater) textsLater->Clear();
    for (const std::string& name : sceneNames) PrepareOne(name, painter, textsLater);
}

}  // namespace Engine
