#pragma once

namespace Kivrel {

// Sizes of the board and of the home scene's working lists and pools, plus its
// play tunings. The home scene controller derives from this so the constants
// read as its own (HomeSceneCtrl::FLOOR_SIZE_MAX).
struct BoardConstants {
    static constexpr int FLOOR_SIZE_MAX = 11;        // largest board edge; the grid is 11 x 11
    static constexpr int FLOOR_LIST_MAX = 121;       // capacity of a list of cells
    static constexpr int INSECT_LIST_MAX = 121;      // insect slots and pooled insect objects
    static constexpr float FLOOR_PANEL_SIZE = 5.12f; // cell edge in world units at cell scale 1
    static constexpr int FLOOR_KIND_BLOCK = 1000;    // occupancy value of a blocked cell
    static constexpr int DIR_LIST_MAX = 4;
    static constexpr int SIZE_LIST_MAX = 5;
    static constexpr int PERIMETER_LIST_MAX = 10;
    static constexpr int EVENT_REMAIN_INS_LIST_MAX = 5;
    static constexpr int HAND_OBJ_LIST_MAX = 5;
    static constexpr float HAND_OBJ_OFFSET_X = 1.5f;
    static constexpr float HAND_OBJ_OFFSET_Y = -6.8f;
    static constexpr int COIN_OBJ_LIST_MAX = 15;
    static constexpr int PENALTY_OBJ_LIST_MAX = 5;
    static constexpr float COMBO_CHAIN_TIME = 1.7f;   // seconds
    static constexpr float COMBO_REPLACE_TIME = 5.0f; // seconds
    static constexpr double refreshInterval = 60;     // minutes between board refreshes
    static constexpr double coinAddInterval = 10;     // minutes between coin gifts
};

}  // namespace Kivrel
