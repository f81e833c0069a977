#include "battle/AutoBattle.h"

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleScript.h"
#include "battle/BattleSnapshot.h"

AutoBattleOutcome RunAutoBattle() {
  AutoBattleOutcome out;
  g_AutoMode = 1;
  // Nobody reads the dialogues of a simulated battle: they go by at once.
  const int skip = g_Skip;
  g_Skip = 1;
  CBattleEngine& e = g_BattleEngine;
  if (e.Init()) {
    // Up to the moment the battle is decided as a player sees it: the result panel opening after the
    // victory banner (the engine continues by itself), or the defeat banner. The engine ends a battle
    // without a winner itself, so this loop always stops.
    while (e.exitCode == BEXIT_NONE && e.state != BST_RESULT && e.state != BST_DEFEAT) e.Process();
    if (e.state == BST_RESULT) {
      out.result = 1;
      out.stars = e.result.stars;
    } else if (e.state == BST_DEFEAT) {
      out.result = 2;
    } else if (e.state == BST_VICTORY) {
      out.result = 1;  // kinds whose victory goes straight back to the lobby
    }
    int present = 0;
    for (int s = 0; s < 5; ++s) present += e.InBattle(s) ? 1 : 0;
    out.lost = e.playerStart > present ? e.playerStart - present : 0;
  }
  out.frames = e.frames;
  out.turns = e.turns;
  out.hash = SnapshotBattle().Hash();
  g_Skip = skip;
  return out;
}
