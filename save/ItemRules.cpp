/*
 * Turns an item slot number into an equip, a sale, an enhancement or a jewel setting on the shared
 * g_Inventory. The actions first resolve the slot through InfoAt and refuse unsuitable items, then
 * change the brass and the inventory and request the saves. Slot numbers are positions, so a sale
 * or a used jewel moves later items down, and a slot number kept from before must be looked up
 * again.
 */
#include "save/ItemRules.h"

#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

const int g_ItemEnforceRate[10] = {100, 100, 100, 70, 70, 70, 50, 50, 50, 30};
const int g_ItemEnforcePrice[5][10] = {
    {400, 480, 576, 691, 829, 995, 1194, 1433, 1720, 2064},
    {800, 960, 1152, 1382, 1659, 1991, 2389, 2867, 3440, 4128},
    {1300, 1560, 1872, 2246, 2696, 3235, 3882, 4658, 5590, 6708},
    {2400, 2880, 3456, 4147, 4977, 5972, 7166, 8600, 10320, 12383},
    {4200, 5040, 6048, 7258, 8709, 10451, 12541, 15049, 18059, 21671},
};

namespace {
// A non-null result also proves that g_Inventory is set and the slot is in range, so callers then
// index its arrays without further tests.
const _ITEMINFO* InfoAt(int slot) {
  if (!g_Inventory || slot < 0 || slot >= kItemSlotMax) return nullptr;
  return g_Inventory->GetItemInfo(g_Inventory->m_ItemIdx[slot]);
}

// Items that are neither worn, enhanced nor given jewels: the jewels and the item after them.
bool IsPlainStone(int itemNum) { return itemNum >= 500 && itemNum <= 520; }

// Removing an item renumbers the slots that the generals' equip places hold, so the party is saved
// together with the inventory.
void SaveItems() {
  if (!g_SaveCalls) return;
  g_SaveCalls->SaveInventory();
  g_SaveCalls->SaveParty();
}
}  // namespace

int ItemNumberAt(int slot) {
  const _ITEMINFO* info = InfoAt(slot);
  return info ? info->num[kItemNumId] : -1;
}

bool IsJewelItem(int itemNum) { return itemNum >= kJewelFirst && itemNum <= kJewelLast; }

bool IsFreeItem(int slot) { return InfoAt(slot) && g_Inventory->m_ItemEquip[slot] < 0; }

// Stops at capacity, so a result equal to capacity may mean that more items exist.
int ListFreeItems(int place, int* list, int capacity) {
  int n = 0;
  for (int s = 0; s < kItemSlotMax && n < capacity; ++s) {
    if (!IsFreeItem(s)) continue;
    if (place >= 0 && InfoAt(s)->num[kItemNumEquip] != place) continue;
    list[n++] = s;
  }
  return n;
}

int CountFreeJewels(int code) {
  int n = 0;
  for (int s = 0; s < kItemSlotMax; ++s)
    if (IsFreeItem(s) && ItemNumberAt(s) == code) ++n;
  return n;
}

int EquipOwnedItem(int general, int slot) {
  const _ITEMINFO* info = InfoAt(slot);
  if (!info || IsPlainStone(info->num[kItemNumId]) || !g_Inventory->GetUnit(general)) return 0;
  const int place = info->num[kItemNumEquip];
  if (place < 0 || place > 2) return 0;
  if (!g_Inventory->EquipItem(general, place, slot)) return 0;
  return 1;  // EquipItem counts the achievement
}

int SellOwnedItem(int slot) {
  const _ITEMINFO* info = InfoAt(slot);
  if (!info) {
    LOG_WARN("INVEN", "sale of item slot %d refused: empty", slot);
    return -1;
  }
  // The price is copied before the deletion, because afterwards this slot names the next item.
  const int price = info->price < 0 ? 0 : info->price;
  if (g_Enc) g_Enc->_ADD(&g_Gold, price);
  RaiseAchievement(kAchBrassWon, price);
  g_Inventory->DeleteItemSlot(slot);  // a wearer's place naming it is emptied
  if (g_SaveCalls) g_SaveCalls->SaveData();
  SaveItems();
  return price;
}

ItemEnhanceOffer ItemEnhanceOfferFor(int slot) {
  ItemEnhanceOffer o;
  const _ITEMINFO* info = InfoAt(slot);
  if (!info || IsPlainStone(info->num[kItemNumId])) return o;
  o.allowed = true;
  const int level = g_Inventory->m_ItemLv[slot];
  if (level > kItemLevelMax) {
    o.atMax = true;
    return o;
  }
  // Stored levels 1..10 use columns 0..9, and lower levels share column 0. Grade 2 at level 4 uses
  // column 3: 2246 brass at 70 percent.
  const int col = level < 1 ? 0 : level - 1;
  int grade = info->num[kItemNumGrade];
  grade = grade < 0 ? 0 : grade > 4 ? 4 : grade;
  o.rate = g_ItemEnforceRate[col];
  o.price = g_ItemEnforcePrice[grade][col];
  return o;
}

int EnhanceOwnedItem(int slot) {
  const ItemEnhanceOffer o = ItemEnhanceOfferFor(slot);
  if (!o.allowed || o.atMax) return -2;
  const int roll = Lrand48() % 100;
  if (!g_Enc || g_Enc->GetValue(&g_Gold) < o.price) return -1;
  g_Enc->_ADD(&g_Gold, -o.price);
  // Every attempt counts for the day's mission, won or lost.
  RaiseDayMission(kDayItemEnhance);
  if (g_SaveCalls) g_SaveCalls->SaveData();
  // Rolls run 0..99, so a rate of 70 wins on 0..69 and a rate of 100 cannot fail.
  if (roll >= o.rate) return 0;
  int& level = g_Inventory->m_ItemLv[slot];
  // A level below 1 counts as 1, so its first success stores 2. Success from level 10 stores 11,
  // which the next offer reports as atMax.
  level = (level < 1 ? 1 : level) + 1;
  if (g_SaveCalls) g_SaveCalls->SaveInventory();
  return 1;
}

int SocketJewel(int* slotRef, int code) {
  if (!slotRef) return -1;
  const int slot = *slotRef;
  const _ITEMINFO* info = InfoAt(slot);
  if (!info || IsPlainStone(info->num[kItemNumId]) || !IsJewelItem(code)) return -1;
  int socket = -1;
  for (int j = 0; j < kJewelSockets && socket < 0; ++j)
    if (g_Inventory->m_ItemJewel[slot][j] <= 0) socket = j;
  // Full sockets are reported before the jewel is searched for, so 0 comes back even when no free
  // jewel of this code is owned.
  if (socket < 0) return 0;
  int jewel = -1;
  for (int s = 0; s < kItemSlotMax && jewel < 0; ++s)
    if (IsFreeItem(s) && ItemNumberAt(s) == code) jewel = s;
  if (jewel < 0) return -1;
  g_Inventory->SetJewel(slot, socket, code);
  // The used jewel leaves the bag; removing it moves the later slots down by one.
  g_Inventory->DeleteItemSlot(jewel);
  // With the jewel in slot 3 and the item in slot 7, the item is now in slot 6; a jewel behind the
  // item changes nothing.
  if (jewel < slot) *slotRef = slot - 1;
  SaveItems();
  return 1;
}
