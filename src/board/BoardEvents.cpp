// The board events of one board: reshuffles that fire when the number of insects
// left falls below thresholds fixed when the board is made.
#include <string>

#include "board/Board.h"
#include "platform/engine/Log.h"

using Kivrel::Board;

int Board::CountRemainInsect() {
    // tempInsectList holds the data indices met so far.
    const int n = GetFloorSize();
    int cnt = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int v = floorData[x][y];
            if (v < 0 || v > 999 || insectDataList[v].kind > 199) continue;
            bool known = false;
            for (int i = 0; i < cnt && !known; ++i) known = tempInsectList[i] == v;
            if (!known) tempInsectList[cnt++] = v;
        }
    return cnt;
}

void Board::CreateEventRemainInsList() {
    eventRemainInsList.fill(initEventRemainIns);
    eventRemainInsListCnt = 0;
    const int c = CountRemainInsect();
    const int level = eventLevel;
    if (level == 1) {
        eventRemainInsList[eventRemainInsListCnt++] = {0, c / 2};
    } else if (level == 2) {
        eventRemainInsList[eventRemainInsListCnt++] = {0, 2 * c / 3};
        eventRemainInsList[eventRemainInsListCnt++] = {0, c / 3};
    }
    for (int i = 0; i < eventRemainInsListCnt; ++i)
        Engine::Log::Write("eventRemainInsList " + std::to_string(eventRemainInsList[i].eventId) +
                           " trg: " + std::to_string(eventRemainInsList[i].trg));
}
