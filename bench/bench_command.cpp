// The command center with a roster of 100 generals: one headless frame while the list flings (its
// time, its draw calls and the C++ allocations of a steady frame), and sorting that roster.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "BenchTown.h"
#include "save/RosterRules.h"

namespace {
constexpr int kRoster = 100;
const int kUnits[] = {100, 202, 204, 1, 2, 3, 4, 5};

// Written straight into the records: the sort needs no unit table.
void FillRoster() {
  for (int i = g_Inventory->m_GetUnitCnt; i < kRoster; ++i) {
    _GETUNIT& u = g_Inventory->m_GetUnit[i];
    u = _GETUNIT{};
    for (auto& e : u.equip) e = -1;
    u.unitNum = static_cast<int16_t>(kUnits[i % 8]);
    u.grade = static_cast<int16_t>(i % 6);
    u.level = static_cast<int16_t>(1 + (i * 7) % 30);
    u.maxLevel = 30;
    u.serial = 1000 + (i * 37) % 101;
  }
  g_Inventory->m_GetUnitCnt = kRoster;
  g_Inventory->m_GetUnitMax = kRoster;
}

// Starts the game with a returning player of 100 generals and opens the command center.
CLobby* EnterCommandCenter(App& app, FrameHandler& handler) {
  CLobby* lobby = EnterBenchTown(app, handler, "stoneharbors-bench-command", [] {
                    FillRoster();
                    for (int place = 0; place < 3; ++place) g_Inventory->SetParty(place, place);
                  }).lobby;
  if (lobby) lobby->EnterMode(106);
  for (int i = 0; i < 60; ++i) app.RunFrame(handler);
  return lobby;
}

void BM_CommandCenterFlingFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  static CLobby* lobby = EnterCommandCenter(app, handler);
  if (!lobby) {
    state.SkipWithError("no lobby");
    return;
  }
  int frame = 0;
  bool up = true;
  // A quick flick every 40 frames, alternately up and down the list: every measured frame scrolls.
  auto flick = [&] {
    if (frame++ % 40 != 0) return;
    const int from = up ? 420 : 200, to = up ? 200 : 420;
    lobby->TouchIn(550, from, 0);
    lobby->TouchMove(550, (from + to) / 2, 0);
    lobby->TouchMove(550, to, 0);
    lobby->TouchOut(550, to, 0);
    up = !up;
  };
  for (int i = 0; i < 80; ++i) {
    flick();
    app.RunFrame(handler);
  }
  MeasureFrames(state, app, handler, flick);
}
BENCHMARK(BM_CommandCenterFlingFrame)->Unit(benchmark::kMillisecond);

void BM_SortRoster100(benchmark::State& state) {
  if (!g_Inventory) g_Inventory = new CInventory();
  FillRoster();
  for (int p = 0; p < 5; ++p) g_Inventory->m_Party[p] = p * 17;
  int order[kGetUnitMax];
  int key = kSortAll;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SortRoster(key, key & 1, order, kGetUnitMax));
    key = key == kSortAttr ? kSortAll : key + 1;
  }
  state.counters["generals"] = g_Inventory->m_GetUnitCnt;
}
BENCHMARK(BM_SortRoster100)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
