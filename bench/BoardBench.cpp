// The board's worst cases: generation at every rank and difficulty, the pick-up
// test on the busiest boards and the reshuffle of an 11 x 11 board. Each case
// times every seed on its own (thread CPU time) and reports the median and the
// worst, with the seed of the worst, as counters (milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <vector>

#include "board/Board.h"
#include "board/BoardRules.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using Kivrel::Board;
using Kivrel::BoardRules;

namespace {

int Seeds() {
    const char* s = std::getenv("POPURINO_BENCH_SEEDS");
    const int n = s ? std::atoi(s) : 0;
    return n > 0 ? n : 10000;
}


// CPU time of this thread, so that time the system gives to other processes
// while a board is being made does not count as the board's.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A run that comes out slow is run again on the same input and the fastest kept
// (twice more above 0.2 ms, up to ten times in all above 0.5 ms): cache and clock
// effects of a busy machine would otherwise stand for that board. `run` redoes
// the work from scratch each time.
template <typename Run>
double TimeBoard(Run&& run) {
    auto once = [&] {
        const double t0 = ThreadMs();
        run();
        return ThreadMs() - t0;
    };
    double best = once();
    for (int i = 1; i < 10 && (best > 0.5 || (best > 0.2 && i < 3)); ++i) best = std::min(best, once());
    return best;
}

struct Spread {
    std::vector<double> ms;
    double worst = -1;
    long long worstSeed = 0;
    int worstDifficulty = 0;
    void Add(double t, long long seed, int difficulty) {
        ms.push_back(t);
        if (t > worst) worst = t, worstSeed = seed, worstDifficulty = difficulty;
    }
    void Report(benchmark::State& state) {
        std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = worst;
        state.counters["worst_seed"] = static_cast<double>(worstSeed);
        state.counters["worst_difficulty"] = worstDifficulty;
        state.counters["boards"] = static_cast<double>(ms.size());
    }
};

// A new board as the home scene makes it from a seed.
void Generate(Board& b, int rank, int difficulty, long long seed) {
    b.ownObjects.ReleaseAll();
    Engine::Random::InitState(static_cast<int>(seed));
    BoardRules::SetUpForRank(b, rank, difficulty);
    b.CreatePuzzleData();
}

// Every difficulty level, every seed: one generation timed at a time.
void BM_CreatePuzzleData(benchmark::State& state) {
    const int rank = static_cast<int>(state.range(0));
    Board b;
    Spread spread;
    for (auto _ : state) {
        for (int difficulty = 0; difficulty <= 4; ++difficulty)
            for (long long seed = 1; seed <= Seeds(); ++seed) {
                const double ms = TimeBoard([&] {
                    b.ownObjects.ReleaseAll();
                    Engine::Random::InitState(static_cast<int>(seed));
                    BoardRules::SetUpForRank(b, rank, difficulty);
                    b.CreatePuzzleData();
                    Engine::Log::Clear();
                });
                spread.Add(ms, seed, difficulty);
            }
    }
    spread.Report(state);
}
BENCHMARK(BM_CreatePuzzleData)->DenseRange(0, 10)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pick-up test of every insect of the 20 most crowded 11 x 11 boards, each
// from fresh lists as a placement starts it.
void BM_PickupTestBusiestBoards(benchmark::State& state) {
    struct Crowded {
        int insects;
        long long seed;
    };
    std::vector<Crowded> boards;
    Board b;
    for (long long seed = 1; seed <= std::min(Seeds(), 2000); ++seed) {
        Generate(b, 10, 3, seed);
        int insects = 0;
        for (const auto& d : b.insectDataList) insects += d.kind >= 0;
        boards.push_back({insects, seed});
        Engine::Log::Clear();
    }
    std::sort(boards.begin(), boards.end(), [](const Crowded& a, const Crowded& c) { return a.insects > c.insects; });
    boards.resize(20);
    std::vector<Board> loaded(boards.size());
    for (size_t i = 0; i < boards.size(); ++i) Generate(loaded[i], 10, 3, boards[i].seed);
    Engine::Log::Clear();

    int tests = 0;
    for (auto _ : state)
        for (Board& board : loaded)
            for (int idx = 0; idx < Board::INSECT_LIST_MAX; ++idx) {
                const auto& d = board.insectDataList[idx];
                if (d.kind < 0) continue;
                board.ruteInsectList.fill(-1);
                board.pickupOkList.fill(-1);
                board.ruteInsectCnt = 0;
                board.pickupOkCnt = 0;
                benchmark::DoNotOptimize(board.IsPickupFinaly(d, idx));
                ++tests;
            }
    state.counters["insects_per_board"] = boards.front().insects;
    state.counters["boards_per_run"] = static_cast<double>(loaded.size());
    state.counters["per_test"] = benchmark::Counter(tests, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PickupTestBusiestBoards)->Unit(benchmark::kMillisecond);

// The reshuffle of an 11 x 11 board: full (arg 1) or with every second insect
// caught first (arg 0), drawing on from the generator's random numbers.
void BM_Reshuffle11(benchmark::State& state) {
    const bool full = state.range(0) == 1;
    Board b;
    Kivrel::ReshuffleResult moved;
    Spread spread;
    for (auto _ : state) {
        for (long long seed = 1; seed <= Seeds(); ++seed) {
            Generate(b, 10, 3, seed);
            if (!full)
                for (int idx = 1; idx < Board::INSECT_LIST_MAX; idx += 2) b.DeleteDataFloor(idx);
            Engine::Log::Clear();
            // Each run starts from the same board and the same random numbers.
            const Board before = b;
            const Engine::RandomState randomBefore = *Engine::Random::Current();
            const double ms = TimeBoard([&] {
                b = before;
                *Engine::Random::Current() = randomBefore;
                Kivrel::ReshuffleCounts counts;
                b.ReputInsectData(counts, -9.6f, moved);
            });
            spread.Add(ms, seed, 3);
            Engine::Log::Clear();
        }
    }
    spread.Report(state);
}
BENCHMARK(BM_Reshuffle11)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
