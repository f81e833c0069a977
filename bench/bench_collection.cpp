// The collection open over the town while its pages turn: one headless frame per page turn (its
// time, draw calls and the C++ allocations of a steady frame, which should be none).
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "BenchTown.h"
#include "gfx/UICtrl.h"

namespace {
constexpr int kCollection = 116;
constexpr int kNextPage = 323;

void BM_CollectionPaging(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  static CLobby* lobby = EnterBenchTown(app, handler, "stoneharbors-bench-collection").lobby;
  if (!lobby) {
    state.SkipWithError("the town did not open");
    return;
  }
  for (int i = 0; i < 120; ++i) app.RunFrame(handler);  // past the entry's full-screen notice
  lobby->OpenOverlay(kCollection);
  // Every page once, so that each face and name has been drawn before the count.
  for (int i = 0; i < 12; ++i) {
    lobby->SendMess(0, kNextPage, UI_EVENT_CLICK, 0);
    app.RunFrame(handler);
  }
  MeasureFrames(state, app, handler, [] {
    if (CLobby* l = dynamic_cast<CLobby*>(g_Proc)) l->SendMess(0, kNextPage, UI_EVENT_CLICK, 0);
  });
}
BENCHMARK(BM_CollectionPaging)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
