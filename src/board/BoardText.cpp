/*
 * Turns a board into one line of JSON and back. Format reads the live board straight into text,
 * while the way back takes two steps: Parse fills a Line without touching a board, and Load copies
 * that Line into one. Load checks nothing itself and uses n and the slot numbers as indices, so
 * its Line must keep the limits that Parse enforces.
 */
#include "board/BoardText.h"

#include "board/Board.h"
#include "platform/services/Json.h"

using Kivrel::Board;

using Engine::Json;

std::string BoardText::Format(const Board& c, long long seed) {
    const int n = c.GetFloorSize();
    Json j = Json::Object();
    j.Set("seed", seed);
    j.Set("n", n);
    j.Set("advanceMax", c.advanceMax);
    Json floor = Json::Array();
    for (int x = 0; x < n; ++x) {
        Json column = Json::Array();
        for (int y = 0; y < n; ++y) column.Push(c.floorData[x][y]);
        floor.Push(std::move(column));
    }
    j.Set("floor", std::move(floor));
    Json insects = Json::Array();
    for (int i = 0; i < Board::INSECT_LIST_MAX; ++i) {
        const Kivrel::InsectData& d = c.insectDataList[i];
        // Free slots are left out, so idx has to be written: with slots 0 and 2 in use, the
        // entries carry 0 and 2, the numbers the floor cells refer to.
        if (d.kind < 0) continue;
        Json o = Json::Object();
        o.Set("idx", i);
        o.Set("kind", d.kind);
        o.Set("w", d.size.x_idx);
        o.Set("l", d.size.y_idx);
        o.Set("x", d.masuBase.x_idx);
        o.Set("y", d.masuBase.y_idx);
        o.Set("dir", d.dir);
        insects.Push(std::move(o));
    }
    j.Set("insects", std::move(insects));
    return j.Dump();
}

bool BoardText::Parse(std::string_view line, Line& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    std::string reason;
    const auto j = Json::Parse(line, &reason);
    if (!j) return fail("not JSON");
    if (!j->IsObject()) return fail("not an object");
    const auto n = j->Get("n").ToInt();
    if (!n || *n < 1 || *n > Board::FLOOR_SIZE_MAX) return fail("bad n");
    // A failure before this point leaves `out` as it was; a later one leaves it partly filled, so
    // read it only when Parse returns true.
    out = Line{};
    out.seed = j->Get("seed").AsInt64();
    out.n = *n;
    out.advanceMax = j->Get("advanceMax").AsInt(3);
    const Json& floor = j->Get("floor");
    if (!floor.IsArray() || static_cast<int>(floor.Size()) != out.n) return fail("bad floor");
    for (const Json& column : floor.Items()) {
        if (!column.IsArray() || static_cast<int>(column.Size()) != out.n) return fail("bad floor column");
        std::vector<int> cells;
        for (const Json& v : column.Items()) {
            const auto cell = v.ToInt();
            // Accepts -1, 1000 or a slot number from 0 to 120; 121 and 999, for example, are
            // rejected.
            const bool known = cell && (*cell == -1 || *cell == Board::FLOOR_KIND_BLOCK ||
                                        (*cell >= 0 && *cell < Board::INSECT_LIST_MAX));
            if (!known) return fail("bad floor cell");
            cells.push_back(*cell);
        }
        out.floor.push_back(std::move(cells));
    }
    for (const Json& o : j->Get("insects").Items()) {
        Insect ins;
        const auto idx = o.Get("idx").ToInt();
        if (!idx || *idx < 0 || *idx >= Board::INSECT_LIST_MAX) return fail("bad insect idx");
        ins.idx = *idx;
        // The text carries no object index, so the slot's own number is used.
        ins.data.objIdx = *idx;
        ins.data.kind = o.Get("kind").AsInt(-1);
        ins.data.size = {o.Get("w").AsInt(), o.Get("l").AsInt()};
        ins.data.masuBase = {o.Get("x").AsInt(), o.Get("y").AsInt()};
        ins.data.dir = o.Get("dir").AsInt(-1);
        out.insects.push_back(ins);
    }
    return true;
}

void BoardText::Load(const Line& b, Board& c) {
    c.floorSize = b.n;
    c.advanceMax = b.advanceMax;
    // Clears the full array, not just n x n, so no cells of a larger earlier board remain outside
    // the new edge.
    for (auto& column : c.floorData)
        for (int& cell : column) cell = -1;
    for (int x = 0; x < b.n; ++x)
        for (int y = 0; y < b.n; ++y) c.floorData[x][y] = b.floor[x][y];
    // The Line lists only used slots, so the others must be reset first. If an idx occurs twice,
    // the later entry wins.
    c.insectDataList.fill(c.initInsectData);
    for (const Insect& ins : b.insects) c.insectDataList[ins.idx] = ins.data;
}
