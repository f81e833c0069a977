/*
 * Returns the rules to their start in one call; the generator is reset before the table is filled,
 * because the table draws from it.
 */
#include "battle/RulesReset.h"

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleScript.h"
#include "core/FrameGlobals.h"
#include "save/FileManager.h"
#include "save/Profile.h"
#include "save/RandTable.h"

void ResetRulesState() {
  ResetFrameGlobals();
  g_Rand48.Reset();
  g_RandTable.Fill(g_Rand48);
  SeedCosmeticRand(0);
  InitProfile();
  ResetSaveState();
  g_Battle.Reset();
  g_BattleEngine.Reset();
  g_Script.SetLobby(false);
  g_Script.Initialize();
  g_Skip = 0;
}
