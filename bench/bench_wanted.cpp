// The wanted hunt over the town: one headless frame of the region window (tabs, targets, faces,
// the chosen tab's glow) and one of the region map while a city is being searched (the map, the
// cities, the searching mark), each with its draw calls and the C++ allocations of a steady frame,
// which should be none.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "BenchTown.h"
#include "lobby/wanted/WantedHunt.h"

namespace {
// The town, entered once for both benchmarks, with the region map opened over it; null when the
// town did not open.
CLobby* TownWithMap(App& app, FrameHandler& handler) {
  static CLobby* lobby = [&] {
    CLobby* town = EnterBenchTown(app, handler, "stoneharbors-bench-wanted").lobby;
    for (int i = 0; i < 120 && town; ++i) app.RunFrame(handler);  // past the entry's full-screen notice
    return town;
  }();
  if (!lobby) return nullptr;
  lobby->OpenOverlay(wanted_ids::kMapWindow);
  return lobby;
}

void BM_WantedWindowFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  CLobby* lobby = TownWithMap(app, handler);
  if (!lobby) {
    state.SkipWithError("the town did not open");
    return;
  }
  lobby->CloseOverlay();  // the map once, then the window alone
  for (int i = 0; i < 60; ++i) app.RunFrame(handler);
  MeasureFrames(state, app, handler);
}
BENCHMARK(BM_WantedWindowFrame)->Unit(benchmark::kMillisecond);

void BM_WantedMapSearchFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  CLobby* lobby = TownWithMap(app, handler);
  if (!lobby) {
    state.SkipWithError("the town did not open");
    return;
  }
  WantedHuntState& hunt = WantedHunt();
  hunt.city = 3;
  // The search kept running: it never reaches its end and its notice.
  int frame = 0;
  auto searching = [&] { hunt.search = 1 + frame++ % (wanted_ids::kSearchFrames - 2); };
  for (int i = 0; i < 60; ++i) {
    searching();
    app.RunFrame(handler);
  }
  MeasureFrames(state, app, handler, searching);
}
BENCHMARK(BM_WantedMapSearchFrame)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
