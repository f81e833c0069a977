// The script engine: microseconds of one engine frame while a dialogue is shown beside ten pointer
// hands; and one full headless frame of the real game while the first stage's opening dialogue
// types out (time, draw calls, allocations).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "BenchApp.h"
#include "BenchFrames.h"
#include "BenchBattle.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleScript.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/MainGame.h"
#include "core/FrameGlobals.h"
#include "platform/Log.h"

namespace {
void BM_ScriptFrameDialogueAndTenHands(benchmark::State& state) {
  LogSetLevel(LogLevel::Warn);
  auto units = std::make_unique<CUnitCtrl>();
  g_UnitCtrl = units.get();
  auto script = std::make_unique<_SCRIPTDATA>();
  _SCRIPTENTRY& e = script->entry[script->entryCount++];
  e.condType = 1;
  for (int i = 0; i < kScriptHands; ++i) {
    _SCRIPTCOMMAND& c = script->command[script->commandCount++];
    c.op = 20;  // a hand that stays
    c.arg[0] = static_cast<int16_t>(60 * i + 40);
    c.arg[1] = 200;
    c.arg[2] = 2;
  }
  _SCRIPTCOMMAND& talk = script->command[script->commandCount++];
  talk.op = 2;
  talk.text = 1;
  script->textCount = 1;
  for (int i = 0; i < 66; ++i) std::snprintf(script->text[1] + 3 * i, 4, "가");
  e.end = static_cast<int16_t>(script->commandCount);
  g_Script.LoadData(*script);
  for (int i = 0; i < kScriptHands + 1; ++i) g_Script.Process();
  if (!g_Script.Talking()) state.SkipWithError("the dialogue did not start");
  for (auto _ : state) g_Script.Process();
  state.counters["hands"] = kScriptHands;
  g_Script.Free();
  g_UnitCtrl = nullptr;
}
BENCHMARK(BM_ScriptFrameDialogueAndTenHands)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_FrameWhileADialogueTypes(benchmark::State& state) {
  App& app = BenchApp();
  LogSetLevel(LogLevel::Warn);
  // The first stage by hand: its story opens with the leader's line.
  StartBenchBattle("battledata/world1/easy/1.btl", {{100}, {202}, {204}});
  g_AutoMode = 0;
  g_Skip = 0;
  FrameHandler handler;
  for (int i = 0; i < 400 && !(dynamic_cast<CMainGame*>(g_Proc) && g_Script.Talking()); ++i) app.RunFrame(handler);
  if (!g_Script.Talking()) {
    state.SkipWithError("no dialogue");
    return;
  }
  app.RunFrame(handler);  // the portrait and the text's layout
  MeasureFrames(state, app, handler);
  state.counters["still_typing"] = g_Script.TextShown() < g_Script.TextLength() ? 1 : 0;
}
// The opening line has 30 characters: 20 frames all fall while it types.
BENCHMARK(BM_FrameWhileADialogueTypes)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

BENCHMARK_MAIN();
