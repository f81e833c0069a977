#include "battle/AutoBattle.h"

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleSnapshot.h"

AutoBattleOutcome RunAutoBattle() {
  AutoBattleOutcome out;
  g_AutoMode = 1;
  CBattleEngine& e = g_BattleEngine;
  if (e.Init()) {
    // The engine ends a battle without a winner itself, so this loop always stops.
    while (e.exitCode == BEXIT_NONE && e.state != BST_VICTORY && e.state != BST_DEFEAT) e.Process();
    if (e.state == BST_VICTORY) {
      out.result = 1;
      e.Continue();
      out.stars = e.result.stars;
    } else if (e.state == BST_DEFEAT) {
      out.result = 2;
    }
  }
  out.frames = e.frames;
  out.turns = e.turns;
  out.hash = SnapshotBattle().Hash();
  return out;
}
