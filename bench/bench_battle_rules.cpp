// Automatic battles from the rules alone: battles simulated per second over the shared table's
// 1,000 cursors (world 3 normal stage 10, the three starters), and microseconds of rules per
// battle frame.
#include <benchmark/benchmark.h>

#include "SimWorld.h"
#include "battle/BattleState.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "save/RandTable.h"

namespace {
SimWorld& World() {
  static SimWorld* world = [] {
    LogSetLevel(LogLevel::Error);
    auto* w = new SimWorld;
    w->Open(STONEHARBORS_BENCH_ASSETS);
    w->SetParty({{100}, {202}, {204}}, 0);
    w->LoadBattle(BATTLE_STAGE, "battledata/world3/normal/10.btl", 1, 2, 10);
    return w;
  }();
  return *world;
}

void BM_BattlesPerSecond(benchmark::State& state) {
  SimWorld& w = World();
  int cursor = 0;
  long frames = 0, battles = 0;
  for (auto _ : state) {
    const AutoBattleOutcome out = w.Run(cursor);
    benchmark::DoNotOptimize(out.hash);
    frames += out.frames;
    ++battles;
    cursor = (cursor + 1) % kRandTableUsed;
  }
  state.counters["battles/s"] = benchmark::Counter(static_cast<double>(battles), benchmark::Counter::kIsRate);
  state.counters["us/frame"] = benchmark::Counter(static_cast<double>(frames) / 1e6,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattlesPerSecond)->Unit(benchmark::kMicrosecond)->Iterations(1000);
}  // namespace

BENCHMARK_MAIN();
