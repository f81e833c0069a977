/*
 * Keeps the bag as parallel arrays indexed by slot, where an occupied slot holds an index into the
 * item table, not an item number. Load fills that table, adding uses the first empty slots, and
 * removing closes the gap so occupied slots stay packed. A worn item is linked from both sides,
 * m_ItemEquip naming the general and equip naming the slot, and the two must change together.
 * Successful item changes mark saves through g_SaveCalls, which must be set beforehand.
 */
#include "save/Inventory.h"

#include <cstring>

#include "data/DataFileCtrl.h"
#include "data/ItemTableFile.h"
#include "platform/Log.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

CInventory* g_Inventory = nullptr;

const int g_JailRate[5] = {20, 40, 70, 90, 100};
const int g_AppointRate[5] = {70, 50, 20, 10, 3};
const int g_NeedMiju[5] = {1, 3, 5, 10, 20};

CInventory::CInventory() {
  std::memset(m_ItemInfo, 0, sizeof(m_ItemInfo));
  m_ItemInfoCnt = 0;
  // Init leaves the picture pointers and map alone, so they are set here; the first Load releases
  // pictures through them before it fills the table.
  std::memset(m_ItemImage, 0, sizeof(m_ItemImage));
  m_ItemImageCnt = 0;
  for (auto& e : m_ItemImageMap) e = -1;
  Init();
}

void CInventory::ClearItemSlot(int slot) {
  m_ItemIdx[slot] = -1;
  m_ItemEquip[slot] = -1;
  for (int& j : m_ItemJewel[slot]) j = -1;
  m_ItemOption[slot] = -1;
  m_ItemOptionValue[slot] = 0;
  m_ItemLv[slot] = 1;
}

void CInventory::ClearUnitRecord(int slot) {
  std::memset(&m_GetUnit[slot], 0, sizeof(_GETUNIT));
  // Zero is a real bag slot, so the zeroed places must become -1 to mean nothing worn.
  for (auto& e : m_GetUnit[slot].equip) e = -1;
  m_GetUnit[slot].serial = -1;
  m_SeizeFlag[slot] = 0;
  m_SeizeLife[slot] = -1;
}

void CInventory::Init() {
  for (int s = 0; s < kItemSlotMax; ++s) {
    ClearItemSlot(s);
    m_ItemLv[s] = 0;
  }
  m_GetUnitCnt = 0;
  m_GetUnitMax = kUnitCapacityStart;
  for (int& p : m_Party) p = -1;
  for (int& p : m_Select3) p = -1;
  for (int& p : m_SeizeParty) p = -1;
  for (int g = 0; g < kGetUnitMax; ++g) ClearUnitRecord(g);
  m_BuyCapacityCnt = 1;
  std::memset(m_JailUnit, 0, sizeof(m_JailUnit));
  m_JailCnt = 0;
  std::memset(m_Arrange, 0, sizeof(m_Arrange));
  m_ArrangeCnt = 0;
  for (int& c : m_ArrangeChoice) c = -1;
  m_ArrangeReserved = 0;
}

void CInventory::Load(const char* path) {
  // Old pictures go first, since their slots belong to the table about to be wiped. If the file
  // cannot be opened the count stays 0, so every lookup then fails.
  ReleaseItemPictures();
  std::memset(m_ItemInfo, 0, sizeof(m_ItemInfo));
  m_ItemInfoCnt = 0;
  DataFileCtrl reader;
  if (!reader.Open(path)) {
    LOG_DEBUG("DATA", "item table %s missing", path);
    return;
  }
  m_ItemInfoCnt = ReadItemTable(reader, m_ItemInfo, kItemInfoMax);
  LoadItemPictures();
}

int CInventory::FindItemInfo(int itemNum) const {
  for (int i = 0; i < m_ItemInfoCnt; ++i) {
    if (m_ItemInfo[i].num[kItemNumId] == itemNum) return i;
  }
  return -1;
}

const _ITEMINFO* CInventory::GetItemInfo(int defIdx) const {
  if (defIdx < 0 || defIdx >= m_ItemInfoCnt) return nullptr;
  return &m_ItemInfo[defIdx];
}

int CInventory::GetUsedItemSlots() const {
  int n = 0;
  for (int s = 0; s < kItemSlotMax; ++s) {
    if (m_ItemIdx[s] != -1) ++n;
  }
  return n;
}

// Each copy takes a slot of its own. When the bag fills up, copies already placed stay and the
// rest are dropped: 5 copies into 2 free slots add 2 and mark one save.
void CInventory::AddItemCopies(int defIdx, int count, int optKind, int optValue) {
  int added = 0;
  for (int c = 0; c < count; ++c) {
    int slot = -1;
    for (int s = 0; s < kItemSlotMax; ++s) {
      if (m_ItemIdx[s] == -1) {
        slot = s;
        break;
      }
    }
    if (slot < 0) {
      LOG_DEBUG("INVEN", "item bag full, %d copies of item %d dropped", count - c, defIdx);
      break;
    }
    ClearItemSlot(slot);
    m_ItemIdx[slot] = defIdx;
    m_ItemLv[slot] = 1;
    if (optKind != -1) {
      m_ItemOption[slot] = optKind;
      m_ItemOptionValue[slot] = optValue;
    }
    RaiseAchievement(kAchItemGained);
    ++added;
  }
  if (added > 0) g_SaveCalls->SaveInventory();
}

void CInventory::InsertItem(int itemNum, int count, int optKind, int optValue) {
  const int def = FindItemInfo(itemNum);
  if (def < 0) {
    LOG_DEBUG("INVEN", "unknown item number %d", itemNum);
    return;
  }
  AddItemCopies(def, count, optKind, optValue);
}

void CInventory::InsertItem_Slot(int defIdx, int count, int optKind, int optValue) {
  if (defIdx < 0 || defIdx >= m_ItemInfoCnt) {
    LOG_DEBUG("INVEN", "item definition %d outside the table", defIdx);
    return;
  }
  AddItemCopies(defIdx, count, optKind, optValue);
}

// Takes a slot already checked by the caller. With slot 4 removed, an equip value of 4 becomes -1,
// 7 becomes 6 and 2 stays.
void CInventory::RemoveItemSlot(int slot) {
  m_ItemIdx[slot] = -1;
  m_ItemOption[slot] = -1;
  m_ItemOptionValue[slot] = 0;
  // Generals keep pointing at the same items: a place that wore the removed item becomes empty,
  // later slots move down by one.
  for (auto& unit : m_GetUnit) {
    for (auto& e : unit.equip) {
      if (e == slot) {
        e = -1;
      } else if (e > slot) {
        --e;
      }
    }
  }
  ShiftItemsDown(slot);
  g_SaveCalls->SaveInventory();
  g_SaveCalls->SaveParty();
}

// All six arrays must move together, or an item would take on its neighbour's wearer, jewels or
// level. Equip values are not touched here; callers renumber them.
void CInventory::ShiftItemsDown(int slot) {
  for (int s = slot; s + 1 < kItemSlotMax; ++s) {
    m_ItemIdx[s] = m_ItemIdx[s + 1];
    m_ItemEquip[s] = m_ItemEquip[s + 1];
    for (int j = 0; j < kJewelSockets; ++j) m_ItemJewel[s][j] = m_ItemJewel[s + 1][j];
    m_ItemOption[s] = m_ItemOption[s + 1];
    m_ItemOptionValue[s] = m_ItemOptionValue[s + 1];
    m_ItemLv[s] = m_ItemLv[s + 1];
  }
  ClearItemSlot(kItemSlotMax - 1);
}

void CInventory::DeleteItemSlot(int slot) {
  if (slot < 0 || slot >= kItemSlotMax) {
    LOG_DEBUG("INVEN", "item slot %d outside the bag", slot);
    return;
  }
  RemoveItemSlot(slot);
}

// Searches again from slot 0 for each copy because every removal renumbers the later slots. Worn
// copies are removed too, and running out early ends the loop without a report.
void CInventory::DeleteItem(int itemNum, int count) {
  for (int c = 0; c < count; ++c) {
    int found = -1;
    for (int s = 0; s < kItemSlotMax; ++s) {
      const int def = m_ItemIdx[s];
      if (def >= 0 && def < m_ItemInfoCnt && m_ItemInfo[def].num[kItemNumId] == itemNum) {
        found = s;
        break;
      }
    }
    if (found < 0) return;
    RemoveItemSlot(found);
  }
}

int CInventory::GetItemCnt(int itemNum) {
  int n = 0;
  for (int s = 0; s < kItemSlotMax; ++s) {
    const int def = m_ItemIdx[s];
    if (def >= 0 && def < m_ItemInfoCnt && m_ItemInfo[def].num[kItemNumId] == itemNum) ++n;
  }
  return n;
}

int CInventory::GetTotalItemCnt() {
  int n = 0;
  for (int s = 0; s < kItemSlotMax; ++s) {
    if (m_ItemIdx[s] != -1 && m_ItemEquip[s] == -1) ++n;
  }
  return n;
}

// Falls back to picture slot 0 for an unknown number or an item without a picture, so 0 does not
// prove a match.
int CInventory::GetItemImageSlot(int itemNum) {
  const int def = FindItemInfo(itemNum);
  if (def < 0 || m_ItemInfo[def].imgSlot < 0) return 0;
  return m_ItemInfo[def].imgSlot;
}

int CInventory::GetItemLvOption(int defIdx, int level) {
  const _ITEMINFO* item = GetItemInfo(defIdx);
  if (item == nullptr) return 0;
  float factor = 0.0f;
  switch (item->num[kItemNumEquip]) {
    case 0: factor = 0.15f; break;
    case 1: factor = 0.2f; break;
    case 2: factor = 0.1f; break;
    default: return 0;
  }
  int stat = 0;
  // Life is tested first, then defence, with attack as the last resort. For place 2, a stat of 55
  // and level 3 give 55 * 0.1 * 3 = 16.5, cut to 16.
  if (item->num[kItemNumHp] != 0) {
    stat = item->num[kItemNumHp];
  } else if (item->num[kItemNumDef] != 0) {
    stat = item->num[kItemNumDef];
  } else {
    stat = item->num[kItemNumAtk];
  }
  return static_cast<int>(static_cast<float>(stat) * factor * static_cast<float>(level));
}

int CInventory::SetItemLevel(int slot, int level) {
  if (slot < 0 || slot >= kItemSlotMax || m_ItemIdx[slot] == -1) return 0;
  m_ItemLv[slot] = level;
  g_SaveCalls->SaveInventory();
  return 1;
}

int CInventory::SetItemOption(int slot, int optKind, int optValue) {
  if (slot < 0 || slot >= kItemSlotMax || m_ItemIdx[slot] == -1) return 0;
  m_ItemOption[slot] = optKind;
  m_ItemOptionValue[slot] = optKind == -1 ? 0 : optValue;
  g_SaveCalls->SaveInventory();
  return 1;
}

int CInventory::SetJewel(int slot, int socket, int jewelNum) {
  if (slot < 0 || slot >= kItemSlotMax || m_ItemIdx[slot] == -1) return 0;
  if (socket < 0 || socket >= kJewelSockets) return 0;
  if (jewelNum > 0 && GetJewelKind(jewelNum) < 0) return 0;
  m_ItemJewel[slot][socket] = jewelNum <= 0 ? -1 : jewelNum;
  g_SaveCalls->SaveInventory();
  return 1;
}

int CInventory::GetJewelKind(int jewelNum) {
  if (jewelNum < kJewelFirst || jewelNum > kJewelLast) return -1;
  // Jewel 507 gives (507 - 500) / 5 = 1, so four runs of five numbers map to kinds 0..3.
  return (jewelNum - kJewelFirst) / 5;
}

int CInventory::GetJewelPercent(int jewelNum) {
  if (GetJewelKind(jewelNum) < 0) return 0;
  // The remainder is the grade: 507 gives 7 % 5 = 2, so (2 + 1) * 2 = 6 percent; results run from
  // 2 to 10.
  return ((jewelNum - kJewelFirst) % 5 + 1) * 2;
}

int CInventory::GetItemJewelPercent(int slot, int kind) const {
  if (slot < 0 || slot >= kItemSlotMax || m_ItemIdx[slot] == -1) return 0;
  int sum = 0;
  for (int j : m_ItemJewel[slot]) {
    if (GetJewelKind(j) == kind) sum += GetJewelPercent(j);
  }
  return sum;
}

int CInventory::EquipItem(int general, int place, int slot) {
  if (general < 0 || general >= m_GetUnitCnt || place < 0 || place > 2) return 0;
  if (slot != -1) {
    if (slot < 0 || slot >= kItemSlotMax) return 0;
    const _ITEMINFO* item = GetItemInfo(m_ItemIdx[slot]);
    if (item == nullptr || item->num[kItemNumEquip] != place) return 0;
  }
  int16_t& worn = m_GetUnit[general].equip[place];
  // The item worn so far is released before the new item's owner is read. Equipping the same item
  // again therefore finds no previous owner and simply links it once more.
  if (worn >= 0 && worn < kItemSlotMax) m_ItemEquip[worn] = -1;
  if (slot != -1) {
    const int previousOwner = m_ItemEquip[slot];
    if (previousOwner >= 0 && previousOwner < m_GetUnitCnt) {
      // Without this the previous owner would keep pointing at an item now worn by another
      // general.
      for (auto& e : m_GetUnit[previousOwner].equip) {
        if (e == slot) e = -1;
      }
    }
    m_ItemEquip[slot] = general;
  }
  worn = static_cast<int16_t>(slot);
  if (slot != -1) RaiseAchievement(kAchItemEquipped);
  g_SaveCalls->SaveInventory();
  g_SaveCalls->SaveParty();
  return 1;
}
