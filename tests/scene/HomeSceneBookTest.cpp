// The insect book in the running home scene: catches of won stages recorded in
// it, its notices cleared by looking, and both kept across restarts on the same
// data folder.
#include <string>
#include <string_view>

#include "actors/InsectObjCtrl.h"
#include "platform/engine/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scene/HomeSceneBookTestSupport.h"
#include "support/InsectActors.h"

using namespace booktest;
using homestate::HomeSceneStateTest;
using homestate::T0;
using Kivrel::Masu;

namespace {

constexpr int KANABUN = 0;  // the tutorial board's two small insects
constexpr int KABUTO = 100;  // and its rare beetle, master row 10

Quorbel::Library& Lib(Quorbel::SaveData& s, int kind) {
    for (auto& e : s.lib)
        if (e.kind == kind) return e;
    ADD_FAILURE() << "no save-data entry for kind " << kind;
    return s.lib[0];
}

void ClickHandler(HomeApp& home, std::string_view handler) {
    Engine::Button* found = nullptr;
    home.app.scene()->ForEach([&](Engine::GameObject& obj) {
        if (auto* b = obj.GetComponent<Engine::Button>(); !found && b && b->onClickName() == handler) found = b;
    });
    ASSERT_NE(found, nullptr) << handler;
    found->Click();
}

bool StepUntil(HomeApp& home, int state, int maxFrames = 20 * 30) {
    for (int i = 0; i < maxFrames && home.ctrl().stateScene != state; ++i) home.app.StepFrames(1);
    return home.ctrl().stateScene == state;
}

using testsupport::AllResting;

void TapCell(HomeApp& home, Masu cell) {
    const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(home.ctrl().GetFloorPanelPos(cell));
    TapAt(home, {s.x, s.y});
}

// The tutorial stage from the start button to the success result (1410), the
// board cleared by taps: the two small insects, a push of the beetle, the beetle.
void WinTutorialByTaps(HomeApp& home) {
    HomeSceneCtrl& c = home.ctrl();
    ClickHandler(home, "HomeSceneCtrl.ClickButtonPuzzleStart");
    for (int i = 0; i < 20 * 30 && !(c.stateScene == 1100 && c.isFinishedScalePuzzleBoard && AllResting(c)); ++i)
        home.app.StepFrames(1);
    ASSERT_EQ(c.stateScene, 1100);
    TapCell(home, {1, 2});
    TapCell(home, {1, 1});
    TapCell(home, {2, 0});
    home.app.StepFrames(2 * 30);  // the beetle hops up and stops
    TapCell(home, {2, 2});
    ASSERT_EQ(c.getInsCnt, 3);
    ASSERT_TRUE(StepUntil(home, 1355));
    ClickHandler(home, "HomeSceneCtrl.ClickBtnCloseScoreRank");
    home.app.StepFrames(1);
    ASSERT_EQ(c.stateScene, 1410);
}

void BackHome(HomeApp& home) {
    ClickHandler(home, "HomeSceneCtrl.ClickButtonBackHome");
    ASSERT_TRUE(StepUntil(home, 100));
    home.WaitSaves();
}

// What the book and the home icon show for the tutorial's two kinds.
void ExpectTutorialKinds(HomeApp& home, bool badges) {
    Quorbel::SaveData& s = home.save();
    EXPECT_EQ(Lib(s, KANABUN).catchCount, 2);
    EXPECT_EQ(Lib(s, KABUTO).catchCount, 1);
    for (int kind : {KANABUN, KABUTO}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(IsWhite(Entry(home, kind)));
        EXPECT_EQ(BadgeOn(Entry(home, kind)), badges);
        EXPECT_EQ(Lib(s, kind).isNotice, badges);
    }
    EXPECT_EQ(IconBadgeOn(home), badges);
    // Nothing else has been caught.
    EXPECT_TRUE(IsBlack(Entry(home, 1)));
    EXPECT_FALSE(BadgeOn(Entry(home, 1)));
}

class HomeSceneBookTest : public HomeSceneStateTest {};

}  // namespace

TEST_F(HomeSceneBookTest, FirstCatchesShowInTheBookUntilLookedAtAndBothSurviveRestarts) {
    {
        HomeApp home(dir, 11, T0());
        home.StepToIdle();
        EXPECT_FALSE(IconBadgeOn(home));
        WinTutorialByTaps(home);
        // The result is up and the book already shows the new kinds.
        ExpectTutorialKinds(home, true);
        EXPECT_TRUE(Engine::Log::Contains("catchCountList[0] : kind=0, cnt=2"));
        EXPECT_TRUE(Engine::Log::Contains("catchCountList[1] : kind=100, cnt=1"));
        BackHome(home);  // the way home saves
    }
    {
        HomeApp home(dir, 12, T0());
        ASSERT_TRUE(Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup());
        home.save().tutorialState = 1000;  // the book opens once the tutorial is over
        home.StepToIdle();
        HomeSceneCtrl& c = home.ctrl();
        ExpectTutorialKinds(home, true);

        Tap(home, c.IconLibraly);
        ASSERT_EQ(c.stateLibraly, 10);
        ASSERT_TRUE(c.homeUICtrl->LibralyWindow->activeSelf());
        // Opening shows the first entry, so its notice goes at once; the icon's
        // badge waits for the book to close.
        Engine::GameObject* first = Entry(home, KANABUN);
        EXPECT_EQ(c.selectLibObj, first);
        EXPECT_TRUE(Shown(first, "ImageSelect"));
        EXPECT_FALSE(BadgeOn(first));
        EXPECT_FALSE(Lib(home.save(), KANABUN).isNotice);
        EXPECT_TRUE(Engine::Log::Contains("*** DelBookNotice : 0"));
        EXPECT_TRUE(IconBadgeOn(home));

        // The beetle's entry lies beyond the end of the view: a tap there reaches nothing.
        Engine::GameObject* beetle = Entry(home, KABUTO);
        Tap(home, beetle);
        EXPECT_EQ(c.selectLibObj, first);
        EXPECT_TRUE(BadgeOn(beetle));
        // Scrolled into view, a tap on it selects it and clears its notice.
        c.homeUICtrl->libScrollRect->SetHorizontalNormalizedPosition(0.5f);
        home.app.StepFrames(1);
        Tap(home, beetle);
        EXPECT_EQ(c.selectLibObj, beetle);
        EXPECT_FALSE(Shown(first, "ImageSelect"));
        EXPECT_TRUE(Shown(beetle, "ImageSelect"));
        EXPECT_FALSE(BadgeOn(beetle));
        EXPECT_FALSE(Lib(home.save(), KABUTO).isNotice);
        EXPECT_TRUE(Engine::Log::Contains("*** DelBookNotice : 10"));
        EXPECT_EQ(c.homeUICtrl->libTextView->text.rfind("カブトムシ\n", 0), 0u);

        const size_t saves = c.saveTaskList.size();
        Tap(home, BookWindowObj(home, "PanelWindow/BtnClose"));
        EXPECT_EQ(c.stateLibraly, 0);
        EXPECT_FALSE(c.homeUICtrl->LibralyWindow->activeSelf());
        EXPECT_FALSE(Shown(beetle, "ImageSelect"));
        EXPECT_FALSE(IconBadgeOn(home));
        EXPECT_EQ(c.saveTaskList.size(), saves + 1);
        home.WaitSaves();
    }
    {
        HomeApp home(dir, 13, T0());
        ASSERT_TRUE(Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup());
        home.StepToIdle();
        ExpectTutorialKinds(home, false);

        // A second catch of a kind adds to its count without a new notice; a kind
        // the book has no entry for is passed over.
        HomeSceneCtrl& c = home.ctrl();
        ClickHandler(home, "HomeSceneCtrl.ClickButtonPuzzleStart");
        ASSERT_TRUE(StepUntil(home, 1100));
        for (auto& d : c.insectDataList) {
            if (d.objIdx < 0) continue;
            c.insectObjList[d.objIdx]->GetComponent<InsectObjCtrl>()->orderDeactivate();
            c.insectObjList[d.objIdx]->SetActive(false);
        }
        c.getInsCnt = c.putInsCnt;
        c.catchCountList[0] = {KANABUN, 3};
        c.catchCountList[1] = {999, 1};
        c.catchCountCnt = 2;
        ASSERT_TRUE(StepUntil(home, 1355));
        ClickHandler(home, "HomeSceneCtrl.ClickBtnCloseScoreRank");
        home.app.StepFrames(1);
        ASSERT_EQ(c.stateScene, 1410);
        EXPECT_EQ(Lib(home.save(), KANABUN).catchCount, 5);
        EXPECT_FALSE(Lib(home.save(), KANABUN).isNotice);
        EXPECT_FALSE(BadgeOn(Entry(home, KANABUN)));
        EXPECT_FALSE(IconBadgeOn(home));
        EXPECT_EQ(home.save().libCnt, Kivrel::KivrelSystem::CountInsectMaster());
    }
}

TEST_F(HomeSceneBookTest, ASaveWithoutBookEntriesGetsOneEntryPerMasterKind) {
    const int kinds = Kivrel::KivrelSystem::CountInsectMaster();
    ASSERT_EQ(kinds, 21);
    struct Case {
        const char* what;
        int libCnt;  // entries the save holds: none, or the rare beetle's, caught and unread
    };
    for (const Case& k : {Case{"no entries", 0}, Case{"one entry out of master order", 1}}) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove_all(dir);
        {
            HomeApp home(dir, 3, T0());  // saved before its first frame: the book is not built
            Quorbel::SaveData& s = home.save();
            s.tutorialState = 1000;
            if (k.libCnt) s.lib[0] = {KABUTO, true, 4};
            s.libCnt = k.libCnt;
            Quorbel::SaveDataCtrl::GetInstance().StartSave(1).Wait();
        }
        HomeApp home(dir, 4, T0());
        ASSERT_TRUE(Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup());
        Quorbel::SaveData& s = home.save();
        ASSERT_EQ(s.libCnt, k.libCnt);
        home.StepToIdle();

        EXPECT_EQ(s.libCnt, kinds);
        // A kept entry keeps its place and values; the others follow in master order.
        int next = 0;
        if (k.libCnt) {
            EXPECT_EQ(s.lib[0].kind, KABUTO);
            EXPECT_EQ(s.lib[0].catchCount, 4);
            EXPECT_TRUE(s.lib[0].isNotice);
            next = 1;
        }
        HomeUICtrl& ui = home.ui();
        for (int row = 0; row < kinds; ++row) {
            const int kind = Kivrel::KivrelSystem::InsectMasterList[row].kind;
            EXPECT_EQ(ui.bookKindList[row], kind);
            EXPECT_TRUE(ui.bookObjList[row]->activeSelf());
            if (k.libCnt && kind == KABUTO) continue;
            EXPECT_EQ(s.lib[next].kind, kind) << row;
            EXPECT_FALSE(s.lib[next].isNotice);
            EXPECT_EQ(s.lib[next].catchCount, 0);
            ++next;
        }
        for (int i = kinds; i < HomeUICtrl::BOOK_OBJ_MAX; ++i) {
            EXPECT_EQ(ui.bookKindList[i], -1);
            EXPECT_FALSE(ui.bookObjList[i]->activeSelf());
            EXPECT_EQ(s.lib[i].kind, -1);
        }
        EXPECT_EQ(IsWhite(Entry(home, KABUTO)), k.libCnt == 1);
        EXPECT_EQ(BadgeOn(Entry(home, KABUTO)), k.libCnt == 1);
        EXPECT_EQ(IconBadgeOn(home), k.libCnt == 1);
    }
}
