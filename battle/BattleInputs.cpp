/*
 * Reports player inputs to a sink. A BattleInputScope at the top of an engine call notes frame,
 * turns, state and script position before the call acts; its destructor adds the hash of the
 * battle afterwards and passes the record on. Calls nested in another, or made while a
 * BattleFrameScope is open, are not reported.
 */
#include "battle/BattleInputs.h"

#include <cstring>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleScript.h"
#include "battle/BattleSnapshot.h"

namespace {
IBattleInputSink* g_sink = nullptr;
int g_depth = 0;     // nested calls: only the outermost is an input
int g_inFrame = 0;   // a rules frame runs: calls are the engine's own

const char* const kNames[BIN_CODE_COUNT] = {"?",        "pick",   "speed",     "auto", "pause", "formation",
                                            "continue", "result", "skipresult", "quit", "combo",
                                            "skill",    "unit",   "scripttouch", "scriptcontrol", "scriptskip"};
}  // namespace

const char* BattleInputName(int code) { return code > 0 && code < BIN_CODE_COUNT ? kNames[code] : "?"; }

int BattleInputCodeOf(const char* name) {
  for (int c = 1; c < BIN_CODE_COUNT; ++c)
    if (std::strcmp(kNames[c], name) == 0) return c;
  return -1;
}

void SetBattleInputSink(IBattleInputSink* sink) { g_sink = sink; }
IBattleInputSink* BattleInputSink() { return g_sink; }

BattleInputScope::BattleInputScope(int code, int arg) {
  if (!g_sink || g_inFrame) return;
  counted_ = true;
  // The depth rises for nested calls too, so each counted scope has to lower it again.
  if (g_depth++ > 0) return;
  active_ = true;
  const CBattleEngine& e = g_BattleEngine;
  input_.frame = e.frames;
  input_.turns = e.turns;
  input_.state = e.state;
  input_.attackTime = g_AttackTime;
  input_.script = g_Script.Position();
  input_.code = code;
  input_.arg = arg;
}

BattleInputScope::~BattleInputScope() {
  // Tests counted_ and not g_sink, so the depth stays balanced even if the sink changes during the
  // call.
  if (counted_) --g_depth;
  if (!active_ || !g_sink) return;
  input_.hash = SnapshotBattle().Hash();
  g_sink->Input(input_);
}

BattleFrameScope::BattleFrameScope(int frame) {
  if (g_sink && !g_inFrame) g_sink->FrameStarts(frame);
  ++g_inFrame;
}

BattleFrameScope::~BattleFrameScope() { --g_inFrame; }
