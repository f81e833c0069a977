// The emperor's dice board: one headless frame while the token walks six squares (its time, its
// draw calls and the C++ allocations of such a frame, which should be none), and the board's rule
// step alone over a whole throw.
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
#include "save/DiceBoardRules.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"

namespace {
// Starts the game with a returning player and opens the board over the town.
CLobby* OpenBoard(App& app, FrameHandler& handler) {
  static DesktopHost host;
  SetHostBridge(&host);
  FilesSetAssetRoot(STONEHARBORS_BENCH_ASSETS);
  const std::string data = std::filesystem::temp_directory_path() / "stoneharbors-bench-dice";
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
  if (lobby) lobby->OpenOverlay(379);
  return lobby;
}

// Keeps the token on a six-square walk from the start that never lands (a landing pays and
// opens a notice, which is not a move's frame).
void KeepWalking() {
  DiceBoardExtra& b = DiceBoard();
  if (g_DiceState == kDiceMoving && b.pathIndex + 1 < b.pathCount) return;
  g_CurBoardPoint = 0;
  g_DiceValue = 6;
  g_DiceState = kDiceMoving;
  BuildDicePath(0, 6, 80.0f, 430.0f);
}

void BM_DiceBoardMoveFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  CLobby* lobby = OpenBoard(app, handler);
  if (!lobby || lobby->TopOverlay() != 379) {
    state.SkipWithError("no dice board");
    return;
  }
  // A few frames so every label is cached.
  for (int i = 0; i < 60; ++i) {
    KeepWalking();
    app.RunFrame(handler);
  }
  MeasureFrames(state, app, handler, KeepWalking);
  state.counters["path_points"] = DiceBoard().pathCount;
}
BENCHMARK(BM_DiceBoardMoveFrame)->Unit(benchmark::kMillisecond);

// The rule step over one throw: press, a short charge, the flight, the roll, the walk, the pause.
void BM_DiceThrowRules(benchmark::State& state) {
  g_Rand48.SetState(0x5EED);
  InitDice();
  for (int s = 1; s < kBoardSquares; ++s) g_BoardList[s] = kSquareGold;
  int frames = 0;
  for (auto _ : state) {
    g_DiceCount = 1;
    StepDiceBoard(1);
    for (int i = 0; i < 10; ++i) StepDiceBoard(1);
    for (int i = 0; i < 1000 && g_DiceState != kDiceIdle; ++i, ++frames) StepDiceBoard(2);
  }
  state.counters["frames_per_throw"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DiceThrowRules);
}  // namespace

BENCHMARK_MAIN();
