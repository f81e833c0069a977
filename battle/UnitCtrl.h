#pragma once
// The one owner of everything about units (g_UnitCtrl): the unit information table (data/UnitTable.h)
// and the thirty battle slots.
#include "battle/BattleUnit.h"
#include "data/UnitTable.h"

class CUnitCtrl : public CUnitTable {
 public:
  // Reads the unit information table and empties the battle slots.
  CUnitCtrl();

  // --- battle side (UnitBattle.cpp, UnitAbility.cpp, UnitExp.cpp) ---
  // Empties the thirty battle slots, forgets and unloads every picture set, clears the guard list.
  void Init();
  // Puts unit `id` (unknown ids: unit 100) into a battle slot. 1 when a new picture set was loaded.
  int Load(int slot, int id);
  // Unloads the unit pictures (sprites 88..180).
  void Free();
  // The battle slot, or nullptr outside 0..29.
  _BATTLEUNIT* GetBattleUnit(int slot);
  // A player's owned general into slot 0..4 with its battle abilities. 1 placed; 0 left empty.
  int LoadPlayerUnit(int slot, int general);
  // An enemy from a wave into slot 5..29 with its grade, level and allowed passives. 1 placed.
  int LoadEnemyUnit(int slot, int id, int level, int grade, int passives, int formation, int place);
  // Ability totals of an owned general for the hero screens. 1 filled; 0 (all zero) for a bad general.
  int GetTotalAbility(int general, _UNITABILITY* out);
  // Experience curves of generals and of the player.
  static int GetLevelExp(int level);
  static int GetNextExp(int level);
  static int CheckLevelUp(int level, int exp);
  static int GetUserLevelExp(int level);
  static int GetUserNextExp(int level);
  static int CheckUserLevelUp(int level, int exp);

  _BATTLEUNIT m_Unit[kBattleSlots] = {};
  UnitPicSets m_PicSets;
  int m_Guard[kBattleSlots] = {};
  int m_GuardCnt = 0;
};

extern CUnitCtrl* g_UnitCtrl;
