// The town of a returning player: one headless frame with the townspeople walking (its time, its
// draw calls and the C++ allocations of a steady frame, which should be none), and the lobby's
// entry from the start of its loading to the first town frame (frames and CPU time). And one hotel
// frame while a summon's result appears (its effect, the turning light, the general growing in). The
// town office's frame with every job running, and the timers' cost in such a frame. The town
// with a citizen's request on its bar.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "BenchTown.h"
#include "gfx/UICtrl.h"
#include "BenchFrames.h"
#include "lobby/Lobby.h"
#include "lobby/hotel/Hotel.h"
#include "platform/RendererAccess.h"
#include "save/CitizenRequestRules.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/TownOfficeRules.h"
#include "shell/GameTimers.h"

namespace {
// The writable folder of this program; each benchmark starts the game and enters the town once.
constexpr const char* kFolder = "stoneharbors-bench-lobby";

// The town of `entry` with no screen or window open over it; null, with the benchmark skipped, when
// the town did not open.
CLobby* TownAtRest(benchmark::State& state, const BenchTown& entry) {
  state.counters["entry_frames"] = entry.frames;
  CLobby* lobby = dynamic_cast<CLobby*>(g_Proc);
  if (!lobby) {
    state.SkipWithError("no town");
    return nullptr;
  }
  if (lobby->Mode() != 0) lobby->LeaveMode();
  lobby->CloseAllOverlays();
  return lobby;
}

void BM_TownFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  static const BenchTown entry = EnterBenchTown(app, handler, kFolder);
  // A few frames so every label is cached and the townspeople are out.
  for (int i = 0; i < 120; ++i) app.RunFrame(handler);
  MeasureFrames(state, app, handler);
  state.counters["entry_frames"] = entry.frames;
  state.counters["entry_cpu_ms"] = entry.cpuMillis;
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond);

// The town with a citizen's request on its bar: the label, the cost and the time left, which
// changes every second; the time is set back before each frame so that it never runs out.
void BM_RequestBarFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  static const BenchTown entry = EnterBenchTown(app, handler, kFolder);
  CLobby* lobby = TownAtRest(state, entry);
  if (!lobby) return;
  g_PeopleAgree = kAgreeShown;
  g_QuestIndex = 0;
  g_PeopleBarState = 1;
  g_PeopleQuestTime = kRequestTimeLimit;
  int64_t left = kRequestTimeLimit;
  for (int i = 0; i < 120; ++i) app.RunFrame(handler);
  MeasureFrames(state, app, handler, [&] {
    left = left > 1000 ? left - 17 : kRequestTimeLimit;
    g_PeopleQuestTime = left;
  });
  g_PeopleAgree = kAgreeIdle;
  g_QuestIndex = -1;
}
BENCHMARK(BM_RequestBarFrame)->Unit(benchmark::kMillisecond);

void BM_HotelRevealFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  static const BenchTown entry = EnterBenchTown(app, handler, kFolder);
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
  static const BenchTown entry = EnterBenchTown(app, handler, kFolder);
  CLobby* lobby = TownAtRest(state, entry);
  if (!lobby) return;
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
