// Replays and the state hash: microseconds per SnapshotBattle().Hash() in a five-against-five
// battle, and replay verification in actions per second: a battle played by target picks is
// recorded through the engine's input boundary, then fought again making the same calls at the
// same frames, each call's hash held against the record.
#include <benchmark/benchmark.h>

#include <vector>

#include "SimWorld.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInputs.h"
#include "battle/BattleSnapshot.h"
#include "platform/Log.h"
#include "save/SaveCalls.h"

namespace {
SimWorld& World() {
  static SimWorld* world = [] {
    LogSetLevel(LogLevel::Error);
    auto* w = new SimWorld;
    w->Open(STONEHARBORS_BENCH_ASSETS);
    if (g_SaveCalls) g_SaveCalls->SetSink(nullptr);  // nothing of a benchmark battle is kept
    w->SetParty({{100, -1, 20}, {202, -1, 20}, {204, -1, 20}, {101, -1, 20}, {203, -1, 20}}, 0);
    w->LoadBattle(BATTLE_STAGE, "battledata/world2/easy/8.btl", 0, 1, 8);
    return w;
  }();
  return *world;
}

class Record : public IBattleInputSink {
 public:
  void Input(const BattleInput& in) override { inputs.push_back(in); }
  void FrameStarts(int) override {}
  std::vector<BattleInput> inputs;
};

class Check : public IBattleInputSink {
 public:
  explicit Check(const std::vector<BattleInput>& r) : record(r) {}
  void Input(const BattleInput& in) override {
    if (next < record.size() && in.hash != record[next].hash) ++differing;
    ++next;
  }
  void FrameStarts(int frame) override {
    while (next < record.size() && record[next].frame <= frame) {
      const size_t before = next;
      g_BattleEngine.PickTarget(record[next].arg);
      if (next == before) ++next;
    }
  }
  const std::vector<BattleInput>& record;
  size_t next = 0;
  int differing = 0;
};

// Manual play: every wait for a target picks the first one it may.
void PlayByPicks() {
  g_AutoMode = 0;
  CBattleEngine& e = g_BattleEngine;
  if (!e.Init()) return;
  while (e.exitCode == BEXIT_NONE && e.state != BST_RESULT && e.state != BST_DEFEAT) {
    if (e.state == BST_PICK && e.pickCnt > 0 && BattleInputSink()) e.PickTarget(e.pickList[0]);
    e.Process();
  }
}

void Replay() {
  CBattleEngine& e = g_BattleEngine;
  g_AutoMode = 0;
  if (!e.Init()) return;
  while (e.exitCode == BEXIT_NONE && e.state != BST_RESULT && e.state != BST_DEFEAT) e.Process();
}

void BM_StateHash(benchmark::State& state) {
  World().Prepare(7);
  g_BattleEngine.Init();
  for (int i = 0; i < 200; ++i) g_BattleEngine.Process();
  for (auto _ : state) benchmark::DoNotOptimize(SnapshotBattle().Hash());
  state.counters["us/hash"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StateHash)->Unit(benchmark::kMicrosecond);

void BM_ReplayVerify(benchmark::State& state) {
  Record record;
  SetBattleInputSink(&record);
  World().Prepare(7);
  PlayByPicks();
  SetBattleInputSink(nullptr);
  long actions = 0;
  int differing = 0;
  for (auto _ : state) {
    Check check(record.inputs);
    World().Prepare(7);
    SetBattleInputSink(&check);
    Replay();
    SetBattleInputSink(nullptr);
    actions += static_cast<long>(record.inputs.size());
    differing += check.differing;
  }
  state.counters["actions"] = static_cast<double>(record.inputs.size());
  state.counters["actions/s"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kIsRate);
  state.counters["differing"] = differing;
}
BENCHMARK(BM_ReplayVerify)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
