/*
 * Turns the battle selected in the globals into a filled board: team, map, script, units, effects
 * and rewards. PrepareBattle has to come first, since it creates and clears the controller that
 * the placing steps fill. Group skills, home positions and skill effects follow the placing
 * because they work on the units standing there. SetUpBattle holds that order, and the results
 * stay in globals such as g_UnitCtrl, g_BattleInfo and the wave tables.
 */
#include "battle/BattlePrepare.h"

#include <cstdio>
#include <cstring>

#include "battle/BattleCtrl.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleRewards.h"
#include "battle/BattleScript.h"
#include "battle/GroupSkills.h"
#include "battle/SkillKinds.h"
#include "battle/UnitCtrl.h"
#include "data/EffectStore.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/RandTags.h"

namespace {
// One shared buffer: each MakeBattleScriptPath call overwrites the text behind pointers handed out
// earlier.
char g_BattleScriptPath[96] = "";

// Stages count from 1 and the table from 0, so stage 10 reads entry 9. A selection outside the
// table gives variant 0 instead of a read past its end.
int ScriptVariant() {
  const int d = g_SelectLevel, page = g_CurPlayPage, stage = g_StageNum;
  if (d < 0 || d > 2 || page < 0 || page > 9 || stage < 1 || stage > 10) {
    LOG_DEBUG("BATTLE", "stage script of difficulty %d page %d stage %d outside the tables, variant 0", d, page,
              stage);
    return 0;
  }
  return g_ScriptIdxSlot[d][page][stage - 1];
}
}  // namespace

// All places start at -1, so a missing inventory gives an empty team and the shorter 1 vs 1
// selection leaves the last two places empty.
void GetBattleTeam(int team[5]) {
  for (int i = 0; i < 5; ++i) team[i] = -1;
  if (!g_Inventory) return;
  if (g_BattleType == BATTLE_SEIZE) {
    for (int i = 0; i < 5; ++i) team[i] = g_Inventory->m_SeizeParty[i];
  } else if (g_BattleType == BATTLE_MTOM) {
    for (int i = 0; i < kSelect3Size; ++i) team[i] = g_Inventory->m_Select3[i];
  } else {
    for (int i = 0; i < 5; ++i) team[i] = g_Inventory->m_Party[i];
  }
}

int ChooseBattleMap() {
  int map = 0;
  if (g_Pvp) {
    map = 1 + g_RandTable.Draw(RAND_BATTLE_MAP) % 3;
  } else {
    map = g_BattleInfo.map;
    // A number outside the range is treated like 0 and leads to a draw. Map 6 is accepted from the
    // definition, though the draw itself only reaches 5.
    if (map < 0 || map > 6) {
      LOG_DEBUG("BATTLE", "map %d outside 0..6, choosing one", map);
      map = 0;
    }
    if (map == 0) map = 1 + g_RandTable.Draw(RAND_BATTLE_MAP) % 5;
  }
  // Outside a real-time match the stored number is now 1..6, so a second call returns the same map
  // without drawing again.
  g_BattleInfo.map = static_cast<int16_t>(map);
  return map;
}

const char* MakeBattleScriptPath() {
  char* p = g_BattleScriptPath;
  const size_t n = sizeof g_BattleScriptPath;
  static const char* const kStage[3] = {"battledata/world%d/easy/%d_%d.sct", "battledata/world%d/normal/%d_%d.sct",
                                        "battledata/world%d/hard/%d_%d.sct"};
  int kind = g_BattleType;
  // A wanted battle in state 7 takes the thief's script.
  if (kind == BATTLE_WANTED && g_WantedState == 7) kind = BATTLE_THIEF;
  // Emptied first, so a kind without a case or a difficulty outside 0..2 returns "" and not the
  // path of the battle before.
  p[0] = 0;
  if (g_Pvp) {
    snprintf(p, n, "battledata/pvp.sct");
    return p;
  }
  switch (kind) {
    case BATTLE_STAGE:
      if (g_SelectLevel >= 0 && g_SelectLevel <= 2) {
        // The page counts from 0 but the folder from 1: difficulty 1, page 0, stage 3, variant 2
        // gives "battledata/world1/normal/3_2.sct".
        snprintf(p, n, kStage[g_SelectLevel], g_CurPlayPage + 1, g_StageNum, ScriptVariant());
      } else {
        LOG_DEBUG("BATTLE", "difficulty %d outside 0..2, no stage script", g_SelectLevel);
      }
      break;
    case BATTLE_SEIZE: snprintf(p, n, "battledata/seize/s%d_%d.sct", g_CurSeizeIdx + 1, 0); break;
    case BATTLE_WANTED: snprintf(p, n, "battledata/wanted/w%d_%d_0.sct", g_WantedTab + 1, g_SelectThief); break;
    case BATTLE_THIEF:
    case BATTLE_QUEST:
    case BATTLE_EMPEROR: snprintf(p, n, "battledata/t%d_%d.sct", 1, 0); break;
    case BATTLE_MTOM: snprintf(p, n, "battledata/mtm/m%d_%d.sct", 1, 0); break;
    case BATTLE_BOSS: snprintf(p, n, "battledata/boss/boss%d_%d.sct", g_CurSeizeIdx + 1, 0); break;
    case BATTLE_TUTORIAL:
      snprintf(p, n, "battledata/tuto0_0.sct");
      g_PassStar = 1;
      g_AutoMode = 0;
      break;
    default: break;
  }
  return p;
}

const char* GetBattleScriptPath() { return g_BattleScriptPath; }

void PrepareBattle(int team[5]) {
  for (auto& block : g_GroupSkill)
    for (auto& entry : block)
      for (int32_t& v : entry) v = -1;
  g_RoundCount = 0;
  // Must be cleared before MakeBattleScriptPath, which sets it to 1 for the tutorial.
  g_PassStar = 0;
  GetBattleTeam(team);
  if (!g_UnitCtrl) g_UnitCtrl = new CUnitCtrl();
  g_UnitCtrl->Init();
  ChooseBattleMap();
  MakeBattleScriptPath();
  g_Script.SetLobby(false);
  g_Script.Load(g_BattleScriptPath);
}

void PlacePlayerTeam(const int team[5]) {
  if (!g_UnitCtrl) return;
  for (int i = 0; i < kPlayerSlots; ++i) {
    if (team[i] < 0) continue;
    // A general that fails to load leaves its slot without a voice slot, and the others keep their
    // own slots.
    if (!g_UnitCtrl->LoadPlayerUnit(i, team[i])) continue;
    g_UnitCtrl->m_Unit[i].voiceSlot = static_cast<int16_t>(kVoiceSlotFirst + i);
  }
}

void PlaceEnemyWaves() {
  std::memset(g_TurnEnemyUnitSlot, 0, sizeof(g_TurnEnemyUnitSlot));
  std::memset(g_TurnEnemyUnitSlotCnt, 0, sizeof(g_TurnEnemyUnitSlotCnt));
  if (!g_UnitCtrl) return;
  // One slot counter runs through all waves, so units of later waves follow directly after the
  // earlier ones until kBattleSlots is reached.
  int slot = kEnemySlotFirst;
  for (int w = 0; w < kWaveCount; ++w) {
    for (int p = 0; p < kWaveSize && slot < kBattleSlots; ++p) {
      const int id = g_BattleInfo.unitId[w][p];
      if (id == 0) continue;
      // Places are filled from 0 without gaps, so a unit's place is its index in the wave's list.
      if (!g_UnitCtrl->LoadEnemyUnit(slot, id, g_BattleInfo.unitLv[w][p], g_BattleInfo.grade[w],
                                     g_BattleInfo.passive[w], g_BattleInfo.formation[w], g_TurnEnemyUnitSlotCnt[w]))
        continue;
      // Slot and count advance only after a successful load. If wave 0 lists units in places 0 and
      // 2 with 0 between them, they take slots 5 and 6 and places 0 and 1.
      g_TurnEnemyUnitSlot[w][g_TurnEnemyUnitSlotCnt[w]++] = slot;
      g_UnitCtrl->m_Unit[slot].voiceSlot = static_cast<int16_t>(kVoiceSlotFirst + slot);
      ++slot;
    }
  }
}

void ApplySeizeLives(const int team[5]) {
  if (g_BattleType != BATTLE_SEIZE || !g_UnitCtrl) return;
  auto apply = [](_BATTLEUNIT* b, int life) {
    // The test for -1 has to precede the one for 0 or less, or a unit with no carried life would
    // be removed instead of starting at full life.
    if (b->id == -1 || life == -1) return;
    if (life <= 0) {
      b->id = -1;
      return;
    }
    // hp is a 16-bit field, so a larger life is cut to 32767 rather than wrapping to a negative
    // value.
    b->hp = static_cast<int16_t>(life > 32767 ? 32767 : life);
  };
  if (g_CurSeizeIdx >= 0 && g_CurSeizeIdx < 10) {
    for (int i = 0; i < 5; ++i) apply(&g_UnitCtrl->m_Unit[kEnemySlotFirst + i], g_enemyLife[g_CurSeizeIdx][i]);
  } else {
    LOG_DEBUG("BATTLE", "seize region %d outside 0..9, enemies at full life", g_CurSeizeIdx);
  }
  if (!g_Inventory) return;
  for (int i = 0; i < kPlayerSlots; ++i) {
    // An empty place or a general outside the table has no entry in m_SeizeLife to read.
    if (team[i] < 0 || team[i] >= kGetUnitMax) continue;
    apply(&g_UnitCtrl->m_Unit[i], g_Inventory->m_SeizeLife[team[i]]);
  }
}

void SetHomePositions() {
  if (!g_UnitCtrl) return;
  // The player's places and the first wave's five: where each unit returns after a strike.
  for (int i = 0; i < 10; ++i) {
    _BATTLEUNIT& b = g_UnitCtrl->m_Unit[i];
    b.homeX = b.x;
    b.homeY = b.y;
  }
}

void LoadBattleSkillEffects() {
  static const int kEveryBattle[] = {50, 51, kPicBuff, kPicDebuff, kPicInstantDeath, kPicRegenerate,
                                     kPicRevive, kPicGuardHit, kPicShieldHit, kPicTaunt};
  for (int id : kEveryBattle) g_SkillEffects.Load(id, true);
  if (!g_UnitCtrl) return;
  for (const _BATTLEUNIT& b : g_UnitCtrl->m_Unit) {
    if (b.id == -1) continue;
    if (b.activeEffect > 0) g_SkillEffects.Load(b.activeEffect, true);
    // Only kinds above SK_NONE and up to SK_MARKER have a picture here, numbered kPicKindBase plus
    // the kind.
    for (int k = 0; k < kUnitSkillSlots; ++k)
      if (b.skillKind[k] > SK_NONE && b.skillKind[k] <= SK_MARKER) g_SkillEffects.Load(b.skillKind[k] + kPicKindBase, true);
  }
}

void SetUpBattle(int team[5]) {
  PrepareBattle(team);
  PlacePlayerTeam(team);
  ApplySeizeLives(team);
  // In a real-time match the match client places the opponent's five generals in slots 5..9.
  if (!g_Pvp) PlaceEnemyWaves();
  RegisterGroupSkills();
  SetHomePositions();
  LoadBattleSkillEffects();
  // The first pass ran before the enemies were placed, so their carried lives take hold here. For
  // the player's team it sets hp again after the group skills were registered.
  ApplySeizeLives(team);
  ChooseBattleRewards();
}

bool StageOfPath(const char* path, int* difficulty, int* page, int* stage) {
  int w = 0, st = 0;
  // Holds the 15 letters the scan may read plus the closing zero.
  char diff[16] = {};
  if (!path || std::sscanf(path, "battledata/world%d/%15[a-z]/%d.btl", &w, diff, &st) != 3) return false;
  static const char* const kNames[3] = {"easy", "normal", "hard"};
  // "battledata/world3/hard/7.btl" fills difficulty 2, page 2 and stage 7. Values the caller
  // already set stay, and an unknown name leaves the difficulty negative.
  for (int d = 0; d < 3; ++d)
    if (std::strcmp(diff, kNames[d]) == 0 && *difficulty < 0) *difficulty = d;
  if (*page < 0) *page = w - 1;
  if (*stage < 0) *stage = st;
  return true;
}

void SelectStage(int difficulty, int page, int stage) {
  auto clamp = [](const char* what, int v, int lo, int hi, int fallback) {
    if (v >= lo && v <= hi) return v;
    LOG_WARN("BATTLE", "%s %d outside %d..%d, using %d", what, v, lo, hi, fallback);
    return fallback;
  };
  // A negative value means "not given" and takes the default without a warning; only a value that
  // is too high is logged. Stage 12, for example, becomes 1, not 10.
  g_SelectLevel = clamp("difficulty", difficulty < 0 ? 0 : difficulty, 0, 2, 0);
  g_CurPlayPage = clamp("page", page < 0 ? 0 : page, 0, 5, 0);
  g_StageNum = clamp("stage", stage < 0 ? 1 : stage, 1, 10, 1);
  g_CurPlayIdx = g_StageNum - 1;
  // Relies on the three clamps above to stay inside the table.
  g_ClearInfo[g_SelectLevel][g_CurPlayPage][g_StageNum - 1] = 1;
}
