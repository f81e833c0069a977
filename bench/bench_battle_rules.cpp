// Automatic battles from the rules alone: battles simulated per second over the shared table's
// 1,000 cursors (world 3 normal stage 10, the three starters; and a party of five whose skills fire
// all battle long; the tutorial with its script), and microseconds of rules per battle frame.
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

// Guards, a shield, damage over time, a heal and a group skill, at grade 5 (both passives open).
SimWorld& SkillWorld() {
  static SimWorld* world = [] {
    LogSetLevel(LogLevel::Error);
    auto* w = new SimWorld;
    w->Open(STONEHARBORS_BENCH_ASSETS);
    w->SetParty({{102, 5, 30}, {103, 5, 30}, {114, 5, 30}, {7, 5, 30}, {117, 5, 30}}, 0);
    w->LoadBattle(BATTLE_STAGE, "battledata/world3/normal/10.btl", 1, 2, 10);
    return w;
  }();
  return *world;
}

void RunBattles(benchmark::State& state, SimWorld& w) {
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
void BM_BattlesPerSecond(benchmark::State& state) { RunBattles(state, World()); }
BENCHMARK(BM_BattlesPerSecond)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_BattlesPerSecondWithSkills(benchmark::State& state) { RunBattles(state, SkillWorld()); }
BENCHMARK(BM_BattlesPerSecondWithSkills)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// The tutorial battle with its script (the simulator lets its dialogues go by, g_Skip).
SimWorld& TutorialWorld() {
  static SimWorld* world = [] {
    LogSetLevel(LogLevel::Error);
    auto* w = new SimWorld;
    w->Open(STONEHARBORS_BENCH_ASSETS);
    w->SetParty({{100}, {202}, {204}}, 0);
    w->LoadBattle(BATTLE_TUTORIAL, "battledata/tuto0.btl", 0, 0, 1);
    return w;
  }();
  return *world;
}
void BM_TutorialBattlesPerSecond(benchmark::State& state) { RunBattles(state, TutorialWorld()); }
BENCHMARK(BM_TutorialBattlesPerSecond)->Unit(benchmark::kMicrosecond)->Iterations(1000);
}  // namespace

BENCHMARK_MAIN();
