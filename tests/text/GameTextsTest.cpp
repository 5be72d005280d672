// The game's texts by key: the Japanese table holds the game's Japanese as it
// stands, every layout text has its English, and a switch of language moves the
// layout's texts both ways.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/KivrelSystem.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Services.h"
#include "platform/services/Json.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "shell/ContactMailCtrl.h"
#include "text/GameTexts.h"
#include "text/LocalizeCtrl.h"
#include "ui/home/HomeUICtrl.h"

using Kivrel::KivrelSystem;
using Quorbel::LocalizeCtrl;
namespace GameTexts = Quorbel::GameTexts;

namespace {

// Works on bytes, and one match anywhere is enough. The sign × (C3 97) lies outside the ranges, so
// "4 × 4 cells" counts as free of Japanese.
bool HasJapanese(const std::string& text) {
    // Kana, CJK ideographs and full-width forms, in UTF-8.
    static const std::regex japanese(
        "\xE3[\x81-\x83][\x80-\xBF]|[\xE4-\xE9][\x80-\xBF][\x80-\xBF]|\xEF\xBC[\x81-\xBF]");
    return std::regex_search(text, japanese);
}

// Reads the table straight from the resources, so the language loaded in LocalizeCtrl does not
// change. A missing or broken table marks the test as failed but returns an empty object, and the
// remaining checks still run.
Engine::Json Table(const char* language) {
    auto text = Engine::Resources::LoadText(std::string(LocalizeCtrl::TEXT_TABLE_PATH) + language);
    auto json = text ? Engine::Json::Parse(*text) : std::nullopt;
    EXPECT_TRUE(json && json->IsObject()) << language;
    return json ? *json : Engine::Json::Object();
}

// Every text of the layout, with its object's path.
void LayoutTexts(const Engine::Json& obj, const std::string& path,
                 std::vector<std::pair<std::string, std::string>>& out) {
    // Roots are passed an empty path, so paths start with a slash, as in "/Canvas/Close".
    const std::string here = path + "/" + obj.Get("name").AsString();
    // The object's "active" flag is not looked at: texts on hidden panels are collected as well.
    for (const Engine::Json& c : obj.Get("components").Items())
        if (c.Get("type").AsString() == "Text") out.emplace_back(here, c.Get("text").AsString());
    for (const Engine::Json& child : obj.Get("children").Items()) LayoutTexts(child, here, out);
}

class GameTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterUiComponents();
        Engine::Services::Use(&services);
    }
    void TearDown() override {
        // The test body's smart pointer has released its scene by now, so the manager must not
        // keep the address. The services go the same way, as they die with the fixture.
        Engine::SceneManager::SetActive(nullptr);
        Engine::Services::Use(nullptr);
    }
    Engine::Services services;
};

}  // namespace

// What the game showed before its texts were looked up: the rows' own texts
// and the literals the code held. With the Japanese table loaded the game shows
// exactly these.
TEST_F(GameTextsTest, TheJapaneseTableHoldsTheGamesOwnTextsToTheLetter) {
    const Engine::Json jp = Table("_jp");
    auto expectRow = [&](const std::string& key, std::string_view literal) {
        if (literal.empty()) return;  // an empty text needs no entry
        EXPECT_EQ(jp.Get(key).AsString(), literal) << key;
    };
    // The master lists carry no length; a row with a negative kind, rank or idx ends them.
    for (int i = 0; KivrelSystem::InsectMasterList[i].kind >= 0; ++i) {
        const auto& row = KivrelSystem::InsectMasterList[i];
        expectRow(GameTexts::InsectNameKey(row.kind), row.name);
        expectRow(GameTexts::InsectTextKey(row.kind), row.text);
    }
    for (int i = 0; KivrelSystem::TreeRankMasterList[i].rank >= 0; ++i) {
        const auto& row = KivrelSystem::TreeRankMasterList[i];
        expectRow(GameTexts::TreeNameKey(row.rank), row.name);
        expectRow(GameTexts::TreeUpInfoKey(row.rank), row.upInfo);
    }
    int lines = 0;
    // The key is made from the list as well as the index, since each of the three lists is walked
    // with its own idx values.
    for (const auto* list : {KivrelSystem::KenBoyTalkList, KivrelSystem::KenBoyWinResultTalkList,
                             KivrelSystem::KenBoyLoseResultTalkList})
        for (int i = 0; list[i].idx >= 0; ++i, ++lines) expectRow(GameTexts::TalkKey(list, list[i].idx), list[i].text);
    // Guards the loop above: an end row in the wrong place would cut a list short, and the missing
    // lines would otherwise go unnoticed.
    EXPECT_EQ(lines, 48);

    // The texts the code builds: the same with the Japanese table as with none
    // (then each falls back to the literal the code held).
    auto built = [] {
        // Four texts for each of 11 ranks, then four rarities and two mail texts, 50 in all. The
        // checks below rely on this order: [0] is the rank text and [1] the size text of rank 0,
        // which is shown as "1".
        std::vector<std::string> out;
        for (int rank = 0; rank < 11; ++rank) {
            const auto row = KivrelSystem::GetTreeRankMaster(rank);
            out.push_back(HomeUICtrl::RankText(rank));
            out.push_back(HomeUICtrl::SizeText(row.size));
            out.push_back(HomeUICtrl::KindText(row.kindLv));
            out.push_back(std::string(GameTexts::TreeName(row)));
        }
        for (int rare = 0; rare < 4; ++rare) out.push_back(HomeUICtrl::RareText(rare));
        out.push_back(Quorbel::ContactMailCtrl::Subject());
        out.push_back(Quorbel::ContactMailCtrl::Body());
        return out;
    };
    // Must be taken before this test loads a table. After LoadTextList the comparison would only
    // hold the table against itself.
    const std::vector<std::string> literal = built();
    EXPECT_EQ(literal[0], "ランク 1\n「うらにわ」の若木");
    EXPECT_EQ(literal[1], "4 × 4 マス");
    LocalizeCtrl::GetInstance().LoadTextList("_jp");
    EXPECT_EQ(built(), literal);
    LocalizeCtrl::GetInstance().LoadTextList("_en");
    const std::vector<std::string> english = built();
    EXPECT_EQ(english[0], "Rank 1\nBackyard sapling");
    EXPECT_EQ(english[1], "4 × 4 cells");
    // Also finds keys the English table lacks, because those fall back to the Japanese literal.
    for (const std::string& t : english) EXPECT_FALSE(HasJapanese(t)) << t;
}

TEST_F(GameTextsTest, EveryLayoutTextHasItsEnglishAndTheEnglishHasNoJapanese) {
    const Engine::Json jp = Table("_jp"), en = Table("_en");
    // The layout holds texts without keys, so the second half of the test looks them up by their
    // Japanese value.
    std::set<std::string> jpValues;
    for (const auto& [key, value] : jp.Members()) {
        jpValues.insert(value.AsString());
        const std::string english = en.Get(key).AsString();
        EXPECT_FALSE(english.empty()) << key;
        EXPECT_FALSE(HasJapanese(english)) << key << ": " << english;
        // The same placeholders in both.
        for (const char* slot : {"{0}", "{1}", "{2}"})
            EXPECT_EQ(value.AsString().find(slot) == std::string::npos, english.find(slot) == std::string::npos)
                << key << " " << slot;
    }
    for (const char* scene : {"Scenes/HomeScene", "Scenes/TitleScene"}) {
        // A scene that cannot be loaded becomes an empty string, so the assertion below reports it
        // by name instead of an empty optional being read.
        const auto layout = Engine::Json::Parse(Engine::Resources::LoadText(scene).value_or(""));
        ASSERT_TRUE(layout) << scene;
        std::vector<std::pair<std::string, std::string>> texts;
        for (const Engine::Json& root : layout->Get("objects").Items()) LayoutTexts(root, "", texts);
        int japanese = 0;
        for (const auto& [path, text] : texts) {
            // The word for the Japanese language itself may stand in the layout without an entry,
            // and it is not counted.
            if (!HasJapanese(text) || text == "日本語") continue;
            ++japanese;
            // Texts the game writes itself before they show (a tree's name, a level) need no entry.
            if (path.find("PanelStageInfo") != std::string::npos || path.find("TextStageName") != std::string::npos ||
                path.find("TextRewardRate") != std::string::npos ||
                path.find("RecordBestScores") != std::string::npos)
                continue;
            // The whole text must equal a table value; a changed space or line break in the layout
            // is enough to fail.
            EXPECT_TRUE(jpValues.contains(text)) << scene << path << ": " << text;
        }
        // Without this, a walk that found no Japanese text would pass with nothing checked.
        EXPECT_GT(japanese, 0) << scene;
    }
}

TEST_F(GameTextsTest, ALanguageSwitchMovesLayoutTextsBothWaysAndKeepsTheGamesOwn) {
    // Three cases in one layout: a visible text with a table entry, a number that must stay as it
    // is, and a text below an inactive panel.
    constexpr const char* LAYOUT = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "とじる"}]},
      {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "12"}]},
      {"name": "Panel", "active": false, "children": [
        {"name": "Start", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "スタート"}]}]}]}]})";
    auto scene = Engine::LoadSceneText("t", LAYOUT);
    Engine::SceneManager::SetActive(scene.get());
    auto text = [&](const char* path) { return scene->Find(path)->GetComponent<Engine::Text>()->text; };
    auto& loc = LocalizeCtrl::GetInstance();

    ASSERT_TRUE(loc.ChangeLanguage("_en"));
    EXPECT_EQ(text("Canvas/Close"), "Close");
    // The panel is inactive, so the switch has to reach hidden objects too.
    EXPECT_EQ(text("Canvas/Panel/Start"), "Start");
    EXPECT_EQ(text("Canvas/Count"), "12");
    EXPECT_EQ(scene->Find("Canvas/Close")->GetComponent<Engine::Text>()->font(), "mplus-1p-black");
    // The texts now read English, so the way back has to start from "Close", not from the layout's
    // original text.
    ASSERT_TRUE(loc.ChangeLanguage("_jp"));
    EXPECT_EQ(text("Canvas/Close"), "とじる");
    EXPECT_EQ(text("Canvas/Panel/Start"), "スタート");
    // The font follows the language as well, and returns with it.
    EXPECT_EQ(scene->Find("Canvas/Close")->GetComponent<Engine::Text>()->font(), "mplus-1mn-bold");

    // Look-ups: a key either table lacks gives the caller's text; arguments fill their slots.
    EXPECT_EQ(loc.Text("NoSuchKey", "fallback"), "fallback");
    // One argument fills both places, so a slot may occur more than once in a text.
    EXPECT_EQ(loc.Format("UpSize", {"5"}), "5 × 5 マス");
    // The fallback text is formatted too; {1} has no argument here and stays as written.
    EXPECT_EQ(loc.Format("NoSuchKey", {"a"}, "{0}-{1}"), "a-{1}");
    loc.LoadTextList("_en");
    EXPECT_EQ(loc.Format("UpRank", {"3", "Park tree"}), "Rank 3\nPark tree");
}
