#include "save/SaveData.h"

#include "platform/engine/Screen.h"
#include "platform/services/DateTime.h"

namespace Quorbel {

SaveData::SaveData() {
    // Fields not set here take their defaults from the declarations; the order
    // below follows the field order.
    Language = Engine::Screen::systemLanguage() == "Japanese" ? "_jp" : "_en";
    // Both due at once: a new player gets a fresh board and may take a gift.
    const std::string now = Engine::DateTime::Now().ToString();
    updateTimeRefresh = now;
    addCoinTime = now;
    InitPuzzleData();
}

void SaveData::InitPuzzleData() {
    playTimerMax = 0;
    insectTimerMax = 0;
    floorSize = 0;
    eventLevel = 0;
    floorData.fill(-1);
    istData_kind.fill(-1);
    istData_baseX.fill(-1);
    istData_baseY.fill(-1);
    istData_dir.fill(-1);
}

}  // namespace Quorbel
