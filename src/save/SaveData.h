#pragma once
#include <array>
#include <limits>
#include <string>

#include "save/Library.h"
#include "save/PlayerRecord.h"

namespace Quorbel {

// The whole persistent state of the game. One instance lives for the run; the
// save store creates it with the defaults and replaces its fields on load. It is
// a plain value (fixed arrays, no pointers), so a save can copy a snapshot.
class SaveData {
public:
    using Library = Quorbel::Library;

    static constexpr int FLOOR_DATA_MAX = 121;  // floorData and the istData_ arrays
    static constexpr int LIB_MAX = 50;          // book entries
    // Stages won stop one below the int range: the result screen shows the
    // count plus one.
    static constexpr int STAGE_CLEAR_COUNT_MAX = std::numeric_limits<int>::max() - 1;

    // a + b held within [lowest int, top]: counters (coins, stages, catches)
    // stop at the top instead of wrapping to negative numbers.
    static constexpr int AddSaturating(int a, int b, int top = std::numeric_limits<int>::max()) {
        const long long sum = static_cast<long long>(a) + b;
        return sum > top ? top : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                        : static_cast<int>(sum);
    }

    SaveData();

    // Clears the stored board so that the next entry to the home screen
    // generates a new one. Rank, difficulty, coins and the book are kept.
    void InitPuzzleData();

    // Field-by-field equality (floats compared exactly), as a save and load
    // round trip must give.
    friend bool operator==(const SaveData&, const SaveData&) = default;

    std::string Language;           // "_jp" or "_en": suffix of the language's texts and font
    int beetleCoin = 0;
    int stageClearCount = 0;
    int getCoinMaxPerOnce = 0;
    int tutorialState = 0;          // 0 tutorial not won, 100 awaiting the first rank-up, 1000 done
    std::string updateTimeRefresh;  // local date-time text: when the board is replaced
    std::string addCoinTime;        // local date-time text: when the next coin gift is due
    bool isActiveDebug = false;
    std::array<int, 5> score{};     // best five, highest first
    int treeRank = 0;
    int floorSizeMax = 0;
    int insectAppearSet = 0;
    int rarePutMax = 0;
    int difficultyLevel = 0;        // 0..4

    // The stored board; floorSize below 4 means none is stored.
    int floorSize = 0;
    int eventLevel = 0;
    float playTimerMax = 0;
    float insectTimerMax = 0;
    std::array<int, FLOOR_DATA_MAX> floorData{};      // cell (x, y) at x * floorSize + y
    std::array<int, FLOOR_DATA_MAX> istData_kind{};   // per insect data index
    std::array<int, FLOOR_DATA_MAX> istData_baseX{};
    std::array<int, FLOOR_DATA_MAX> istData_baseY{};
    std::array<int, FLOOR_DATA_MAX> istData_dir{};

    float bgmMasterVol = 1;
    float seMasterVol = 1;
    bool flgPush = true;
    int libCnt = 0;                 // entries in use, always the first libCnt
    std::array<Library, LIB_MAX> lib{};

    // Added members (ForEachAddedField): stored after the book entries.
    bool isHint = false;       // the hint flash after a while without a catch
    bool isRelaxMode = false;  // stages without timers, outside the ranking
    PlayerRecord record;
};

}  // namespace Quorbel
