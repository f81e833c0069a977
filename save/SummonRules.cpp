/*
 * Prices and draws summons of generals and items, and sells wine. Payment and drawing are separate
 * steps: PayForSummon checks room and takes the price or the free turn, while DrawSummon rolls a
 * grade, picks a random match and puts it in the inventory without charging. A caller therefore
 * pays first and draws only on a paid or free result. Both random pickers count the matches, roll
 * an index and walk the list again to find it.
 */
#include "save/SummonRules.h"

#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

int g_SummonFixedUnit = 0;

namespace {
constexpr int kBossUnitFirst = 500;  // boss and special units are never drawn
constexpr int kItemNumberLimit = 1000;
constexpr int kItemDrawn = 10000;

// Catalogue entries a draw may give: the first g_OrgLoadUnit, less the boss and special units at
// their end.
int DrawableUnits() {
  // The count is clamped to the table size before it bounds a loop. With 120 entries of which the
  // last 20 are numbered 500 or more, the result is 100 and draws use indexes 0 to 99.
  int n = g_OrgLoadUnit < 0 ? 0 : g_OrgLoadUnit > kUnitInfoMax ? kUnitInfoMax : g_OrgLoadUnit;
  int bosses = 0;
  for (int i = 0; i < n; ++i)
    if (g_LoadUnitInfo[i] >= kBossUnitFirst) ++bosses;
  return n - bosses;
}
}  // namespace

int DrawItemOfGrade(int grade) {
  if (!g_Inventory) return -1;
  const CInventory& inv = *g_Inventory;
  // Both passes share this test, so the entry picked is one of those counted.
  auto fits = [&](int i) {
    return inv.m_ItemInfo[i].num[kItemNumGrade] == grade && inv.m_ItemInfo[i].num[kItemNumId] < kItemNumberLimit;
  };
  const int n = inv.m_ItemInfoCnt < kItemInfoMax ? inv.m_ItemInfoCnt : kItemInfoMax;
  int count = 0;
  for (int i = 0; i < n; ++i) count += fits(i) ? 1 : 0;
  if (count == 0) return -1;
  int pick = static_cast<int>(Lrand48() % count);
  // The pick only counts down on a match, because && skips its right side otherwise.
  for (int i = 0; i < n; ++i)
    if (fits(i) && pick-- == 0) return i;
  return -1;
}

int SummonGrade(int kind, int r) {
  // Out of 1000 draws, 700 give grade 2, 270 grade 3, 25 grade 4 and 5 grade 5.
  if (kind == kSummonSingle || kind == kSummonTen) return r < 700 ? 2 : r < 970 ? 3 : r < 995 ? 4 : 5;
  // Items and honour draws share the same thresholds, with items one grade higher. A draw of 950
  // adds 2, which gives grade 3 for an item and grade 2 for an honour draw.
  const int base = kind == kSummonItem ? 1 : 0;
  return base + (r < 600 ? 0 : r < 900 ? 1 : r < 980 ? 2 : 3);
}

int PayForSummon(int kind) {
  if (!g_Enc || !g_Inventory) return kSummonNoGold;
  const int generals = kind == kSummonTen ? kSummonTenCount : 1;
  // Room is checked before the price or the free turn is used. A ten-draw needs space for all ten
  // generals at once.
  if (kind == kSummonItem ? !g_Inventory->HasFreeItemSlot()
                          : g_Inventory->m_GetUnitCnt + generals > kGetUnitHardLimit)
    return kSummonNoRoom;
  // The purse is saved as soon as it is charged, before anything is drawn.
  auto take = [](_ENUMBER* purse, int price) {
    if (g_Enc->GetValue(purse) < price) return false;
    g_Enc->_ADD(purse, -price);
    g_SaveCalls->SaveData();
    return true;
  };
  switch (kind) {
    case kSummonSingle:
      if (g_GetChaTimer == 0) {
        g_GetChaTimer = kFreeSummonPeriod;
        g_SaveCalls->SaveTimerInfo();
        return kSummonFree;
      }
      return take(&g_Jewel, kSummonSinglePrice) ? kSummonPaid : kSummonNoGold;
    case kSummonTen:
      if (!take(&g_Jewel, kSummonTenPrice)) return kSummonNoGold;
      RaiseAchievement(kAchTenDraw);
      g_SaveCalls->SaveMission();
      return kSummonPaid;
    case kSummonHonour:
      if (!take(&g_HonnerPoint, kSummonHonourPrice)) return kSummonNoHonour;
      RaiseDayMission(kDayHonourDraw);
      g_SaveCalls->SaveMission();
      return kSummonPaid;
    case kSummonItem: return take(&g_Jewel, kSummonItemPrice) ? kSummonPaid : kSummonNoGold;
    default: return kSummonNoGold;
  }
}

int DrawSummonGeneral(int grade) {
  if (!g_UnitTable) return -1;
  const int n = DrawableUnits();
  // Each pass tries one grade lower. If grade 5 has no drawable general, grade 4 is counted next,
  // and so on down to 0.
  for (int g = grade; g >= 0; --g) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += g_UnitTable->m_UnitInfo[i].baseGrade == g ? 1 : 0;
    if (count == 0) continue;
    if (g != grade) LOG_DEBUG("SUMMON", "no general of grade %d: grade %d drawn", grade, g);
    int pick = static_cast<int>(Lrand48() % count);
    for (int i = 0; i < n; ++i)
      if (g_UnitTable->m_UnitInfo[i].baseGrade == g && pick-- == 0) return i;
  }
  return -1;
}

int DrawSummon(int kind) {
  if (!g_Inventory) return -1;
  const int grade = SummonGrade(kind, static_cast<int>(Lrand48() % 1000));
  if (kind == kSummonItem) {
    const int item = DrawItemOfGrade(grade);
    if (item < 0) {
      LOG_WARN("SUMMON", "no item of grade %d to give", grade);
      return -1;
    }
    // A full bag keeps nothing: the price was paid, so the draw says so.
    const int before = g_Inventory->GetUsedItemSlots();
    g_Inventory->InsertItem_Slot(item, 1, -1, -1);
    if (g_Inventory->GetUsedItemSlots() == before) {
      LOG_WARN("SUMMON", "item %d not kept: the bag is full", item);
      return -1;
    }
    LOG_INFO("SUMMON", "kind %d grade %d: item %d", kind, grade, g_Inventory->m_ItemInfo[item].num[kItemNumId]);
    // The offset lets one return value carry either kind of result: table index 42 comes back as
    // 10042.
    return kItemDrawn + item;
  }
  const int slot = DrawSummonGeneral(grade);
  int unit = slot >= 0 ? g_LoadUnitInfo[slot] : -1;
  // The override comes after the normal draw, so it also replaces a failed one, and the random
  // numbers are used up either way.
  if (g_SummonFixedUnit > 0) unit = g_SummonFixedUnit;
  if (unit < 0) {
    LOG_WARN("SUMMON", "no general of grade %d to give", grade);
    return -1;
  }
  g_Inventory->InsertGetUnit(unit, -1);
  LOG_INFO("SUMMON", "kind %d grade %d: general %d, %d generals owned", kind, grade, unit, g_Inventory->m_GetUnitCnt);
  return unit;
}

bool CanBuyWine(int count) {
  // Counts other than 1 and 11 get -1, which the price test below rejects.
  const int price = count == 1 ? 10 : count == 11 ? 99 : -1;
  return price > 0 && g_Enc && g_Enc->GetValue(&g_Jewel) >= price;
}

bool BuyWine(int count) {
  if (!CanBuyWine(count)) return false;
  // These amounts repeat the prices in CanBuyWine and must change together with them.
  g_Enc->_ADD(&g_Jewel, count == 1 ? -10 : -99);
  g_Enc->_ADD(&g_MiJu, count);
  LOG_INFO("SUMMON", "bought %d fine wine", count);
  g_SaveCalls->SaveData();
  return true;
}
