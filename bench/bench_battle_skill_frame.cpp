// One full headless frame of the real game while an active skill plays its effect at five targets
// (황개's fire on a wave of five), and the C++ allocations of such a frame (it should make none).
// The skill's effect frames are played in a loop so every measured frame is one of them.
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
#include "battle/UnitCtrl.h"
#include "battlescreen/MainGame.h"
#include "core/FrameGlobals.h"
#include "data/EffectStore.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "shell/Bridge.h"

namespace {
constexpr int kUser = 0;  // 황개's place

bool InBattle() { return dynamic_cast<CMainGame*>(g_Proc) != nullptr; }
bool PlayingAtFive() {
  return InBattle() && g_SkillState == 3 && g_BattleEngine.skillUser == kUser && g_UnitCtrl &&
         g_UnitCtrl->m_Unit[kUser].targetCnt == 5;
}

// Keeps the skill in its effect step: after the last frame it starts again from the first.
void LoopEffect() {
  CBattleEngine& e = g_BattleEngine;
  const int shown = g_SkillEffects.FrameCount(e.skillEffect);
  if (e.skillFrame >= shown - 1 && e.skillTick >= g_SkillEffects.FrameTicks(e.skillEffect, e.skillFrame) - 2) {
    e.skillFrame = 0;
    e.skillTick = 0;
  }
}

void BM_BattleFrameSkillAtFiveTargets(benchmark::State& state) {
  App& app = BenchApp();
  LogSetLevel(std::getenv("BENCH_DEBUG") ? LogLevel::Debug : LogLevel::Warn);
  // Weak companions, so the wave is still whole when the fire comes.
  StartBenchBattle("battledata/world3/normal/10.btl",
                   {{112, 5, 40, 0}, {202, 0, 1, 0}, {204, 0, 1, 0}, {101, 0, 1, 0}, {102, 0, 1, 0}});
  FrameHandler handler;
  for (int i = 0; i < 400 && !InBattle(); ++i) app.RunFrame(handler);
  if (!InBattle() || g_TurnEnemyUnitSlotCnt[0] != 5) {
    state.SkipWithError("not in a five-against-five wave");
    return;
  }
  // 황개 (the fastest of the party) takes the first turn, with his fire ready from the start.
  _BATTLEUNIT& user = g_UnitCtrl->m_Unit[kUser];
  user.skillCoolCnt[0] = user.skillCoolTime[0];
  user.skillReady[0] = 1;
  for (int i = 0; i < 3000 && !PlayingAtFive(); ++i) app.RunFrame(handler);
  if (!PlayingAtFive()) {
    state.SkipWithError("the fire never reached five targets");
    return;
  }
  // Warm-up: a few rounds of the effect let the GL driver make every drawing state it needs.
  for (int i = 0; i < 300; ++i) {
    LoopEffect();
    app.RunFrame(handler);
  }
  MeasureFrames(state, app, handler, LoopEffect);
  state.counters["still_at_five"] = PlayingAtFive() ? 1 : 0;
}
BENCHMARK(BM_BattleFrameSkillAtFiveTargets)->Unit(benchmark::kMillisecond)->Iterations(500);
}  // namespace

BENCHMARK_MAIN();
