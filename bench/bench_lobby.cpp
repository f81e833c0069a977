// The town of a returning player: one headless frame with the townspeople walking (its time, its
// draw calls and the C++ allocations of a steady frame, which should be none), and the lobby's
// entry from the start of its loading to the first town frame (frames and CPU time). And one hotel
// frame while a summon's result appears (its effect, the turning light, the general growing in). The
// town office's frame with every job running, and the timers' cost in such a frame.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "BenchApp.h"
#include "BenchFrames.h"
#include "app/DesktopHost.h"
#include "core/FrameGlobals.h"
#include "lobby/Lobby.h"
#include "lobby/hotel/Hotel.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/RendererAccess.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/TownOfficeRules.h"
#include "shell/Bridge.h"
#include "shell/GameTimers.h"
#include "shell/MainFrame.h"

namespace {
struct Entry {
  int frames = 0;
  double cpuMillis = 0;
};

// Starts the game, makes the player a returning one and enters the town once.
Entry EnterTown(App& app, FrameHandler& handler) {
  static DesktopHost host;
  SetHostBridge(&host);
  FilesSetAssetRoot(STONEHARBORS_BENCH_ASSETS);
  const std::string data = std::filesystem::temp_directory_path() / "stoneharbors-bench-lobby";
  std::filesystem::remove_all(data);
  FilesSetWritableDir(data);
  g_MainFrame = new MainFrame();
  g_MainFrame->Initialize();
  Native_SetLoadBanner(1);
  for (int i = 0; i < 150; ++i) app.RunFrame(handler);
  for (int place = 0; place < 3; ++place) {
    const int slot = g_Inventory->m_GetUnitCnt;
    g_Inventory->InsertGetUnit(place == 0 ? 100 : 200 + 2 * place, -1);
    g_Inventory->SetParty(place, slot);
  }
  g_FirstGame = 0;
  g_GameSwitch[9] = 0;
  SetProcess(PROC_LOBBY);
  Entry e;
  const std::clock_t start = std::clock();
  while (!dynamic_cast<CLobby*>(g_Proc) && e.frames < 200) {
    app.RunFrame(handler);
    ++e.frames;
  }
  e.cpuMillis = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  return e;
}

void BM_TownFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  static Entry entry = EnterTown(app, handler);
  // A few frames so every label is cached and the townspeople are out.
  for (int i = 0; i < 120; ++i) app.RunFrame(handler);
  MeasureFrames(state, app, handler);
  state.counters["entry_frames"] = entry.frames;
  state.counters["entry_cpu_ms"] = entry.cpuMillis;
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond);

void BM_HotelRevealFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  static Entry entry = EnterTown(app, handler);
  CLobby* lobby = dynamic_cast<CLobby*>(g_Proc);
  if (!lobby) {
    state.SkipWithError("no town");
    return;
  }
  if (lobby->Mode() != 105) lobby->EnterMode(105);
  g_Enc->SetValue(&g_Jewel, 1000000);
  // A paid single draw through its row, then frames within the result's appearance.
  lobby->SendMess(0, 362, 2, 0);
  for (int i = 0; i < 5; ++i) app.RunFrame(handler);
  HotelState& hotel = HotelScreenState();
  if (!hotel.resultShown) {
    state.SkipWithError("no summon result");
    return;
  }
  int frame = 0;
  MeasureFrames(state, app, handler, [&] { hotel.reveal.frame = frame++ % kGetChaAppearFrames; });
  state.counters["entry_frames"] = entry.frames;
}
BENCHMARK(BM_HotelRevealFrame)->Unit(benchmark::kMillisecond);

// Every town-office job running, far from its end.
void RunEveryJob() {
  for (int j = 0; j < kTownJobs; ++j) {
    g_InWorkState[j] = kJobWorking;
    g_InWorkTImer[j] = kTownJobLength;
  }
  g_IncomeBuffTimer = kTrainingBonusLength;
}

// One headless frame of the town office with all six jobs counting down.
void BM_TownOfficeFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  static const Entry entry = EnterTown(app, handler);
  state.counters["entry_frames"] = entry.frames;
  CLobby* lobby = dynamic_cast<CLobby*>(g_Proc);
  if (!lobby) {
    state.SkipWithError("no town");
    return;
  }
  if (lobby->Mode() != 0) lobby->LeaveMode();
  lobby->CloseAllOverlays();
  RunEveryJob();
  lobby->OpenOverlay(103);
  for (int i = 0; i < 120; ++i) app.RunFrame(handler);
  MeasureFrames(state, app, handler, [] { RunEveryJob(); });
  lobby->CloseAllOverlays();
}
BENCHMARK(BM_TownOfficeFrame)->Unit(benchmark::kMillisecond);

// The timers' share of a frame (16 ms passed) with every office job running; the jobs are set
// running again each time (a few stores) so that none ever ends.
void BM_TimersEveryJobRunning(benchmark::State& state) {
  for (auto _ : state) {
    RunEveryJob();
    CountDownTimers(16, true);
  }
}
BENCHMARK(BM_TimersEveryJobRunning);
}  // namespace

BENCHMARK_MAIN();
