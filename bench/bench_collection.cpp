// The collection open over the town while its pages turn: one headless frame per page turn (its
// time, draw calls and the C++ allocations of a steady frame, which should be none).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchApp.h"
#include "BenchFrames.h"
#include "app/DesktopHost.h"
#include "core/FrameGlobals.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"

namespace {
constexpr int kCollection = 116;
constexpr int kNextPage = 323;

// Starts the game with a returning player's party and opens the town.
CLobby* EnterTown(App& app, FrameHandler& handler) {
  static DesktopHost host;
  SetHostBridge(&host);
  FilesSetAssetRoot(STONEHARBORS_BENCH_ASSETS);
  const std::string data = std::filesystem::temp_directory_path() / "stoneharbors-bench-collection";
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
  return dynamic_cast<CLobby*>(g_Proc);
}

void BM_CollectionPaging(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  static CLobby* lobby = EnterTown(app, handler);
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
