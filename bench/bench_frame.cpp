// One frame of the real game on the title screen: frame time through the headless GL path, and the
// C++ allocations one steady-state frame makes (it should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchApp.h"
#include "BenchFrames.h"
#include "app/DesktopHost.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/RendererAccess.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"

namespace {

void BM_TitleFrame(benchmark::State& state) {
  App& app = BenchApp();
  static bool ready = [] {
    static DesktopHost host;  // signs in at once, so the black start-up screen ends
    SetHostBridge(&host);
    FilesSetAssetRoot(STONEHARBORS_BENCH_ASSETS);
    g_MainFrame = new MainFrame();
    g_MainFrame->Initialize();
    Native_SetLoadBanner(1);
    return true;
  }();
  (void)ready;
  FrameHandler handler;
  // Past the black screen and both loadings, then a few frames so every label is cached.
  for (int i = 0; i < 200; ++i) app.RunFrame(handler);
  MeasureFrames(state, app, handler);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);
}  // namespace


BENCHMARK_MAIN();
