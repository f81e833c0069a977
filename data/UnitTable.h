#pragma once
// The unit information table: the catalogue records read from the unit files, followed by the
// generals the player created. The unit controller (g_UnitCtrl) is the table's owner; profile code
// that only looks generals up reaches the same table through g_UnitTable.
#include "data/UnitInfo.h"

class CUnitTable {
 public:
  // Clears the table and reads every unit record of the unit list (g_LoadUnitInfo). The newest
  // table becomes g_UnitTable until it is destroyed.
  CUnitTable();
  ~CUnitTable();
  CUnitTable(const CUnitTable&) = delete;
  CUnitTable& operator=(const CUnitTable&) = delete;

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

// The table in use (nullptr before start-up creates the unit controller).
extern CUnitTable* g_UnitTable;
