// The campaign screens of a returning player: one headless frame of the stage map, of the stage map
// with the battle popup open, and of the formation screen (their time, draw calls and the C++
// allocations of a steady frame, which should be none).
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "BenchTown.h"

namespace {
// The town of a returning player, entered once.
CLobby* Town(App& app, FrameHandler& handler) {
  static CLobby* lobby = EnterBenchTown(app, handler, "stoneharbors-bench-campaign").lobby;
  return lobby;
}

// Opens a mode of the town (the one before left), clicks the given controls, and measures.
void Measure(benchmark::State& state, int mode, std::initializer_list<int> clicks) {
  App& app = BenchApp();
  FrameHandler handler;
  CLobby* lobby = Town(app, handler);
  if (!lobby) {
    state.SkipWithError("the town did not open");
    return;
  }
  if (lobby->Mode() != 0) lobby->LeaveMode();
  lobby->EnterMode(mode);
  for (int id : clicks) lobby->SendMess(0, id, 2, 0);
  // A few frames so every label is cached and the banners have gone.
  for (int i = 0; i < 150; ++i) app.RunFrame(handler);
  MeasureFrames(state, app, handler);
}

void BM_StageMapFrame(benchmark::State& state) { Measure(state, 100, {}); }
void BM_BattlePopupFrame(benchmark::State& state) { Measure(state, 100, {300, 299}); }
void BM_FormationFrame(benchmark::State& state) { Measure(state, 115, {}); }
BENCHMARK(BM_StageMapFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattlePopupFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormationFrame)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
