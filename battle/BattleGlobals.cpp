/*
 * Defines the single battle state object and turns the game type into input style values.
 */
#include "battle/BattleGlobals.h"

BattleState g_Battle;

void ApplyGameTypeAtStart() {
  switch (g_GameType) {
    case 0: g_NoCombo = 1; g_GameUIType = 0; break;
    case 1: g_NoCombo = 0; g_GameUIType = 0; break;
    case 2: g_NoCombo = 0; g_GameUIType = 1; break;
    default: return;
  }
  g_TargetType = g_GameType;
}
