// The wanted hunt over the town: one headless frame of the region window (tabs, targets, faces,
// the chosen tab's glow) and one of the region map while a city is being searched (the map, the
// cities, the searching mark), each with its draw calls and the C++ allocations of a steady frame,
// which should be none.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchApp.h"
#include "BenchFrames.h"
#include "app/DesktopHost.h"
#include "core/FrameGlobals.h"
#include "lobby/Lobby.h"
#include "lobby/wanted/WantedHunt.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"

namespace {
// Starts the game with a returning player's party and opens the town.
CLobby* EnterTown(App& app, FrameHandler& handler) {
  static DesktopHost host;
  SetHostBridge(&host);
  FilesSetAssetRoot(STONEHARBORS_BENCH_ASSETS);
  const std::string data = std::filesystem::temp_directory_path() / "stoneharbors-bench-wanted";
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
  CLobby* lobby = dynamic_cast<CLobby*>(g_Proc);
  for (int i = 0; i < 120 && lobby; ++i) app.RunFrame(handler);  // past the entry's full-screen notice
  return lobby;
}

CLobby* Town(App& app, FrameHandler& handler) {
  static CLobby* lobby = EnterTown(app, handler);
  return lobby;
}

void BM_WantedWindowFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  CLobby* lobby = Town(app, handler);
  if (!lobby) {
    state.SkipWithError("the town did not open");
    return;
  }
  lobby->OpenOverlay(wanted_ids::kMapWindow);
  lobby->CloseOverlay();  // the map once, then the window alone
  for (int i = 0; i < 60; ++i) app.RunFrame(handler);
  MeasureFrames(state, app, handler);
}
BENCHMARK(BM_WantedWindowFrame)->Unit(benchmark::kMillisecond);

void BM_WantedMapSearchFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  CLobby* lobby = Town(app, handler);
  if (!lobby) {
    state.SkipWithError("the town did not open");
    return;
  }
  lobby->OpenOverlay(wanted_ids::kMapWindow);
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
