#pragma once
#include <string_view>

#include "data/InsectMaster.h"
#include "data/KenBoyTalk.h"
#include "data/TreeRankMaster.h"

namespace Kivrel {

// The game's fixed content: coin denominations, the insect and tree-rank master
// tables and the boy's lines. The tables are constant-initialised (they exist
// before any code runs) and never change; rows are read by index and copied.
//
// Tables are never walked by their length: a walk stops at the first row whose
// key is negative, and a lookup that finds nothing ends on that terminator row.
class KivrelSystem {
public:
    KivrelSystem() = delete;

    static constexpr int COIN_VAL_GOLD = 180;
    static constexpr int COIN_VAL_SILVER = 60;
    static constexpr int COIN_VAL_BRONZE = 20;

    static const InsectMaster InsectMasterList[22];
    static const TreeRankMaster TreeRankMasterList[12];
    static const KenBoyTalk KenBoyTalkList[30];           // home screen
    static const KenBoyTalk KenBoyWinResultTalkList[15];  // after a won stage
    static const KenBoyTalk KenBoyLoseResultTalkList[6];  // after a lost stage

    // Rows before the terminator.
    static int CountInsectMaster();
    static int CountTreeRankMaster();
    static int CountTalk(const KenBoyTalk* list);

    // Row index of the first row with the key, or of the terminator row.
    static int FindInsectMasterIdx(int kind);
    static int FindTreeRankMasterIdx(int rank);
    static int FindTalkIdx(const KenBoyTalk* list, int idx);

    // The row with the key, or a copy of the terminator (key -1).
    static InsectMaster GetInsectMaster(int kind);
    static TreeRankMaster GetTreeRankMaster(int rank);
    // The row after the rank's row: the terminator after the highest rank (and
    // for an unknown rank, whose walk already ends there).
    static TreeRankMaster GetNextTreeRankMaster(int rank);
    static bool HasNextTreeRank(int rank);

    // Kind classes by number: ordinary 0..99 (0..41 in use), rare 100..199, hornet 200.
    static bool IsRareKind(int kind);
    static bool IsHornetKind(int kind);
    // Availability at a kind level L: ordinary kinds below L + 10, rare kinds
    // from 100 and below L + 110. The hornet is never available by level.
    static bool IsOrdinaryKindAvailable(int kind, int kindLv);
    static bool IsRareKindAvailable(int kind, int kindLv);
    static int CountOrdinaryKinds(int kindLv);
    static int CountRareKinds(int kindLv);

    // Ordinary lines (idx below 100) stand first in every line table.
    static int CountOrdinaryTalk(const KenBoyTalk* list);
    // The line for a request: talk_idx below 0 asks for the ordinary line at
    // position r (0 .. CountOrdinaryTalk - 1, drawn by the caller); otherwise the
    // row with that idx, or the terminator with its filler text.
    static KenBoyTalk GetTalk(const KenBoyTalk* list, int talk_idx, int r = 0);

    // Same, drawing r itself: draw(a, b) returns an integer uniform in [a, b).
    template <class Draw>
    static KenBoyTalk ChooseTalk(const KenBoyTalk* list, int talk_idx, Draw&& draw) {
        if (talk_idx >= 0) return GetTalk(list, talk_idx);
        return GetTalk(list, talk_idx, draw(0, CountOrdinaryTalk(list)));
    }

    // Sprite name (under "Sprites/KenBoy/") of a face; unknown faces show the first.
    static std::string_view KenBoyFaceName(int imgType);
};

}  // namespace Kivrel
