#include "text/LocalizeCtrl.h"

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Services.h"
#include "platform/ui/Text.h"

namespace Quorbel {

LocalizeCtrl& LocalizeCtrl::GetInstance() { return Engine::Services::Current().Get<LocalizeCtrl>(); }

bool LocalizeCtrl::LoadTextList(std::string_view language) {
    const std::string text = Engine::Resources::LoadText(std::string(TEXT_TABLE_PATH) + std::string(language)).value_or("");
    Engine::Log::Write("localizeText=" + text);
    dicText.reset();
    if (auto parsed = Engine::Json::Parse(text); parsed && parsed->IsObject()) dicText = std::move(*parsed);
    return true;
}

bool LocalizeCtrl::LoadFontToAllTextComponent(std::string_view language) {
    const std::string_view name = language == "_jp" ? FONT_JP : FONT_OTHER;
    if (name != lastFontName) {
        lastFontName = std::string(name);
        font = Engine::Resources::ResolveFont(name);
        ++fontLoadCount;
    }
    if (font.empty()) return false;
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    if (!scene) return true;
    std::vector<Engine::Text*> texts;
    for (Engine::Transform* root : scene->roots()) root->gameObject()->GetComponentsInChildren(texts, true);
    // Figures keep the rounded face of their layout: the Japanese face has
    // fixed-width digits with a dotted zero.
    for (Engine::Text* t : texts)
        if (!t->keepFont) t->SetFont(lastFontName);
    return true;
}

}  // namespace Quorbel
