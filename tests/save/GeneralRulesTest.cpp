#include <algorithm>
// The roster's, the training ground's and the items' rules without a screen: the list order with
// the party first, party places, sales, the four training operations with their prices, chances
// and limits, and item enhancement, equipping, sales and jewels. Random outcomes are fixed by
// setting the module generator's state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "battle/UnitCtrl.h"
#include "data/UnitList.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/ItemRules.h"
#include "save/Missions.h"
#include "save/PartyOrder.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/RosterRules.h"
#include "save/SaveCalls.h"
#include "save/TrainingRules.h"

namespace {
// A generator state whose next value mod 100 is at least `atLeast` (a failing draw for any chance
// up to it) or below `below`.
uint64_t StateWithNextMod(bool high, int bound) {
  for (uint64_t seed = 1;; ++seed) {
    Rand48 r;
    r.SetState(seed * 7919);
    const int v = r.Next() % 100;
    if (high ? v >= bound : v < bound) return seed * 7919;
  }
}

class GeneralRules : public ::testing::Test {
 protected:
  void SetUp() override {
    g_OrgLoadUnit = 0;
    g_LoadUnitCount = 0;
    units = std::make_unique<CUnitCtrl>();
    // id, natural grade, attribute
    const int16_t table[][3] = {{10, 5, 0}, {11, 5, 1}, {12, 2, 2}, {13, 3, 3}};
    for (int i = 0; i < 4; ++i) {
      units->m_UnitInfo[i].id = table[i][0];
      units->m_UnitInfo[i].stars = table[i][1];
      units->m_UnitInfo[i].attr = table[i][2];
      units->m_UnitInfo[i].hp = 100;
    }
    g_LoadUnitCount = g_OrgLoadUnit = 4;
    g_UnitCtrl = units.get();
    inv = std::make_unique<CInventory>();
    g_Inventory = inv.get();
    AddDef(100, 0, 0, 30, 0, 0, 250);   // a grade-0 weapon
    AddDef(101, 0, 2, 0, 40, 0, 300);   // a grade-2 weapon
    AddDef(507, 3, 0, 0, 0, 0, 10);     // a defence jewel, level 2
    AddDef(500, 3, 0, 0, 0, 0, 10);     // an attack jewel, level 0
    InitProfile();
    std::memset(g_AchSuccCnt, 0, sizeof(g_AchSuccCnt));
    std::memset(g_daySuccCnt, 0, sizeof(g_daySuccCnt));
    g_Enc->SetValue(&g_Gold, 1000000);
    g_Enc->SetValue(&g_UpStone, 0);
    g_SaveCalls->ClearMarks();
  }
  void TearDown() override {
    g_Inventory = nullptr;
    g_UnitCtrl = nullptr;
    g_LoadUnitCount = g_OrgLoadUnit = 0;
    g_Rand48.Reset();
  }
  void AddDef(int16_t num, int16_t equip, int16_t grade, int16_t atk, int16_t def, int16_t hp, int price) {
    _ITEMINFO& it = inv->m_ItemInfo[inv->m_ItemInfoCnt++];
    std::memset(&it, 0, sizeof(it));
    it.num[kItemNumId] = num;
    it.num[kItemNumEquip] = equip;
    it.num[kItemNumGrade] = grade;
    it.num[kItemNumAtk] = atk;
    it.num[kItemNumDef] = def;
    it.num[kItemNumHp] = hp;
    it.price = price;
    it.imgSlot = -1;
  }
  // A general with its grade, level and enhancement.
  int Add(int unit, int grade, int level = 1, int enhance = 0) {
    const int g = inv->InsertGetUnit(unit, grade);
    inv->m_GetUnit[g].level = static_cast<int16_t>(level);
    inv->m_GetUnit[g].enhance = static_cast<int16_t>(enhance);
    return g;
  }
  int Brass() { return g_Enc->GetValue(&g_Gold); }
  std::unique_ptr<CUnitCtrl> units;
  std::unique_ptr<CInventory> inv;
};

TEST_F(GeneralRules, EveryKeyAndDirectionListsThePartyFirst) {
  // grades 0..4, levels descending, attributes by unit; generals 3 and 1 stand in the party.
  const int made[][3] = {{10, 0, 9}, {11, 1, 8}, {12, 2, 7}, {13, 3, 6}, {10, 4, 5}};
  for (const auto& m : made) Add(m[0], m[1], m[2]);
  for (int g = 0; g < 5; ++g) inv->m_GetUnit[g].serial = 1000 + g;  // acquired in this order
  inv->m_Party[0] = 3;
  inv->m_Party[2] = 1;
  struct Case {
    int key, dir;
    int rest[3];  // the order of the generals outside the party
  } cases[] = {
      {kSortAll, 0, {4, 2, 0}},   {kSortAll, 1, {0, 2, 4}},   {kSortGrade, 0, {4, 2, 0}},
      {kSortGrade, 1, {0, 2, 4}}, {kSortLevel, 0, {0, 2, 4}}, {kSortLevel, 1, {4, 2, 0}},
      {kSortAttr, 0, {2, 0, 4}},  {kSortAttr, 1, {0, 4, 2}},
  };
  for (const Case& c : cases) {
    int order[kGetUnitMax];
    ASSERT_EQ(SortRoster(c.key, c.dir, order, kGetUnitMax), 5);
    EXPECT_TRUE((order[0] == 3 && order[1] == 1) || (order[0] == 1 && order[1] == 3)) << c.key << "/" << c.dir;
    if (c.key == kSortAttr) {
      // Attributes 0 (generals 0 and 4) tie: only the position of general 2 is fixed.
      EXPECT_EQ(order[c.dir ? 4 : 2], 2) << c.key << "/" << c.dir;
      continue;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(order[2 + i], c.rest[i]) << c.key << "/" << c.dir << " at " << i;
  }
}

TEST_F(GeneralRules, PlacingSwapsAGeneralThatAlreadyStandsElsewhere) {
  for (int i = 0; i < 3; ++i) Add(10, 0);
  int party[kPartySize] = {0, 1, -1, -1, -1};
  EXPECT_EQ(PlaceInParty(party, 3, 2), -1);  // an empty place takes the general
  EXPECT_EQ(party[3], 2);
  EXPECT_EQ(PlaceInParty(party, 0, 2), 3);   // in another place: the two exchange
  EXPECT_EQ(party[0], 2);
  EXPECT_EQ(party[3], 0);
  EXPECT_EQ(PlaceInParty(party, 0, 2), -1);  // where it stands: nothing changes
  const int same[kPartySize] = {2, 1, -1, 0, -1};
  EXPECT_EQ(std::memcmp(party, same, sizeof party), 0);
  EXPECT_GT(g_SaveCalls->MarkCount(kSecParty), 0);
}

TEST_F(GeneralRules, PartyRowsFollowTheKeyWithEmptyPlacesLastAndPlacesExchange) {
  const int g0 = Add(10, 1, 9), g1 = Add(11, 3, 2), g2 = Add(12, 1, 5);
  int party[kPartySize] = {g0, -1, g1, -1, g2};
  struct Case {
    int key;
    bool ascending;
    int rows[kPartySize];
  } cases[] = {
      {0, false, {0, 2, 4, 1, 3}},          {kSortGrade, false, {2, 0, 4, 1, 3}},
      {kSortGrade, true, {0, 4, 2, 1, 3}},  {kSortLevel, false, {0, 4, 2, 1, 3}},
      {kSortLevel, true, {2, 4, 0, 1, 3}},
  };
  for (const Case& c : cases) {
    int rows[kPartySize] = {};
    OrderPartyPlaces(party, c.key, c.ascending, rows);
    for (int i = 0; i < kPartySize; ++i) EXPECT_EQ(rows[i], c.rows[i]) << c.key << "/" << c.ascending << " row " << i;
  }
  EXPECT_TRUE(SwapPartyPlaces(party, 1, 2));  // an empty place takes the other's general
  const int swapped[kPartySize] = {g0, g1, -1, -1, g2};
  EXPECT_EQ(std::memcmp(party, swapped, sizeof party), 0);
  EXPECT_FALSE(SwapPartyPlaces(party, 4, 4));
  EXPECT_FALSE(SwapPartyPlaces(party, 0, 5));
  EXPECT_FALSE(SwapPartyPlaces(party, -1, 0));
  EXPECT_EQ(std::memcmp(party, swapped, sizeof party), 0);
}

TEST_F(GeneralRules, SellingPaysByGradeRefusesThePartyAndShiftsItsIndices) {
  for (int grade : {0, 3, 5, 0}) Add(10, grade);
  inv->m_GetUnit[3].grade = 9;  // a damaged grade sells for nothing
  inv->m_Party[0] = 0;
  inv->m_Party[1] = 2;
  inv->m_Party[2] = 3;
  const int before = Brass();
  EXPECT_EQ(SellGeneral(0), kSellRefusedParty);
  EXPECT_EQ(Brass(), before);
  EXPECT_EQ(inv->m_GetUnitCnt, 4);
  inv->m_Party[2] = -1;
  EXPECT_EQ(SellGeneral(1), 5000);
  EXPECT_EQ(Brass(), before + 5000);
  EXPECT_EQ(inv->m_GetUnitCnt, 3);
  EXPECT_EQ(inv->m_Party[0], 0);
  EXPECT_EQ(inv->m_Party[1], 1);  // general 2 moved down to index 1
  EXPECT_EQ(SellGeneral(2), 0);
  EXPECT_EQ(SellGeneral(7), kSellRefusedParty);  // not owned
  EXPECT_GT(g_SaveCalls->MarkCount(kSecData), 0);
  EXPECT_GT(g_SaveCalls->MarkCount(kSecParty), 0);
}

TEST_F(GeneralRules, EnhancementChanceDecidesAndTheMaterialGoesEitherWay) {
  struct Case {
    int targetGrade, materialGrade;
    bool highDraw;  // a draw of 99 or above fails anything below 100
    bool forced;
    bool won;
  } cases[] = {
      {0, 0, true, false, true},   // chance 100
      {5, 0, true, false, false},  // chance 1, a failing draw
      {5, 0, true, true, true},    // the tutorial's forced success
      {3, 1, false, false, true},  // chance 25, a draw below it
  };
  for (const Case& c : cases) {
    inv->Init();
    const int target = Add(10, c.targetGrade, 1, 2), material = Add(11, c.materialGrade);
    g_Rand48.SetState(StateWithNextMod(c.highDraw, c.highDraw ? 99 : 25));
    const int price = g_EnforecePrice[2][c.targetGrade];
    const int before = Brass();
    int force = c.forced ? 1 : 0;
    const TrainStartResult r = TrainStart(kTrainEnhance, target, material, &force);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.success, c.won) << c.targetGrade << "/" << c.materialGrade;
    EXPECT_EQ(force, 0);
    EXPECT_EQ(Brass(), before - price);
    int t = target;
    TrainApply(kTrainEnhance, &t, material, r.success);
    EXPECT_EQ(inv->m_GetUnitCnt, 1);
    EXPECT_EQ(inv->m_GetUnit[t].enhance, c.won ? 3 : 2);
  }
  EXPECT_EQ(g_daySuccCnt[5], std::min(4, g_dayRequestCnt[5]));  // the day's counter stops at its goal
}

TEST_F(GeneralRules, TrainingRefusesWithoutTakingAnything) {
  const int full = Add(12, 2, 1, 5);  // at its natural grade, fully enhanced
  const int low = Add(10, 0, 1, 4);
  const int ready = Add(10, 0, 1, 5);
  const int mate = Add(11, 0, 1, 5);
  inv->m_Party[0] = mate;
  struct Case {
    int kind, target, material;
    const char* notice;  // a part of the refusal
    int shortage;
  } cases[] = {
      {kTrainEnhance, full, low, "더이상 강화할수 없습니다", 0},
      {kTrainPromote, full, -1, "최대 진급상태입니다", 0},
      {kTrainPromote, low, -1, "최대 레벨까지 올린 장수만", 0},
      {kTrainPromote, ready, -1, "진화석이 부족합니다", 0},
  };
  const int before = Brass();
  for (const Case& c : cases) {
    int force = 0;
    const TrainStartResult r = TrainStart(c.kind, c.target, c.material, &force);
    EXPECT_FALSE(r.started) << c.notice;
    ASSERT_NE(r.notice, nullptr) << c.notice;
    EXPECT_NE(std::strstr(r.notice, c.notice), nullptr) << r.notice;
  }
  // Promotion with the stones but short of brass.
  g_Enc->SetValue(&g_UpStone, 10);
  g_Enc->SetValue(&g_Gold, 10999);
  int force = 0;
  EXPECT_EQ(TrainStart(kTrainPromote, ready, -1, &force).shortage, 2);
  EXPECT_EQ(g_Enc->GetValue(&g_UpStone), 10);
  EXPECT_EQ(Brass(), 10999);
  g_Enc->SetValue(&g_Gold, before);
  // The pick rules.
  EXPECT_NE(std::strstr(TrainPickRefusal(kTrainEnhance, 1, mate, ready), "재료로 사용 할수 없습니다"), nullptr);
  EXPECT_NE(std::strstr(TrainPickRefusal(kTrainEnhance, 1, ready, ready), "이미 선택하신 장수"), nullptr);
  EXPECT_NE(std::strstr(TrainPickRefusal(kTrainCombine, 0, low, -1), "최대 강화에 도달하지"), nullptr);
  EXPECT_NE(std::strstr(TrainPickRefusal(kTrainCombine, 1, full, ready), "같은 등급끼리만"), nullptr);
  EXPECT_NE(std::strstr(TrainPickRefusal(kTrainTranscend, 1, full, ready), "같은 장수 일때만"), nullptr);
  EXPECT_EQ(TrainPickRefusal(kTrainEnhance, 0, mate, -1), nullptr);  // a party member can be the target
}

TEST_F(GeneralRules, PromotionTakesStonesAndBrassAndResetsTheEnhancement) {
  const int g = Add(10, 1, 1, 5);
  g_Enc->SetValue(&g_UpStone, 30);
  const int before = Brass();
  int force = 0;
  ASSERT_TRUE(TrainStart(kTrainPromote, g, -1, &force).started);
  EXPECT_EQ(g_Enc->GetValue(&g_UpStone), 5);
  EXPECT_EQ(Brass(), before - 23000);
  int t = g;
  TrainApply(kTrainPromote, &t, -1, true);
  EXPECT_EQ(inv->m_GetUnit[g].grade, 2);
  EXPECT_EQ(inv->m_GetUnit[g].enhance, 0);
  EXPECT_EQ(inv->m_GetUnitCnt, 1);
}

TEST_F(GeneralRules, CombiningConsumesBothAndAddsAGeneralOfTheNextGradeOutsideTheParty) {
  const int other = Add(13, 3);
  const int target = Add(10, 2, 1, 5), material = Add(11, 2, 1, 5);
  inv->m_Party[0] = target;
  inv->m_Party[1] = other;
  int force = 0;
  ASSERT_TRUE(TrainStart(kTrainCombine, target, material, &force).started);
  int t = target;
  TrainApply(kTrainCombine, &t, material, true);
  ASSERT_EQ(inv->m_GetUnitCnt, 2);
  ASSERT_EQ(t, 1);
  EXPECT_EQ(inv->m_GetUnit[t].grade, 3);
  EXPECT_EQ(inv->m_GetUnit[t].unitNum, 13);  // the only unit of natural grade 3
  EXPECT_EQ(inv->m_Party[0], -1);
  EXPECT_EQ(inv->m_Party[1], 0);
  EXPECT_EQ(g_AchSuccCnt[6], 1);
}

TEST_F(GeneralRules, TranscendingRaisesTheCapToFortyThenRefuses) {
  const int target = Add(10, 0, 1, 5);
  const int before = Brass();
  for (int step = 1; step <= 5; ++step) {
    const int material = Add(10, 0);
    int force = 0;
    ASSERT_TRUE(TrainStart(kTrainTranscend, target, material, &force).started) << step;
    EXPECT_EQ(inv->m_GetUnit[target].maxLevel, 30 + 2 * step);
    int t = target;
    TrainApply(kTrainTranscend, &t, material, true);
    EXPECT_EQ(t, target);
  }
  EXPECT_EQ(Brass(), before - 5 * 4000);
  const int material = Add(10, 0);
  int force = 0;
  const TrainStartResult r = TrainStart(kTrainTranscend, target, material, &force);
  EXPECT_FALSE(r.started);
  EXPECT_NE(std::strstr(r.notice, "이미 최대 초월단계입니다"), nullptr);
  EXPECT_EQ(inv->m_GetUnit[target].maxLevel, 40);
}

TEST_F(GeneralRules, ItemEnhancementChargesEveryAttemptAndStopsAtTen) {
  inv->InsertItem(101, 1, -1, 0);  // grade 2
  const ItemEnhanceOffer first = ItemEnhanceOfferFor(0);
  EXPECT_EQ(first.rate, 100);
  EXPECT_EQ(first.price, 1300);
  int before = Brass();
  EXPECT_EQ(EnhanceOwnedItem(0), 1);
  EXPECT_EQ(inv->m_ItemLv[0], 2);
  EXPECT_EQ(Brass(), before - 1300);
  inv->m_ItemLv[0] = 10;  // chance 30: a failing draw keeps the level and takes the price
  g_Rand48.SetState(StateWithNextMod(true, 30));
  before = Brass();
  EXPECT_EQ(EnhanceOwnedItem(0), 0);
  EXPECT_EQ(inv->m_ItemLv[0], 10);
  EXPECT_EQ(Brass(), before - 6708);
  EXPECT_EQ(g_daySuccCnt[6], std::min(2, g_dayRequestCnt[6]));  // the day's counter stops at its goal
  inv->m_ItemLv[0] = 11;
  EXPECT_TRUE(ItemEnhanceOfferFor(0).atMax);
  EXPECT_EQ(EnhanceOwnedItem(0), -2);
  inv->m_ItemLv[0] = 1;
  g_Enc->SetValue(&g_Gold, 1299);
  EXPECT_EQ(EnhanceOwnedItem(0), -1);
  EXPECT_EQ(Brass(), 1299);
  inv->InsertItem(507, 1, -1, 0);
  EXPECT_FALSE(ItemEnhanceOfferFor(1).allowed);  // jewels are never enhanced
}

TEST_F(GeneralRules, EquippingFreesThePreviousItemAndSellingEmptiesTheWearersPlace) {
  const int g = Add(10, 0);
  inv->InsertItem(100, 2, -1, 0);
  inv->InsertItem(507, 1, -1, 0);
  ASSERT_EQ(EquipOwnedItem(g, 0), 1);
  ASSERT_EQ(EquipOwnedItem(g, 1), 1);
  EXPECT_EQ(inv->m_GetUnit[g].equip[0], 1);
  EXPECT_TRUE(IsFreeItem(0));
  EXPECT_EQ(EquipOwnedItem(g, 2), 0);  // a jewel is never worn
  int list[kItemSlotMax];
  EXPECT_EQ(ListFreeItems(0, list, kItemSlotMax), 1);
  EXPECT_EQ(ListFreeItems(-1, list, kItemSlotMax), 2);
  const int before = Brass();
  EXPECT_EQ(SellOwnedItem(1), 250);
  EXPECT_EQ(Brass(), before + 250);
  EXPECT_EQ(inv->m_GetUnit[g].equip[0], -1);
  EXPECT_EQ(g_AchSuccCnt[10], 250);
  EXPECT_EQ(g_AchSuccCnt[9], 2);
  EXPECT_EQ(ItemNumberAt(1), 507);  // the later slot moved down
}

TEST_F(GeneralRules, ThreeJewelsFillTheSocketsAndAFourthIsRefused) {
  inv->InsertItem(507, 2, -1, 0);  // slots 0, 1
  inv->InsertItem(100, 1, -1, 0);  // slot 2: the weapon
  inv->InsertItem(500, 2, -1, 0);  // slots 3, 4
  int weapon = 2;
  EXPECT_EQ(CountFreeJewels(507), 2);
  EXPECT_EQ(SocketJewel(&weapon, 507), 1);
  EXPECT_EQ(weapon, 1);  // the used jewel before it left the bag
  EXPECT_EQ(SocketJewel(&weapon, 507), 1);
  EXPECT_EQ(weapon, 0);
  EXPECT_EQ(SocketJewel(&weapon, 507), -1);  // none left of that code
  EXPECT_EQ(SocketJewel(&weapon, 500), 1);
  EXPECT_EQ(ItemNumberAt(weapon), 100);
  EXPECT_EQ(CountFreeJewels(500), 1);
  EXPECT_EQ(SocketJewel(&weapon, 500), 0);  // every socket is full
  EXPECT_EQ(CountFreeJewels(500), 1);
  EXPECT_EQ(inv->GetItemJewelPercent(weapon, 1), 12);  // two level-2 defence jewels
  EXPECT_EQ(inv->GetItemJewelPercent(weapon, 0), 2);
}
}  // namespace
