// Captured generals (the jail) and the owned formations.
#include <cstring>

#include "data/UnitTable.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

namespace {
constexpr int64_t kJailTimeNormal = 21600000;  // 6 hours
constexpr int64_t kJailTimeLong = 43200000;    // 12 hours

// Grade tables cover grades 0..4; higher grades use the last entry.
int GradeIndex(int grade) { return grade < 0 ? 0 : (grade > 4 ? 4 : grade); }
}  // namespace

int CInventory::InsertJailUnit(int unitNum, int grade) {
  const int result = CaptureUnit(unitNum, grade);
  // Switch 0 steers one capture only, whatever became of it.
  g_GameSwitch[0] = 0;
  return result;
}

int CInventory::CaptureUnit(int unitNum, int grade) {
  // Drawn before any check, so a refused capture or one decided by the switch also uses up a
  // random number.
  const int32_t r = Lrand48();
  const int info = g_UnitTable != nullptr ? g_UnitTable->FindUnitInfoSlot(unitNum) : -1;
  if (info < 0) {
    LOG_DEBUG("INVEN", "captured general %d refused: not in the unit table", unitNum);
    return -1;
  }
  const _UNITINFO& u = g_UnitTable->m_UnitInfo[info];
  // A negative grade asks for the unit's base grade. Grade 5 uses table entry 4 through gi but is
  // stored as 5.
  if (grade < 0) grade = u.baseGrade;
  const int gi = GradeIndex(grade);
  const int mode = g_GameSwitch[0];
  // Mode 1 forces joining and mode 2 forces jail; otherwise chance decides. At grade 0 remainders
  // 0 to 20 join and 21 to 99 go to jail, while grade 4, with 100, joins every time.
  if (mode == 1 || (mode != 2 && g_JailRate[gi] >= static_cast<int>(r % 100))) {
    // The count tells whether InsertGetUnit took the general; unchanged means refusal, and the
    // general is not jailed instead.
    const int before = m_GetUnitCnt;
    InsertGetUnit(unitNum, grade);
    return m_GetUnitCnt == before ? -1 : 0;
  }
  if (m_JailCnt < 0 || m_JailCnt >= kJailMax) {
    LOG_DEBUG("INVEN", "captured general %d refused: jail holds %d", unitNum, m_JailCnt);
    return -1;
  }
  _JAILUNIT& j = m_JailUnit[m_JailCnt];
  std::memset(&j, 0, sizeof(j));
  j.unitNum = static_cast<int16_t>(unitNum);
  j.appointRate = static_cast<int16_t>(g_AppointRate[gi]);
  j.grade = static_cast<int16_t>(grade);
  j.cls = u.cls;
  j.mood = static_cast<int16_t>(1 + Lrand48() % 4);
  j.reserved = 0;
  j.timeLeft = mode == 2 ? kJailTimeLong : kJailTimeNormal;
  ++m_JailCnt;
  g_SaveCalls->SaveJailInfo();
  return 1;
}

// Returns the number still held, whether or not a record was removed, so a refusal shows only as
// an unchanged count.
int CInventory::DeleteJail(int idx) {
  if (idx < 0 || idx >= m_JailCnt || idx >= kJailMax) {
    LOG_DEBUG("INVEN", "jail record %d outside the %d held", idx, m_JailCnt);
    return m_JailCnt;
  }
  for (int i = idx; i + 1 < kJailMax; ++i) m_JailUnit[i] = m_JailUnit[i + 1];
  std::memset(&m_JailUnit[kJailMax - 1], 0, sizeof(_JAILUNIT));
  --m_JailCnt;
  g_SaveCalls->SaveJailInfo();
  return m_JailCnt;
}

int CInventory::InsertArrange(int formationNum) {
  if (formationNum < 1 || formationNum > kArrangeMax) {
    LOG_DEBUG("INVEN", "formation %d refused: no such formation", formationNum);
    return 0;
  }
  if (m_ArrangeCnt < 0 || m_ArrangeCnt >= kArrangeMax) {
    LOG_DEBUG("INVEN", "formation %d refused: %d owned", formationNum, m_ArrangeCnt);
    return 0;
  }
  const int idx = m_ArrangeCnt;
  m_Arrange[idx] = formationNum;
  ++m_ArrangeCnt;
  int place = 0;
  // The first three formations also fill the chosen places: the third has idx 2, is set in place 2
  // and returns 2. Later ones, like refusals, return 0 and leave the choices alone.
  if (idx < kArrangeChosen) {
    m_ArrangeChoice[idx] = idx;
    place = idx;
  }
  g_SaveCalls->SaveArrange();
  return place;
}

int CInventory::SetArrangeChoice(int place, int ownedIdx) {
  if (place < 0 || place >= kArrangeChosen) return 0;
  if (ownedIdx != -1 && (ownedIdx < 0 || ownedIdx >= m_ArrangeCnt)) return 0;
  m_ArrangeChoice[place] = ownedIdx;
  g_SaveCalls->SaveArrange();
  return 1;
}
