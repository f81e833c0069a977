#pragma once
// The one owner of everything about units (g_UnitCtrl). This part holds the unit information table:
// the catalogue records read from the unit files, followed by the generals the player created.
#include "battle/BattleUnit.h"
#include "data/UnitInfo.h"

class CUnitCtrl {
 public:
  // Clears the tables and reads every unit record of the unit list (g_LoadUnitInfo).
  CUnitCtrl();

  // Clears the first g_LoadUnitCount records, then reads the record file of each listed id into
  // the record of the same index. A missing file leaves its record all zero.
  void LoadUnitInfo();
  // Index (0 .. g_LoadUnitCount - 1) of the first record with this id, or -1.
  int FindUnitInfoSlot(int id) const;
  // The record at a table index, or nullptr when the index is outside the filled table.
  const _UNITINFO* GetUnitInfo(int slot) const;
  _UNITINFO* GetUnitInfo(int slot);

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

  _UNITINFO m_UnitInfo[kUnitInfoMax];
};

extern CUnitCtrl* g_UnitCtrl;
