// Owned generals, the capacity purchase, the parties and the per-general seize state.
#include <cstring>

#include "data/UnitTable.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/InventoryNotice.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

const char* const kTextUnitFull = "죄송합니다. 더이상 캐릭터를 보유하실수 없습니다!";

// Appends at the end of the roster, so the new slot equals the old count: with 4 owned, the
// general gets slot 4 and the count becomes 5. The bound is the fixed kGetUnitHardLimit, not the
// purchased m_GetUnitMax.
int CInventory::InsertGetUnit(int unitNum, int grade) {
  if (m_GetUnitCnt >= kGetUnitHardLimit) {
    LOG_DEBUG("INVEN", "general %d refused: %d generals owned", unitNum, m_GetUnitCnt);
    InventoryShowNotice(kTextUnitFull);
    return 0;
  }
  const int info = g_UnitTable != nullptr ? g_UnitTable->FindUnitInfoSlot(unitNum) : -1;
  if (info < 0) {
    LOG_DEBUG("INVEN", "general %d refused: not in the unit table", unitNum);
    return 0;
  }
  const _UNITINFO& u = g_UnitTable->m_UnitInfo[info];
  const int slot = m_GetUnitCnt;
  ClearUnitRecord(slot);
  _GETUNIT& g = m_GetUnit[slot];
  g.unitNum = static_cast<int16_t>(unitNum);
  // A negative grade asks for the unit table's base grade; TryRecruit and SetNewGeneral pass -1
  // for this.
  g.grade = static_cast<int16_t>(grade < 0 ? u.baseGrade : grade);
  g.level = 1;
  g.exp = 0;
  g.enhance = 0;
  g.cls = u.cls;
  g.reserved = 0;
  g.maxLevel = 30;
  // Adding the slot separates generals appended within the same millisecond: at time 1000, slots 3
  // and 4 get 1003 and 1004.
  g.serial = GetClock().WallMillis() + slot;
  ++m_GetUnitCnt;
  g_SaveCalls->SaveParty();
  return slot;
}

void CInventory::DeleteGetUnit(int slot) {
  if (slot < 0 || slot >= m_GetUnitCnt) {
    LOG_DEBUG("INVEN", "general slot %d outside the %d owned", slot, m_GetUnitCnt);
    return;
  }
  // Party places keep naming the same generals; a place naming the removed one becomes empty.
  auto fix = [slot](int& entry) {
    // Removing slot 3 turns places 1, 3, 5 into 1, -1, 4. An empty place (-1) is below every slot
    // and stays as it is.
    if (entry == slot) {
      entry = -1;
    } else if (entry > slot) {
      --entry;
    }
  };
  for (int& p : m_Party) fix(p);
  for (int& p : m_SeizeParty) fix(p);
  for (int& p : m_Select3) fix(p);
  // The items the general wears go with it.
  for (int place = 0; place < kGetUnitEquips; ++place) {
    // The place is read afresh on each pass because DeleteItemSlot changes it, and guard ends the
    // loop if it never empties. This must run before the records shift, while m_GetUnit[slot] is
    // still the removed general and m_ItemEquip still uses the old numbers.
    int guard = 0;
    while (m_GetUnit[slot].equip[place] >= 0 && m_GetUnit[slot].equip[place] < kItemSlotMax && guard++ < kItemSlotMax) {
      DeleteItemSlot(m_GetUnit[slot].equip[place]);
    }
  }
  for (int s = 0; s < kItemSlotMax; ++s) {
    if (m_ItemIdx[s] != -1) fix(m_ItemEquip[s]);
  }
  // Copying upward from slot reads each record before it is overwritten. The seize flag and life
  // move along, so they stay with their general.
  for (int g = slot; g + 1 < kGetUnitMax; ++g) {
    m_GetUnit[g] = m_GetUnit[g + 1];
    m_SeizeFlag[g] = m_SeizeFlag[g + 1];
    m_SeizeLife[g] = m_SeizeLife[g + 1];
  }
  ClearUnitRecord(kGetUnitMax - 1);
  --m_GetUnitCnt;
  g_SaveCalls->SaveParty();
  g_SaveCalls->SaveInventory();
  g_SaveCalls->SaveSeizeOpen();
  g_SaveCalls->SaveSeizeInfo();
}

int CInventory::IsGetUnit(int unitNum) {
  for (int g = 0; g < m_GetUnitCnt && g < kGetUnitMax; ++g) {
    if (m_GetUnit[g].unitNum == unitNum) return 1;
  }
  return 0;
}

// The pointer names a place in the array, not a general: after DeleteGetUnit shifts the records it
// may show another one.
_GETUNIT* CInventory::GetUnit(int slot) {
  if (slot < 0 || slot >= m_GetUnitCnt || slot >= kGetUnitMax) return nullptr;
  return &m_GetUnit[slot];
}

void CInventory::GetUnitChanged() { g_SaveCalls->SaveParty(); }

int CInventory::BuyCapacity() {
  if (m_GetUnitMax >= kUnitCapacityMax) return 0;
  // The price is fetched before the purchase counter rises. Both refusals return 0 with nothing
  // charged, and the last step is cut to kUnitCapacityMax.
  const int price = GetCapacityPrice();
  if (g_Enc->GetValue(&g_Jewel) < price) return 0;
  g_Enc->_ADD(&g_Jewel, -price);
  m_GetUnitMax += kUnitCapacityStep;
  if (m_GetUnitMax > kUnitCapacityMax) m_GetUnitMax = kUnitCapacityMax;
  ++m_BuyCapacityCnt;
  g_SaveCalls->SaveInventory();
  g_SaveCalls->SaveData();
  return 1;
}

int CInventory::SetParty(int place, int general) {
  if (place < 0 || place >= kPartySize || !ValidGeneralOrNone(general)) return 0;
  m_Party[place] = general;
  g_SaveCalls->SaveParty();
  return 1;
}

int CInventory::SetSelect3(int place, int general) {
  if (place < 0 || place >= kSelect3Size || !ValidGeneralOrNone(general)) return 0;
  m_Select3[place] = general;
  g_SaveCalls->SaveParty();
  return 1;
}

int CInventory::SetSeizeParty(int place, int general) {
  if (place < 0 || place >= kPartySize || !ValidGeneralOrNone(general)) return 0;
  m_SeizeParty[place] = general;
  g_SaveCalls->SaveParty();
  g_SaveCalls->SaveSeizeOpen();
  return 1;
}

int CInventory::SetSeizeFlag(int general, int flag) {
  if (general < 0 || general >= kGetUnitMax) return 0;
  m_SeizeFlag[general] = flag != 0 ? 1 : 0;
  g_SaveCalls->SaveParty();
  g_SaveCalls->SaveSeizeOpen();
  return 1;
}

int CInventory::SetSeizeLife(int general, int life) {
  if (general < 0 || general >= kGetUnitMax) return 0;
  m_SeizeLife[general] = life;
  g_SaveCalls->SaveSeizeInfo();
  return 1;
}

// Starts the seize party as a copy of the main party and sets every life to -1. Unlike the setters
// above, it makes no save call.
void CInventory::ResetSeizeDay() {
  std::memcpy(m_SeizeParty, m_Party, sizeof(m_SeizeParty));
  std::memset(m_SeizeFlag, 0, sizeof(m_SeizeFlag));
  for (int& life : m_SeizeLife) life = -1;
}
