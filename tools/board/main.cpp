// popurino-board: generates boards exactly as the home scene does and answers
// whether they can be cleared by the play rules.
//
//   popurino-board generate --rank R --difficulty D --seed S --count N [--tutorial]
//   popurino-board solve  < boards
//   popurino-board measure --count N [--difficulty D] [--seed S]
//   popurino-board reshuffle --rank R --difficulty D --seed S --count N [--full]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "board/Board.h"
#include "board/BoardRules.h"
#include "board/BoardSolver.h"
#include "board/BoardText.h"
#include "data/KivrelSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using Kivrel::Board;
using Kivrel::BoardRules;
using Kivrel::ReshuffleCounts;
using Kivrel::ReshuffleResult;

namespace {

struct Options {
    int rank = 0;
    int difficulty = 3;
    long long seed = 1;
    int count = 1;
    bool tutorial = false;
    bool full = false;  // reshuffle: keep every insect instead of taking half off first
    bool allDifficulties = true;  // measure: every level unless one is given
};

int Usage() {
    std::fputs(
        "usage: popurino-board generate [--rank R] [--difficulty D] [--seed S] [--count N] [--tutorial]\n"
        "       popurino-board solve < boards\n"
        "       popurino-board measure [--count N] [--difficulty D] [--seed S]\n"
        "       popurino-board reshuffle [--rank R] [--difficulty D] [--seed S] [--count N] [--full]\n",
        stderr);
    return 2;
}

bool ParseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--tutorial") {
            o.tutorial = true;
            continue;
        }
        if (a == "--full") {
            o.full = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        long long v = 0;
        if (!ParseInt(argv[++i], v)) return false;
        if (a == "--rank" && v >= 0 && v <= 10) o.rank = static_cast<int>(v);
        else if (a == "--difficulty" && v >= 0 && v <= 4) {
            o.difficulty = static_cast<int>(v);
            o.allDifficulties = false;
        } else if (a == "--seed") o.seed = v;
        else if (a == "--count" && v >= 0) o.count = static_cast<int>(v);
        else return false;
    }
    return true;
}

// The board the home scene makes from this seed: the seed, then the same steps
// the scene takes for a new board (the event-level draw, then the generator).
void Generate(Board& b, const Options& o, long long seed) {
    b.ownObjects.ReleaseAll();  // the scene parks every insect before a new board
    Engine::Random::InitState(static_cast<int>(seed));
    if (o.tutorial) {
        BoardRules::SetUpForTutorial(b);
        b.CreateTutorialPuzzleData();
    } else {
        BoardRules::SetUpForRank(b, o.rank, o.difficulty);
        b.CreatePuzzleData();
    }
    Engine::Log::Clear();  // the generator's diagnostics are not wanted here
}

std::string JoinInts(const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s;
}

int RunGenerate(const Options& o) {
    Board b;
    for (int i = 0; i < o.count; ++i) {
        Generate(b, o, o.seed + i);
        std::cout << BoardText::Format(b, o.seed + i) << '\n';
    }
    return 0;
}

// The board of `generate`, then the mid-stage reshuffle, drawing on from the
// generator's random numbers. Unless full, the insects of odd data index are taken
// off the grid first, as catches would, so the reshuffle meets room for hornets.
int RunReshuffle(const Options& o) {
    Board b;
    ReshuffleResult moved;
    for (int i = 0; i < o.count; ++i) {
        Generate(b, o, o.seed + i);
        if (!o.full)
            for (int idx = 1; idx < Board::INSECT_LIST_MAX; idx += 2) b.DeleteDataFloor(idx);
        ReshuffleCounts counts;
        // The bottom of a 1080 x 1920 screen seen by a camera of size 9.6.
        b.ReputInsectData(counts, -9.6f, moved);
        Engine::Log::Clear();
        std::cout << BoardText::Format(b, o.seed + i) << '\n';
    }
    return 0;
}

int RunSolve() {
    Board b;
    std::string line;
    int bad = 0;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        BoardText::Line parsed;
        std::string why;
        if (!BoardText::Parse(line, parsed, &why)) {
            std::cerr << "popurino-board: skipped a line: " << why << '\n';
            ++bad;
            continue;
        }
        BoardText::Load(parsed, b);
        const BoardSolver::Solution s = BoardSolver::Solve(b);
        std::cout << "{\"seed\":" << parsed.seed << ",\"insects\":" << BoardSolver::InsectsOnBoard(b).size()
                  << ",\"clearable\":" << (s.clearable ? "true" : "false") << ",\"taps\":[" << JoinInts(s.taps)
                  << "],\"stuck\":" << (s.stuck ? "true" : "false");
        if (s.stuck) std::cout << ",\"locked\":[" << JoinInts(s.locked) << "]";
        std::cout << "}\n";
    }
    return bad ? 1 : 0;
}

// Generates and solves in one go: one row per tree rank.
int RunMeasure(Options o) {
    Board b;
    std::cout << "| rank | n | advanceMax | boards | clearable without escapes | can get stuck |\n"
              << "|---|---|---|---|---|---|\n";
    for (int rank = 0; rank <= 10; ++rank) {
        o.rank = rank;
        int clear = 0, stuck = 0, boards = 0;
        int nMin = 99, nMax = 0;
        for (int i = 0; i < o.count; ++i) {
            Options each = o;
            if (o.allDifficulties) each.difficulty = i % 5;
            Generate(b, each, o.seed + i);
            const BoardSolver::Solution s = BoardSolver::Solve(b);
            clear += s.clearable;
            stuck += s.stuck;
            ++boards;
            nMin = std::min(nMin, b.floorSize);
            nMax = std::max(nMax, b.floorSize);
        }
        const std::string n = nMin == nMax ? std::to_string(nMin) : std::to_string(nMin) + "-" + std::to_string(nMax);
        char row[200];
        std::snprintf(row, sizeof row, "| %d | %s | %d | %d | %.1f %% | %.1f %% |\n", rank, n.c_str(),
                      BoardRules::AdvanceMaxForRank(rank), boards, 100.0 * clear / boards, 100.0 * stuck / boards);
        std::cout << row;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view cmd = argv[1];
    Options o;
    if (!ParseOptions(argc, argv, o)) return Usage();
    if (cmd == "generate") return RunGenerate(o);
    if (cmd == "solve") return RunSolve();
    if (cmd == "measure") return RunMeasure(o);
    if (cmd == "reshuffle") return RunReshuffle(o);
    return Usage();
}
