// The insect book's display in the home scene: the silhouettes of a new player's
// book, the detail view by kind, a full book, and pictures of the book and of the
// home screen's tree at three ranks.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/headless/PngStats.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scene/HomeSceneBookTestSupport.h"

using namespace booktest;
using homestate::HomeSceneStateTest;
using homestate::T0;

namespace {

const char* SpritePath(const Engine::Image* image) { return image && image->sprite ? image->sprite->path.c_str() : ""; }

Engine::Vector2 SizeOf(const Engine::Image* image) {
    return image->gameObject()->GetComponent<Engine::RectTransform>()->sizeDelta;
}

class HomeUIBookTest : public HomeSceneStateTest {};

}  // namespace

TEST_F(HomeUIBookTest, ANewPlayersBookShowsEveryKindAsASilhouetteWithoutItsText) {
    HomeApp home(dir, 5, T0());
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    HomeUICtrl& ui = home.ui();
    const int kinds = Kivrel::KivrelSystem::CountInsectMaster();
    for (int row = 0; row < kinds; ++row) {
        const Kivrel::InsectMaster& m = Kivrel::KivrelSystem::InsectMasterList[row];
        Engine::GameObject* entry = ui.bookObjList[row];
        SCOPED_TRACE(std::string(m.filename));
        EXPECT_EQ(entry->name, "Book(Clone)");
        EXPECT_EQ(entry->transform.parent(), &ui.libScrollContent->transform);
        EXPECT_TRUE(IsBlack(entry));
        EXPECT_EQ(SpritePath(Picture(entry)), "Sprites/Insects/" + std::string(m.filename));
        EXPECT_FALSE(BadgeOn(entry));
        EXPECT_FALSE(Shown(entry, "ImageSelect"));
    }
    EXPECT_FALSE(IconBadgeOn(home));

    // During the tutorial the book stays shut.
    Tap(home, c.IconLibraly);
    EXPECT_EQ(c.stateLibraly, 0);
    EXPECT_FALSE(ui.LibralyWindow->activeSelf());

    home.save().tutorialState = 1000;
    Tap(home, c.IconLibraly);
    ASSERT_EQ(c.stateLibraly, 10);
    EXPECT_FLOAT_EQ(ui.libScrollRect->horizontalNormalizedPosition(), 0);
    EXPECT_EQ(c.selectLibObj, ui.bookObjList[0]);
    // The first kind (one cell): a black picture of 384 px, and dots instead of its text.
    EXPECT_EQ(SizeOf(ui.libImageView), (Engine::Vector2{384, 384}));
    EXPECT_EQ(ui.libImageView->color, Engine::Color::black());
    EXPECT_EQ(SpritePath(ui.libImageView), std::string("Sprites/Insects/Kanabun"));
    EXPECT_EQ(ui.libTextView->text, "・・・");
    EXPECT_EQ(ui.libTextView->alignment, Engine::TextAlign::MiddleCenter);

    // Taps beside the entries (the detail text, the shelf's gap) change nothing.
    TapAt(home, ScreenPoint(BookWindowObj(home, "PanelWindow/PanelInfo")));
    const Engine::Vector2 gap = ScreenPoint(ui.bookObjList[0]) + Engine::Vector2{0, 115};
    TapAt(home, gap);
    EXPECT_EQ(c.selectLibObj, ui.bookObjList[0]);
    EXPECT_EQ(ui.libTextView->text, "・・・");

    // The second kind is two cells long.
    Tap(home, ui.bookObjList[1]);
    EXPECT_EQ(c.selectLibObj, ui.bookObjList[1]);
    EXPECT_FALSE(Shown(ui.bookObjList[0], "ImageSelect"));
    EXPECT_EQ(SizeOf(ui.libImageView), (Engine::Vector2{384, 768}));
    EXPECT_EQ(ui.libImageView->color, Engine::Color::black());
    EXPECT_EQ(ui.libTextView->text, "・・・");

    // Closed at the right end, the book opens again at the left end on the first entry.
    ui.libScrollRect->SetHorizontalNormalizedPosition(1);
    Tap(home, BookWindowObj(home, "PanelWindow/BtnClose"));
    EXPECT_FALSE(Shown(ui.bookObjList[1], "ImageSelect"));
    Tap(home, c.IconLibraly);
    EXPECT_FLOAT_EQ(ui.libScrollRect->horizontalNormalizedPosition(), 0);
    EXPECT_EQ(c.selectLibObj, ui.bookObjList[0]);
    EXPECT_EQ(SizeOf(ui.libImageView), (Engine::Vector2{384, 384}));
}

TEST_F(HomeUIBookTest, TheDetailViewLeansInsectsByTheirImageAndShowsCaughtOnesInFull) {
    HomeApp home(dir, 5, T0());
    home.StepToIdle();
    HomeUICtrl& ui = home.ui();
    Quorbel::SaveData& s = home.save();
    struct Case {
        int kind;
        int catches;
        float angle;
        Engine::Vector2 size;
    };
    const Case cases[] = {
        {0, 0, -45, {384, 384}},     // image type 2
        {1, 3, 45, {384, 768}},      // image type 1
        {140, 1, 45, {384, 1152}},   // three cells long
        {200, 2, 0, {384, 768}},     // the hornet stands upright
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        const Kivrel::InsectMaster m = Kivrel::KivrelSystem::GetInsectMaster(k.kind);
        for (auto& e : s.lib)
            if (e.kind == k.kind) e.catchCount = k.catches;
        ui.ViewBookInfoFromKind(k.kind);
        EXPECT_EQ(SizeOf(ui.libImageView), k.size);
        EXPECT_FLOAT_EQ(ui.libImageView->gameObject()->transform.localEulerAngles.z, k.angle);
        if (k.catches > 0) {
            EXPECT_EQ(ui.libImageView->color, Engine::Color::white());
            EXPECT_EQ(ui.libTextView->text, std::string(m.name) + "\n" + std::string(m.text));
            EXPECT_EQ(ui.libTextView->alignment, Engine::TextAlign::UpperLeft);
        } else {
            EXPECT_EQ(ui.libImageView->color, Engine::Color::black());
            EXPECT_EQ(ui.libTextView->text, "・・・");
        }
    }
    ui.ClearView();
    EXPECT_EQ(SizeOf(ui.libImageView), (Engine::Vector2{384, 384}));
    EXPECT_EQ(ui.libImageView->sprite, nullptr);
    EXPECT_EQ(ui.libImageView->color, Engine::Color::white());
    EXPECT_EQ(ui.libTextView->text, "");
    EXPECT_EQ(ui.libTextView->alignment, Engine::TextAlign::MiddleCenter);
}

TEST_F(HomeUIBookTest, AFullBookIsNotWrittenPastItsLastEntry) {
    HomeApp home(dir, 5, T0());
    Quorbel::SaveData& s = home.save();
    for (int i = 0; i < Quorbel::SaveData::LIB_MAX; ++i) s.lib[i] = {1000 + i, false, 1};
    s.libCnt = Quorbel::SaveData::LIB_MAX;
    home.StepToIdle();
    EXPECT_EQ(s.libCnt, Quorbel::SaveData::LIB_MAX);
    for (int i = 0; i < Quorbel::SaveData::LIB_MAX; ++i) EXPECT_EQ(s.lib[i].kind, 1000 + i);
    // The master kinds have no save-data entry to show: each is reported and shows no insect.
    EXPECT_TRUE(Engine::Log::Contains(
        "!!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR ActivateBookObj() !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
    EXPECT_EQ(home.ui().bookKindList[0], 0);
    EXPECT_EQ(Picture(home.ui().bookObjList[0])->sprite, nullptr);
}

// Pictures of the open book (caught and uncaught kinds) and of the home screen at
// ranks 0, 5 and 10. Set POPURINO_SHOT_DIR to keep them.
TEST_F(HomeUIBookTest, BookAndTreePicturesRender) {
    const char* keep = std::getenv("POPURINO_SHOT_DIR");
    auto shoot = [&](HomeApp& home, const std::string& name) {
        const std::filesystem::path file = dir / name;
        EXPECT_TRUE(home.app.SaveScreenshot(file.string()));
        Engine::PngStats picture = Engine::PngStats::Read(file.string());
        EXPECT_TRUE(picture.notBlank()) << name;
        if (keep)
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return picture;
    };
    // The colour at a screen point (origin bottom left) of a picture.
    auto pixel = [](const Engine::PngStats& picture, Engine::Vector2 p) {
        return picture.At(static_cast<int>(p.x), picture.height - 1 - static_cast<int>(p.y));
    };

    std::filesystem::create_directories(dir);
    {
        HomeApp home(dir, 5, T0());
        Quorbel::SaveData& s = home.save();
        s.tutorialState = 1000;
        home.StepToIdle();
        HomeSceneCtrl& c = home.ctrl();
        // The first entry and a few more caught, one of them new.
        for (auto& e : s.lib) {
            if (e.kind == 0 || e.kind == 10 || e.kind == 11 || e.kind == 140) e.catchCount = 2;
            e.isNotice = e.kind == 11;
        }
        for (int kind : {0, 10, 11, 140}) home.ui().ActivateBookObj(home.ui().FindBookObjIdx(kind), kind);
        Tap(home, c.IconLibraly);
        home.app.StepFrames(2);
        const Engine::PngStats caught = shoot(home, "book-caught.png");
        const Engine::Vector2 view = ScreenPoint(home.ui().libImageView->gameObject());
        EXPECT_NE(pixel(caught, view), 0xff000000u);  // the insect in colour

        home.ui().ViewBookInfoFromKind(140);  // the longest insect and one of the longest texts
        home.app.StepFrames(2);
        EXPECT_NE(pixel(shoot(home, "book-caught-long.png"), view), 0xff000000u);

        Tap(home, home.ui().bookObjList[1]);  // never caught
        home.app.StepFrames(2);
        const Engine::PngStats uncaught = shoot(home, "book-uncaught.png");
        EXPECT_EQ(pixel(uncaught, view), 0xff000000u);  // its black silhouette
    }
    for (int rank : {0, 5, 10}) {
        std::filesystem::remove_all(dir / "savedata");
        HomeApp home(dir, 5, T0());
        Quorbel::SaveData& s = home.save();
        s.tutorialState = 1000;
        homestate::SetRank(s, rank);
        home.StepToIdle();
        // The home screen chooses the tree by rank elsewhere; here it is set by hand.
        Engine::GameObject* tree = home.app.scene()->Find("HomeBackGround/Tree");
        ASSERT_NE(tree, nullptr);
        tree->GetComponent<Engine::SpriteRenderer>()->SetSprite("Sprites/Home/Tree" + std::to_string(rank));
        home.app.StepFrames(6 * 30);  // the insects have flown onto the tree
        const Engine::PngStats picture = shoot(home, "home-rank" + std::to_string(rank) + ".png");
        // Left of the board: sky beside the young tree, leaves of the grown one.
        const unsigned c = picture.At(150, 450);
        const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
        if (rank == 0) {
            EXPECT_TRUE(b > r && b > g) << std::hex << c;
        } else if (rank == 10) {
            EXPECT_TRUE(g > r && g > b) << std::hex << c;
        }
    }
}
