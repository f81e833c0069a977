#include "battle/UnitCtrl.h"

#include <cstring>

#include "data/UnitList.h"
#include "data/UnitRecordFile.h"

CUnitCtrl* g_UnitCtrl = nullptr;

namespace {
int BoundedCount(int n) { return n < 0 ? 0 : (n > kUnitInfoMax ? kUnitInfoMax : n); }
}  // namespace

CUnitCtrl::CUnitCtrl() {
  std::memset(m_UnitInfo, 0, sizeof(m_UnitInfo));
  LoadUnitInfo();
  Init();  // every battle slot starts empty (id -1)
}

void CUnitCtrl::LoadUnitInfo() {
  const int filled = BoundedCount(g_LoadUnitCount);
  std::memset(m_UnitInfo, 0, sizeof(_UNITINFO) * static_cast<size_t>(filled));
  const int listed = BoundedCount(g_OrgLoadUnit);
  for (int i = 0; i < listed; ++i) LoadUnitRecordFile(g_LoadUnitInfo[i], &m_UnitInfo[i]);
}

int CUnitCtrl::FindUnitInfoSlot(int id) const {
  const int filled = BoundedCount(g_LoadUnitCount);
  for (int i = 0; i < filled; ++i) {
    if (m_UnitInfo[i].id == id) return i;
  }
  return -1;
}

const _UNITINFO* CUnitCtrl::GetUnitInfo(int slot) const {
  if (slot < 0 || slot >= BoundedCount(g_LoadUnitCount)) return nullptr;
  return &m_UnitInfo[slot];
}

_UNITINFO* CUnitCtrl::GetUnitInfo(int slot) {
  if (slot < 0 || slot >= BoundedCount(g_LoadUnitCount)) return nullptr;
  return &m_UnitInfo[slot];
}
