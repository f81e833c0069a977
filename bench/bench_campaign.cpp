// The campaign screens of a returning player: one headless frame of the stage map, of the stage map
// with the battle popup open, and of the formation screen (their time, draw calls and the C++
// allocations of a steady frame, which should be none).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchApp.h"
#include "BenchFrames.h"
#include "app/DesktopHost.h"
#include "core/FrameGlobals.h"
#include "lobby/Lobby.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"

namespace {
// Starts the game, makes the player a returning one and enters the town once.
CLobby* Town(App& app, FrameHandler& handler) {
  static CLobby* lobby = nullptr;
  if (lobby) return lobby;
  static DesktopHost host;
  SetHostBridge(&host);
  FilesSetAssetRoot(STONEHARBORS_BENCH_ASSETS);
  const std::string data = std::filesystem::temp_directory_path() / "stoneharbors-bench-campaign";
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
  for (int i = 0; i < 200 && !dynamic_cast<CLobby*>(g_Proc); ++i) app.RunFrame(handler);
  lobby = dynamic_cast<CLobby*>(g_Proc);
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
