/*
 * Guards the built-in tables of insects, tree ranks and talk lines, which end in a terminator row
 * with a negative key. The first test fixes each table's length, ending and key order, and later
 * ones lean on that: they use a rank as a row number and expect a failed lookup to land on the
 * terminator. Other tests check which kinds a level unlocks, how a talk line is chosen, and that
 * texts keep to their length limits. Expected counts are written out here, so adding a table row
 * means updating them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/BoardConstants.h"
#include "data/KivrelSystem.h"

using Kivrel::KenBoyTalk;
using Kivrel::KivrelSystem;

namespace {

// Characters as the player sees them: UTF-8 code points.
int CodePoints(std::string_view s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: the three bytes of あ give 1. Newlines count as well.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Returns at least one piece, and a trailing newline adds an empty one. The checks for more than 0
// characters per line therefore reject blank lines and trailing newlines. The pieces are views
// into s and must not outlive its text.
std::vector<std::string_view> SplitLines(std::string_view s) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = s.find('\n', start);
        lines.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

struct TalkTable {
    const char* name;
    const KenBoyTalk* list;
    size_t rows;  // array length, terminator included
    // The expected number of rows before the terminator. What it has beyond ordinary are situation
    // lines, so home with 29 and 23 has 6.
    int lines;
    int ordinary;
};

const TalkTable kTalkTables[] = {
    {"home", KivrelSystem::KenBoyTalkList, std::size(KivrelSystem::KenBoyTalkList), 29, 23},
    {"win", KivrelSystem::KenBoyWinResultTalkList, std::size(KivrelSystem::KenBoyWinResultTalkList), 14, 10},
    {"lose", KivrelSystem::KenBoyLoseResultTalkList, std::size(KivrelSystem::KenBoyLoseResultTalkList), 5, 4},
};

// The text of the terminator row, 13, 13 and 10 characters long, which keeps to the same
// 14-character limit as the real lines.
constexpr std::string_view kFiller =
    "あいうえおかきくけこさしす\nあいうえおかきくけこさしす\nあいうえおかきくけこ";

}  // namespace

TEST(KivrelSystem, WalksStopOnTheLastRowWithAscendingKeys) {
    EXPECT_EQ(KivrelSystem::CountInsectMaster(), 21);
    EXPECT_EQ(KivrelSystem::CountTreeRankMaster(), 11);
    // The terminator is the last row of each array, and keys ascend before it
    // (the next rank is the next row; ordinary lines come first).
    EXPECT_EQ(std::size(KivrelSystem::InsectMasterList), 22u);
    EXPECT_EQ(std::size(KivrelSystem::TreeRankMasterList), 12u);
    // Strict order also rules out duplicate keys, which a lookup by kind could not tell apart.
    for (int i = 1; i < 21; ++i)
        EXPECT_LT(KivrelSystem::InsectMasterList[i - 1].kind, KivrelSystem::InsectMasterList[i].kind) << i;
    // Rank and row number must agree, because tests below index this list by rank.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(KivrelSystem::TreeRankMasterList[i].rank, i);

    for (const auto& t : kTalkTables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(KivrelSystem::CountTalk(t.list), t.lines);
        EXPECT_EQ(t.rows, static_cast<size_t>(t.lines) + 1);
        for (int i = 1; i < t.lines; ++i) EXPECT_LT(t.list[i - 1].idx, t.list[i].idx) << i;
    }
}

TEST(KivrelSystem, InsectLookupEndsOnTheTerminatorWhenNothingMatches) {
    struct Case { int kind; int row; int width; int length; int coin; std::string_view filename; };
    // The 21 kinds fill rows 0 to 20, so row 21 is the terminator. A failed lookup still returns a
    // readable row, with kind -1 and size 0 x 0.
    const Case cases[] = {
        {0, 0, 1, 1, 10, "Kanabun"},
        {41, 9, 1, 2, 50, "Miyamakuwa"},
        {140, 14, 1, 3, 300, "HerculesOrg"},
        {200, 20, 1, 2, 0, "BigBee"},
        {999, 21, 0, 0, 0, ""},   // no such kind
        {5, 21, 0, 0, 0, ""},     // a gap between kinds
        {-1, 21, 0, 0, 0, ""},    // the terminator's own key never matches a real row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(KivrelSystem::FindInsectMasterIdx(c.kind), c.row);
        const auto row = KivrelSystem::GetInsectMaster(c.kind);
        EXPECT_EQ(row.kind, c.row == 21 ? -1 : c.kind);
        EXPECT_EQ(row.size, (Kivrel::Masu{c.width, c.length}));
        EXPECT_EQ(row.coin, c.coin);
        EXPECT_EQ(row.filename, c.filename);
    }
}

TEST(KivrelSystem, TheHighestRankHasNoRankUp) {
    const auto top = KivrelSystem::GetTreeRankMaster(10);
    EXPECT_EQ(top.rank, 10);
    EXPECT_EQ(top.rankUpCoin, 0);
    EXPECT_FALSE(KivrelSystem::HasNextTreeRank(10));
    // Rank 10 is row 10, so its next row is the terminator at 11. From the terminator itself the
    // step must stay put, as the array has no row 12.
    EXPECT_EQ(KivrelSystem::GetNextTreeRankMaster(10).rank, -1);

    EXPECT_TRUE(KivrelSystem::HasNextTreeRank(9));
    EXPECT_EQ(KivrelSystem::GetNextTreeRankMaster(9).rank, 10);
    EXPECT_EQ(KivrelSystem::GetNextTreeRankMaster(0).size, 5);

    // An unknown rank ends on the terminator, and its "next" does not run past it.
    EXPECT_EQ(KivrelSystem::GetTreeRankMaster(11).rank, -1);
    EXPECT_EQ(KivrelSystem::GetNextTreeRankMaster(11).rank, -1);
    EXPECT_EQ(KivrelSystem::FindTreeRankMasterIdx(-1), 11);

    // Every rank's board fits the 11 x 11 grid and below-4 means "no board".
    for (int r = 0; r <= 10; ++r) {
        EXPECT_GE(KivrelSystem::TreeRankMasterList[r].size, 4) << r;
        EXPECT_LE(KivrelSystem::TreeRankMasterList[r].size, Kivrel::BoardConstants::FLOOR_SIZE_MAX) << r;
        // Compares two truth values: the price must be positive below rank 10 and must not be on
        // rank 10.
        EXPECT_EQ(KivrelSystem::TreeRankMasterList[r].rankUpCoin > 0, r < 10) << r;
    }
}

TEST(KivrelSystem, KindLevelDecidesWhichKindsAppear) {
    auto kindsAt = [](int kindLv) {
        std::vector<int> ordinary, rare;
        for (int i = 0; KivrelSystem::InsectMasterList[i].kind >= 0; ++i) {
            const int kind = KivrelSystem::InsectMasterList[i].kind;
            if (KivrelSystem::IsOrdinaryKindAvailable(kind, kindLv)) ordinary.push_back(kind);
            if (KivrelSystem::IsRareKindAvailable(kind, kindLv)) rare.push_back(kind);
            EXPECT_FALSE(KivrelSystem::IsOrdinaryKindAvailable(kind, kindLv) &&
                         KivrelSystem::IsRareKindAvailable(kind, kindLv)) << kind;
        }
        return std::pair{ordinary, rare};
    };
    auto [ord0, rare0] = kindsAt(0);
    EXPECT_EQ(ord0, (std::vector<int>{0, 1}));
    EXPECT_EQ(rare0, (std::vector<int>{100}));
    auto [ord20, rare20] = kindsAt(20);
    EXPECT_EQ(ord20, (std::vector<int>{0, 1, 10, 11, 20, 21}));
    EXPECT_EQ(rare20, (std::vector<int>{100, 110, 120}));
    // Level 50 gives 10 ordinary and 10 rare kinds, 20 of the 21 rows. The one left over is 200,
    // which must stay out even at level 1000.
    auto [ord50, rare50] = kindsAt(50);
    EXPECT_EQ(ord50, (std::vector<int>{0, 1, 10, 11, 20, 21, 30, 31, 40, 41}));
    EXPECT_EQ(rare50, (std::vector<int>{100, 110, 120, 130, 140, 150, 151, 152, 153, 154}));
    EXPECT_FALSE(KivrelSystem::IsOrdinaryKindAvailable(200, 1000));
    EXPECT_FALSE(KivrelSystem::IsRareKindAvailable(200, 1000));

    // The rank-up texts promise how many kinds a rank adds; the counts must agree.
    struct Added { int rank; int ordinary; int rare; };
    // Level 0 starts with 2 ordinary kinds and 1 rare. The gains below add 8 and 9, which reaches
    // the 10 and 10 expected at level 50.
    const Added added[] = {{1, 0, 0}, {2, 2, 1}, {4, 2, 1}, {6, 2, 1}, {8, 2, 1}, {10, 0, 5}};
    for (const auto& a : added) {
        SCOPED_TRACE(a.rank);
        const int lv = KivrelSystem::TreeRankMasterList[a.rank].kindLv;
        const int prev = KivrelSystem::TreeRankMasterList[a.rank - 1].kindLv;
        EXPECT_EQ(KivrelSystem::CountOrdinaryKinds(lv) - KivrelSystem::CountOrdinaryKinds(prev), a.ordinary);
        EXPECT_EQ(KivrelSystem::CountRareKinds(lv) - KivrelSystem::CountRareKinds(prev), a.rare);
    }
}

TEST(KivrelSystem, TalkRequestsPickOrdinaryOrSituationLines) {
    for (const auto& t : kTalkTables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(KivrelSystem::CountOrdinaryTalk(t.list), t.ordinary);

        // A negative request draws a position over exactly the ordinary lines.
        for (int r = 0; r < t.ordinary; ++r) {
            // The request should pass neither bound as -99, so finding it afterwards would show
            // that the picker was not called.
            int askedA = -99, askedB = -99;
            const auto line = KivrelSystem::ChooseTalk(t.list, -1, [&](int a, int b) {
                askedA = a;
                askedB = b;
                return r;
            });
            EXPECT_EQ(askedA, 0);
            // The upper bound is exclusive: home asks for 0 to 23, and the largest answer tried is
            // 22.
            EXPECT_EQ(askedB, t.ordinary);
            EXPECT_EQ(line.idx, t.list[r].idx);
            EXPECT_LT(line.idx, 100);
        }
        // A number the table lacks (or a position past the ordinary lines) shows
        // the terminator's filler.
        for (const auto& line : {KivrelSystem::GetTalk(t.list, 105), KivrelSystem::GetTalk(t.list, -1, t.ordinary)}) {
            // In home, position 23 is also the row of the first situation line, yet it must yield
            // the filler: a drawn position may not slip into the situation lines.
            EXPECT_EQ(line.idx, -1);
            EXPECT_EQ(line.text, kFiller);
            EXPECT_EQ(line.imgType, 0);
            EXPECT_EQ(line.width, 600);
            EXPECT_EQ(line.height, 300);
        }
    }

    struct Situation { const KenBoyTalk* list; int idx; int imgType; };
    const Situation situations[] = {
        {KivrelSystem::KenBoyTalkList, 100, 0},          {KivrelSystem::KenBoyTalkList, 101, 1},
        {KivrelSystem::KenBoyTalkList, 113, 0},          {KivrelSystem::KenBoyWinResultTalkList, 100, 1},
        {KivrelSystem::KenBoyWinResultTalkList, 112, 1}, {KivrelSystem::KenBoyLoseResultTalkList, 100, 2},
    };
    for (const auto& s : situations) {
        SCOPED_TRACE(s.idx);
        const auto line = KivrelSystem::ChooseTalk(s.list, s.idx, [](int, int) {
            ADD_FAILURE() << "a situation line is not drawn";
            return 0;
        });
        EXPECT_EQ(line.idx, s.idx);
        EXPECT_EQ(line.imgType, s.imgType);
        EXPECT_NE(line.text, kFiller);
    }

    EXPECT_EQ(KivrelSystem::KenBoyFaceName(0), "KenBoyTanoshi2");
    EXPECT_EQ(KivrelSystem::KenBoyFaceName(1), "KenBoyYorokobi2");
    EXPECT_EQ(KivrelSystem::KenBoyFaceName(2), "KenBoyKanashi2");
    // An image type outside 0 to 2 falls back to the face of type 0.
    EXPECT_EQ(KivrelSystem::KenBoyFaceName(7), "KenBoyTanoshi2");
}

TEST(KivrelSystem, EveryLineFitsTheBalloon) {
    for (const auto& t : kTalkTables) {
        SCOPED_TRACE(t.name);
        // Runs to rows, not lines, so the terminator's filler is measured too.
        for (size_t i = 0; i < t.rows; ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i << ": " << t.list[i].text);
            EXPECT_EQ(t.list[i].width, 600);
            EXPECT_EQ(t.list[i].height, 300);
            const auto lines = SplitLines(t.list[i].text);
            EXPECT_GE(lines.size(), 1u);
            EXPECT_LE(lines.size(), 3u);
            for (auto line : lines) {
                EXPECT_GT(CodePoints(line), 0);
                EXPECT_LE(CodePoints(line), 14);
            }
        }
    }
}

TEST(KivrelSystem, EveryKindHasItsBookTextAndSprite) {
    std::set<std::string_view> files;
    for (int i = 0; i < KivrelSystem::CountInsectMaster(); ++i) {
        const auto& row = KivrelSystem::InsectMasterList[i];
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.name.empty());
        EXPECT_TRUE(files.insert(row.filename).second) << "sprite used twice: " << row.filename;
        EXPECT_GE(row.imageType, 0);
        EXPECT_LE(row.imageType, 2);
        EXPECT_GT(row.ratio, 0);

        const auto lines = SplitLines(row.text);
        EXPECT_GE(lines.size(), 3u);
        EXPECT_LE(lines.size(), 5u);
        for (auto line : lines) EXPECT_GT(CodePoints(line), 0);
        // Text split into k lines holds k - 1 newlines, which are taken off here: 3 lines with 70
        // code points leave exactly the minimum of 68. The upper limit below counts the newlines.
        const int chars = CodePoints(row.text) - static_cast<int>(lines.size() - 1);
        EXPECT_GE(chars, 68);
        EXPECT_LE(CodePoints(row.text), 144);
    }
}
