#pragma once
// The one owner of everything about units (g_UnitCtrl). This part holds the unit information table:
// the catalogue records read from the unit files, followed by the generals the player created.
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

  _UNITINFO m_UnitInfo[kUnitInfoMax];
};

extern CUnitCtrl* g_UnitCtrl;
