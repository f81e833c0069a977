/*
 * Keeps the shop's twelve offers in parallel arrays that share a slot index, and sells from them.
 * A rebuild picks one band per slot and fills currency, price, option and item from it, then saves
 * the list. A purchase runs its checks before touching the purse, adds the item and marks the slot
 * sold. The paid refresh takes its coins first and then runs the same rebuild.
 */
#include "save/ShopRules.h"

#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

// Rows must stay in rising order of the first number, because the search stops at the first one
// above the draw. The gaps give chances of 1, 9, 15, 30 and 45 in 100 for grades 4 down to 0. A
// draw of 12 fails 1 and 10, passes 25 and so costs 15000 to 24999 brass.
const ShopBand kShopBands[5] = {
    {1, 0, 260, 300, 8, 3, 4},
    {10, 0, 120, 130, 6, 3, 3},
    {25, 1, 15000, 10000, 4, 3, 2},
    {55, 1, 5000, 5000, 2, 3, 1},
    {100, 1, 1200, 2300, 1, 2, 0},
};

namespace {
constexpr int kShopItemNumberLimit = 1000;  // icon items (1000 and up) are never offered

int Draw(int n) { return n > 0 ? static_cast<int>(Lrand48() % n) : 0; }

// A random table entry of the grade among the offerable items, or -1.
int DrawItemOfGrade(int grade) {
  if (!g_Inventory) return -1;
  const CInventory& inv = *g_Inventory;
  int count = 0;
  for (int i = 0; i < inv.m_ItemInfoCnt && i < kItemInfoMax; ++i)
    if (inv.m_ItemInfo[i].num[kItemNumId] < kShopItemNumberLimit && inv.m_ItemInfo[i].num[kItemNumGrade] == grade)
      ++count;
  if (count == 0) {
    LOG_WARN("SHOP", "no item of grade %d to offer", grade);
    return -1;
  }
  int pick = Draw(count);
  // This filter must match the counting pass exactly, or the pick could run past the last match. A
  // pick of 2 passes two matches and returns the third.
  for (int i = 0; i < inv.m_ItemInfoCnt && i < kItemInfoMax; ++i) {
    if (inv.m_ItemInfo[i].num[kItemNumId] >= kShopItemNumberLimit || inv.m_ItemInfo[i].num[kItemNumGrade] != grade)
      continue;
    if (pick-- == 0) return i;
  }
  return -1;
}

bool ValidSlot(int s) { return s >= 0 && s < kShopSlots; }
}  // namespace

const ShopBand& ShopBandOf(int r) {
  for (const ShopBand& b : kShopBands)
    if (r < b.below) return b;
  return kShopBands[4];
}

int ShopOptionKind(int defIdx) {
  if (!g_Inventory) return -1;
  const _ITEMINFO* info = g_Inventory->GetItemInfo(defIdx);
  if (!info) return -1;
  const int num = info->num[kItemNumId];
  if (num >= kJewelFirst && num <= kJewelLast) return -1;
  const int kind = info->num[kItemNumKind];
  return kind >= 0 && kind <= 4 ? 3 + kind : -1;
}

void SetRefreshTime() {
  for (int s = 0; s < kShopSlots; ++s) {
    // One band serves the whole slot, so currency, price, option and grade belong together. Slots
    // are drawn independently and may repeat an item.
    const ShopBand& band = ShopBandOf(Draw(100));
    g_SellType[s] = band.currency;
    g_SellPrice[s] = band.priceBase + Draw(band.priceSpan);
    g_SellItemOptionValue[s] = band.optionBase + Draw(band.optionSpan);
    g_SellList[s] = DrawItemOfGrade(band.grade);
    g_SellItemOption[s] = ShopOptionKind(g_SellList[s]);
    // An empty offer (no item of its grade) cannot be bought.
    g_SellState[s] = g_SellList[s] < 0 ? 1 : 0;
  }
  g_SetItemList = 0;
  LOG_INFO("SHOP", "new list: first offer item %d for %d %s", g_SellList[0], g_SellPrice[0],
           g_SellType[0] == 0 ? "gold coins" : "brass");
  g_SaveCalls->SaveShopInfo();
}

bool ShopSlotSold(int slot) { return !ValidSlot(slot) || g_SellState[slot] != 0; }

int BuyShopItem(int slot) {
  if (!ValidSlot(slot) || !g_Enc || !g_Inventory) return kShopNoSlot;
  if (g_SellState[slot] != 0) return kShopSold;
  // The gold coins are held in g_Jewel and the brass in g_Gold.
  _ENUMBER* purse = g_SellType[slot] == 0 ? &g_Jewel : &g_Gold;
  const int price = g_SellPrice[slot];
  if (g_Enc->GetValue(purse) < price) return g_SellType[slot] == 0 ? kShopNoGold : kShopNoBrass;
  // A full bag would drop the item after the price was paid.
  if (!g_Inventory->HasFreeItemSlot()) return kShopBagFull;
  g_Enc->_ADD(purse, -price);
  g_Inventory->InsertItem_Slot(g_SellList[slot], 1, g_SellItemOption[slot], g_SellItemOptionValue[slot]);
  g_SellState[slot] = 1;
  LOG_INFO("SHOP", "bought slot %d: item %d for %d %s", slot, g_SellList[slot], price,
           g_SellType[slot] == 0 ? "gold coins" : "brass");
  // Adding the item saved the inventory.
  g_SaveCalls->SaveData();
  // The purse and the sold mark are saved by separate calls, so a purchase needs both.
  g_SaveCalls->SaveShopInfo();
  return kShopBought;
}

bool RefreshShopPaid() {
  if (!g_Enc || g_Enc->GetValue(&g_Jewel) < kShopRefreshPrice) return false;
  g_Enc->_ADD(&g_Jewel, -kShopRefreshPrice);
  g_SaveCalls->SaveData();
  SetRefreshTime();
  return true;
}
