#include "save/SaveData.h"

#include "platform/engine/Screen.h"

namespace Quorbel {

SaveData::SaveData() {
    // Fields not set here take their defaults from the declarations; the order
    // below follows the field order.
    Language = Engine::Screen::systemLanguage() == "Japanese" ? "_jp" : "_en";
    // TODO(date-time): updateTimeRefresh and addCoinTime = now as date-time text.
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
