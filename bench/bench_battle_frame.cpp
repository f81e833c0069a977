// One full frame of the real game in a five-against-five battle wave, drawn headless: frame time
// through the offscreen GL path, and the C++ allocations of a steady battle frame (it should make
// none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchApp.h"
#include "BenchFrames.h"
#include "BenchBattle.h"
#include "app/BattleFlags.h"
#include "app/DesktopHost.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battlescreen/MainGame.h"
#include "core/FrameGlobals.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "save/RandTable.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"

namespace {

void BM_BattleFrameFiveAgainstFive(benchmark::State& state) {
  App& app = BenchApp();
  LogSetLevel(LogLevel::Warn);
  // Five generals against the first wave of world 3 normal stage 10 (five enemies), automatic.
  StartBenchBattle("battledata/world3/normal/10.btl",
                   {{100, 5, 40, 0}, {202, 5, 40, 0}, {204, 5, 40, 0}, {101, 5, 40, 0}, {102, 5, 40, 0}});
  FrameHandler handler;
  // A first run of the whole battle makes every picture and label, and lets the GL driver compile
  // every drawing state it needs (its compiler allocates through this process's operator new).
  for (int i = 0; i < 6000 && !(dynamic_cast<CMainGame*>(g_Proc) && g_BattleEngine.state == BST_RESULT); ++i)
    app.RunFrame(handler);
  // The same battle again, measured in its first wave after the round banner.
  g_RandTable.SetCursor(0);
  SetProcess(PROC_GAME);
  app.RunFrame(handler);
  for (int i = 0; i < 200 && !dynamic_cast<CMainGame*>(g_Proc); ++i) app.RunFrame(handler);
  for (int i = 0; i < 150; ++i) app.RunFrame(handler);
  if (!dynamic_cast<CMainGame*>(g_Proc) || g_CurTurn != 0 || g_TurnEnemyUnitSlotCnt[0] != 5) {
    state.SkipWithError("not in a five-against-five wave");
    return;
  }
  MeasureFrames(state, app, handler);
  state.counters["still_wave_1"] = g_CurTurn == 0 && g_BattleEngine.state != BST_RESULT ? 1 : 0;
}
BENCHMARK(BM_BattleFrameFiveAgainstFive)->Unit(benchmark::kMillisecond)->Iterations(500);
}  // namespace


BENCHMARK_MAIN();
