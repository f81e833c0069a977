/*
 * Fills a fixed array of unit records from the files of the listed ids and looks them up by id or
 * index. Two global counts steer it, both clamped to the array: one bounds the clearing and the
 * look-ups, the other the file reads. They must be set before a table is constructed, since the
 * constructor loads at once.
 */
#include "data/UnitTable.h"

#include <cstring>

#include "data/UnitList.h"
#include "data/UnitRecordFile.h"

CUnitTable* g_UnitTable = nullptr;

namespace {
int BoundedCount(int n) { return n < 0 ? 0 : (n > kUnitInfoMax ? kUnitInfoMax : n); }
}  // namespace

CUnitTable::CUnitTable() {
  std::memset(m_UnitInfo, 0, sizeof(m_UnitInfo));
  LoadUnitInfo();
  g_UnitTable = this;
}

CUnitTable::~CUnitTable() {
  // An older table destroyed after a newer one was made must leave the newer pointer alone.
  if (g_UnitTable == this) g_UnitTable = nullptr;
}

void CUnitTable::LoadUnitInfo() {
  const int filled = BoundedCount(g_LoadUnitCount);
  std::memset(m_UnitInfo, 0, sizeof(_UNITINFO) * static_cast<size_t>(filled));
  const int listed = BoundedCount(g_OrgLoadUnit);
  for (int i = 0; i < listed; ++i) LoadUnitRecordFile(g_LoadUnitInfo[i], &m_UnitInfo[i]);
}

int CUnitTable::FindUnitInfoSlot(int id) const {
  const int filled = BoundedCount(g_LoadUnitCount);
  for (int i = 0; i < filled; ++i) {
    if (m_UnitInfo[i].id == id) return i;
  }
  return -1;
}

const _UNITINFO* CUnitTable::GetUnitInfo(int slot) const {
  if (slot < 0 || slot >= BoundedCount(g_LoadUnitCount)) return nullptr;
  return &m_UnitInfo[slot];
}

_UNITINFO* CUnitTable::GetUnitInfo(int slot) {
  if (slot < 0 || slot >= BoundedCount(g_LoadUnitCount)) return nullptr;
  return &m_UnitInfo[slot];
}
