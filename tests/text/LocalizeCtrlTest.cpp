/*
 * Exercises the localisation singleton first against a small scene parsed from a string, then
 * against the assets the game ships. The fixture installs its own services and makes its scene the
 * active one, because the calls under test receive a language but no scene. Font tests read the
 * result back from the texts in that scene, while table tests read the dictionary and font path
 * left on the singleton.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Services.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "text/LocalizeCtrl.h"

namespace {

// Two texts, one of them under a hidden panel, and a figure that keeps its face.
constexpr const char* LAYOUT = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Shown", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "a", "font": "x"}]},
  {"name": "Figure", "components": [{"type": "RectTransform"},
    {"type": "Text", "text": "120", "font": "Mplus1-Black", "keepFont": true}]},
  {"name": "Panel", "active": false, "children": [
    {"name": "Hidden", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "b", "font": "x"}]}]}]}]})";

class LocalizeCtrlTest : public ::testing::Test {
protected:
    // Component types are registered before the layout is parsed, because the layout refers to
    // them by name.
    void SetUp() override {
        Engine::RegisterUiComponents();
        Engine::Services::Use(&services);
        scene = Engine::LoadSceneText("t", LAYOUT);
        Engine::SceneManager::SetActive(scene.get());
    }
    // Runs before the fixture's members are destroyed, so neither global pointer outlives the
    // object it refers to.
    void TearDown() override {
        Engine::SceneManager::SetActive(nullptr);
        Engine::Services::Use(nullptr);
    }
    // The path must name an object of LAYOUT that carries a Text, since both lookups are used
    // unchecked.
    Engine::Text* TextAt(const char* path) { return scene->Find(path)->GetComponent<Engine::Text>(); }

    // Declared ahead of the scene so that it is destroyed after it.
    Engine::Services services;
    std::unique_ptr<Engine::Scene> scene;
};

}  // namespace

TEST_F(LocalizeCtrlTest, FontOfTheLanguageGoesOnEveryTextActiveOrHidden) {
    struct Case { const char* language; const char* font; };
    // One scene serves all cases, so a later language has to replace the face an earlier one set.
    for (const Case k : {Case{"_jp", "mplus-1mn-bold"}, Case{"_en", "mplus-1p-black"}, Case{"", "mplus-1p-black"}}) {
        SCOPED_TRACE(k.language);
        auto& loc = Quorbel::LocalizeCtrl::GetInstance();
        ASSERT_TRUE(loc.LoadFontToAllTextComponent(k.language));
        EXPECT_EQ(TextAt("Canvas/Shown")->font(), k.font);
        EXPECT_EQ(TextAt("Canvas/Panel/Hidden")->font(), k.font);
        EXPECT_EQ(TextAt("Canvas/Figure")->font(), "Mplus1-Black");
        EXPECT_FALSE(loc.font.empty());
    }
}

TEST_F(LocalizeCtrlTest, SameLanguageTwiceLooksTheFontUpOnce) {
    auto& loc = Quorbel::LocalizeCtrl::GetInstance();
    loc.LoadFontToAllTextComponent("_jp");
    loc.LoadFontToAllTextComponent("_jp");
    // The count is absolute: this test relies on starting with no font lookups made.
    EXPECT_EQ(loc.fontLoadCount, 1);
    loc.LoadFontToAllTextComponent("_en");
    EXPECT_EQ(loc.fontLoadCount, 2);
}

TEST_F(LocalizeCtrlTest, MissingTextTableLeavesNoDictionaryButSucceeds) {
    Engine::Log::Clear();
    auto& loc = Quorbel::LocalizeCtrl::GetInstance();
    EXPECT_TRUE(loc.LoadTextList("_xx"));
    // Success does not imply a dictionary, so users of the table must test dicText itself.
    EXPECT_FALSE(loc.dicText.has_value());
    EXPECT_EQ(Engine::Log::Count("localizeText="), 1);
}

// What the game ships: both text tables load as objects with the same keys, and
// both fonts come from the game's own assets, not from fonts the machine has.
TEST_F(LocalizeCtrlTest, ShippedTablesAndFontsAreTheGamesOwn) {
    auto& loc = Quorbel::LocalizeCtrl::GetInstance();
    std::vector<std::vector<std::string>> keys;
    for (const char* language : {"_jp", "_en"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(loc.LoadTextList(language));
        ASSERT_TRUE(loc.dicText.has_value());
        ASSERT_TRUE(loc.dicText->IsObject());
        std::vector<std::string> k;
        for (const auto& [key, value] : loc.dicText->Members()) {
            EXPECT_FALSE(value.AsString().empty()) << key;
            k.push_back(key);
        }
        EXPECT_NE(loc.dicText->Find("TitleTapToStart"), nullptr);
        keys.push_back(k);

        ASSERT_TRUE(loc.LoadFontToAllTextComponent(language));
        const std::string shipped = Engine::Resources::Root() + "/Localize/Fonts/";
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(loc.font.rfind(shipped, 0), 0u) << loc.font;
    }
    // Vectors compare element by element, so the keys must also come in the same order.
    EXPECT_EQ(keys[0], keys[1]);
}
