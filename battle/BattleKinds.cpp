/*
 * Applies the steps that depend on the battle kind when a player unit falls and when a seize
 * battle is won. Both functions read the battle from shared globals and use the team only to turn
 * a slot into a general's index. In a seize battle PlayerUnitFell writes each loss to the
 * inventory at once, and StoreSeizeVictory later writes every valid general's final life and asks
 * for the save.
 */
#include "battle/BattleKinds.h"

#include <algorithm>

#include "battle/BattleGlobals.h"
#include "battle/BattleUnit.h"
#include "battle/Formation.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

namespace {
constexpr int kWalkAction = 6;
constexpr int kWalkSpeed = 5;
constexpr int kSeizeCities = 10;
constexpr int kSeizeOpen = 1, kSeizeWon = 2;

// Guards the city index before it reaches g_enemyLife and g_SeizeInfo.
bool CityValid(int city) {
  if (city >= 0 && city < kSeizeCities) return true;
  LOG_WARN("BATTLE", "seize city %d outside 0..9: nothing carried", city);
  return false;
}

bool GeneralValid(int general) { return general >= 0 && general < kGetUnitMax; }
}  // namespace

int DuelPlaceX() { return static_cast<int>(g_Position[0][2][0]); }

bool PlayerUnitFell(int slot, const int team[5]) {
  if (!g_UnitCtrl || slot < 0 || slot >= kPlayerSlots) return false;
  if (g_BattleType == BATTLE_SEIZE) {
    const int general = team[slot];
    if (!g_Inventory || !GeneralValid(general)) return false;
    g_Inventory->SetSeizeFlag(general, 1);
    g_Inventory->SetSeizeLife(general, 0);
    // Every place is checked, so the general goes even if it is listed twice. The caller's team
    // array keeps it, and StoreSeizeVictory can still find it.
    for (int p = 0; p < kPartySize; ++p)
      if (g_Inventory->m_SeizeParty[p] == general) g_Inventory->SetSeizeParty(p, -1);
    LOG_DEBUG("BATTLE", "seize: general %d fell and leaves the seize party", general);
    return false;
  }
  if (g_BattleType != BATTLE_MTOM) return false;
  CUnitCtrl& u = *g_UnitCtrl;
  // Marked before the slot check, so the last of the three generals counts as eliminated although
  // nobody follows it.
  u.m_Unit[slot].eliminated = 1;
  if (slot > 1) return false;
  const int next = slot + 1;
  _BATTLEUNIT& walker = u.m_Unit[next];
  if (walker.id == -1 || walker.eliminated) return false;
  const int x = DuelPlaceX();
  // The home moves along with the walk, because a unit returns to homeX after a strike; homeY
  // stays.
  walker.homeX = static_cast<int16_t>(x);
  // The walk scales with the battle speed: at g_SpeedMode 2 it is 5 * 2 = 10.
  u.StartUnitMove(next, x, walker.homeY, static_cast<float>(kWalkSpeed * g_SpeedMode), kWalkAction);
  ++g_MState;
  LOG_DEBUG("BATTLE", "1 vs 1: slot %d eliminated, slot %d walks up (round %d)", slot, next, g_CurTurn + g_MState + 1);
  return true;
}

void StoreSeizeVictory(const int team[5]) {
  const int city = g_CurSeizeIdx;
  if (!CityValid(city)) return;
  if (g_UnitCtrl) {
    const CUnitCtrl& u = *g_UnitCtrl;
    if (g_Inventory) {
      for (int s = 0; s < kPlayerSlots; ++s) {
        if (!GeneralValid(team[s])) continue;
        const _BATTLEUNIT& b = u.m_Unit[s];
        // An empty slot and a negative hp both store 0, which ApplySeizeLives later takes as
        // "remove this unit".
        g_Inventory->SetSeizeLife(team[s], b.id == -1 ? 0 : std::max(0, static_cast<int>(b.hp)));
      }
    }
    for (int i = 0; i < 5; ++i) {
      const _BATTLEUNIT& b = u.m_Unit[kEnemySlotFirst + i];
      g_enemyLife[city][i] = b.id == -1 ? 0 : std::max(0, static_cast<int>(b.hp));
    }
  }
  // Only an open city changes; a city in another state keeps it.
  if (g_SeizeInfo[0][city] == kSeizeOpen) g_SeizeInfo[0][city] = kSeizeWon;
  if (g_SaveCalls) {
    g_SaveCalls->SaveSeizeInfo();
    g_SaveCalls->SaveSeizeOpen();
  }
  LOG_DEBUG("BATTLE", "seize: city %d won, lives carried", city + 1);
}
