// The owned items, generals, parties, jail and formations, and the save section each change marks.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/UnitCtrl.h"
#include "data/UnitList.h"
#include "save/Inventory.h"
#include "save/InventoryNotice.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

namespace {

// Texts passed to the notice handler. The handler captures nothing, so it needs a variable outside
// the fixture; SetUp empties it for each test.
std::vector<std::string> g_Notices;

// Gives each test an empty inventory over a small world: three units with own grades 0, 5 and 2
// and classes 1 to 3, and four item definitions. Save marks and notices are cleared last, so a
// test sees just what it causes itself.
class Inventory : public ::testing::Test {
 protected:
  void SetUp() override {
    g_OrgLoadUnit = 0;
    g_LoadUnitCount = 0;
    units = std::make_unique<CUnitCtrl>();
    const int16_t ids[] = {10, 11, 12};
    const int16_t grades[] = {0, 5, 2};
    for (int i = 0; i < 3; ++i) {
      units->m_UnitInfo[i].id = ids[i];
      units->m_UnitInfo[i].baseGrade = grades[i];
      units->m_UnitInfo[i].cls = static_cast<int16_t>(i + 1);
    }
    g_LoadUnitCount = 3;
    g_UnitCtrl = units.get();

    inv = std::make_unique<CInventory>();
    // The order of these calls fixes the definition indices the tests compare with m_ItemIdx: 100
    // is 0, 101 is 1, 102 is 2 and the jewel 507 is 3.
    AddDef(100, 0, 30, 0, 0);
    AddDef(101, 1, 0, 40, 0);
    AddDef(102, 2, 0, 0, 50);
    AddDef(507, 3, 0, 0, 0);
    InitProfile();
    std::memset(g_GameSwitch, 0, sizeof(g_GameSwitch));
    std::memset(g_AchSuccCnt, 0, sizeof(g_AchSuccCnt));
    g_Notices.clear();
    SetInventoryNoticeHandler([](const char* text) { g_Notices.emplace_back(text); });
    g_SaveCalls->ClearMarks();
  }
  void TearDown() override {
    SetInventoryNoticeHandler(nullptr);
    // The fixture's units are destroyed after TearDown, so the global pointer is cleared first and
    // does not outlive them.
    g_UnitCtrl = nullptr;
    g_LoadUnitCount = 0;
    g_SaveCalls->ClearMarks();
  }
  void AddDef(int16_t num, int16_t equip, int16_t atk, int16_t def, int16_t hp) {
    _ITEMINFO& it = inv->m_ItemInfo[inv->m_ItemInfoCnt++];
    std::memset(&it, 0, sizeof(it));
    it.num[kItemNumId] = num;
    it.num[kItemNumEquip] = equip;
    it.num[kItemNumAtk] = atk;
    it.num[kItemNumDef] = def;
    it.num[kItemNumHp] = hp;
    it.imgSlot = -1;
  }
  // Marked sections, as a compact text: "2 1" = inventory then party order-free by number.
  std::string Marks() const {
    // A section marked several times appears once, and an empty text means that no section from 1
    // up was marked.
    std::string s;
    for (int sec = 1; sec < kSecCount; ++sec) {
      if (g_SaveCalls->MarkCount(sec) > 0) s += (s.empty() ? "" : " ") + std::to_string(sec);
    }
    return s;
  }
  std::unique_ptr<CUnitCtrl> units;
  std::unique_ptr<CInventory> inv;
};

}  // namespace

// The bag has no gaps, so removing a slot moves the later ones down, and the slot numbers stored
// in the generals' equip places must follow. The three generals cover a worn slot above the
// removed one, one below it and the removed one itself.
TEST_F(Inventory, RemovingAnItemPacksTheBagAndKeepsWhatGeneralsWear) {
  for (int n : {100, 101, 102, 100, 101}) inv->InsertItem(n, 1, -1, 0);
  ASSERT_EQ(0, inv->InsertGetUnit(10, -1));
  ASSERT_EQ(1, inv->InsertGetUnit(11, -1));
  ASSERT_EQ(2, inv->InsertGetUnit(12, -1));
  ASSERT_EQ(1, inv->EquipItem(0, 1, 4));  // general 0 wears slot 4 (item 101)
  ASSERT_EQ(1, inv->EquipItem(1, 2, 2));  // general 1 wears slot 2 (item 102)
  ASSERT_EQ(1, inv->EquipItem(2, 0, 3));  // general 2 wears slot 3, which goes away
  inv->SetJewel(4, 0, 507);
  // Drops the marks made by the preparation, so the check below sees those of DeleteItemSlot
  // alone.
  g_SaveCalls->ClearMarks();

  inv->DeleteItemSlot(3);
  EXPECT_EQ(1, inv->m_ItemIdx[3]);  // the old slot 4 moved down with its arrays
  EXPECT_EQ(507, inv->m_ItemJewel[3][0]);
  EXPECT_EQ(0, inv->m_ItemEquip[3]);
  EXPECT_EQ(-1, inv->m_ItemIdx[4]);
  EXPECT_EQ(3, inv->m_GetUnit[0].equip[1]);
  // Slot 2 lies below the removed slot 3, so this index must not be shifted.
  EXPECT_EQ(2, inv->m_GetUnit[1].equip[2]);
  EXPECT_EQ(-1, inv->m_GetUnit[2].equip[0]);  // the removed item is no longer worn
  // The place freed at the end of the bag gets the values of an empty slot: index -1 and level 1.
  EXPECT_EQ(-1, inv->m_ItemIdx[kItemSlotMax - 1]);
  EXPECT_EQ(1, inv->m_ItemLv[kItemSlotMax - 1]);
  // The party section is marked as well as the inventory, because the generals' equip places
  // changed.
  EXPECT_EQ("1 2", Marks());

  // Counting ignores empty slots; removing more than are held stops early.
  EXPECT_EQ(2, inv->GetItemCnt(101));
  EXPECT_EQ(1, inv->GetItemCnt(100));
  EXPECT_EQ(2, inv->GetTotalItemCnt());  // slots 0 and 1 (slots 2 and 3 are worn)
  // One item 100 is left and five are asked for; the other three items, two of them worn, must
  // stay.
  inv->DeleteItem(100, 5);
  EXPECT_EQ(0, inv->GetItemCnt(100));
  EXPECT_EQ(3, inv->GetUsedItemSlots());
}

TEST_F(Inventory, AddingItemsCountsAndDropsWhenFull) {
  inv->InsertItem(999, 1, -1, 0);  // unknown number: nothing
  EXPECT_EQ(0, inv->GetUsedItemSlots());
  EXPECT_EQ("", Marks());
  EXPECT_EQ(0, g_SaveAchieve);

  // The third and fourth arguments are an option and its value, and both items of the call receive
  // them. The counter g_AchSuccCnt[8] rises by the number of items added, not by one per call.
  inv->InsertItem(100, 2, 3, 12);
  EXPECT_EQ(2, inv->GetItemCnt(100));
  EXPECT_EQ(3, inv->m_ItemOption[1]);
  EXPECT_EQ(12, inv->m_ItemOptionValue[1]);
  EXPECT_EQ(1, inv->m_ItemLv[1]);
  EXPECT_EQ(2, g_AchSuccCnt[8]);
  EXPECT_EQ(1, g_SaveAchieve);
  EXPECT_EQ("2", Marks());

  // InsertItem_Slot takes a definition index, not an item number: 2 stands for item 102. Two slots
  // are already used, so of the kItemSlotMax items requested only kItemSlotMax - 2 fit and the
  // rest are dropped.
  inv->InsertItem_Slot(2, kItemSlotMax, -1, 0);
  EXPECT_EQ(kItemSlotMax, inv->GetUsedItemSlots());
  EXPECT_FALSE(inv->HasFreeItemSlot());
  inv->InsertItem_Slot(9, 1, -1, 0);  // outside the table
  EXPECT_EQ(kItemSlotMax - 2, inv->GetItemCnt(102));
}

// The first column is a definition index. Level 3 adds 24 to the 40 of item 101, level 2 adds 9 to
// the 30 of item 100, and level 4 adds 20 to the 50 of item 102. The jewel has no value to raise,
// and index 7 is beyond the four definitions.
TEST_F(Inventory, LevelBonusOfAnItem) {
  struct Case {
    int def, level, want;
  } cases[] = {{1, 3, 24}, {0, 2, 9}, {2, 4, 20}, {3, 5, 0}, {7, 3, 0}};
  for (const Case& c : cases) EXPECT_EQ(c.want, inv->GetItemLvOption(c.def, c.level)) << c.def;
}

// The cases agree with four kinds of five numbers each from 500 to 519, worth 2 percent more per
// step within a kind: 507 is the third of its kind and gives 6. Numbers 499 and 520 sit just
// outside.
TEST_F(Inventory, JewelKindsAndPercentages) {
  struct Case {
    int num, kind, percent;
  } cases[] = {{500, 0, 2}, {507, 1, 6}, {514, 2, 10}, {519, 3, 10}, {499, -1, 0}, {520, -1, 0}, {-1, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind, CInventory::GetJewelKind(c.num)) << c.num;
    EXPECT_EQ(c.percent, CInventory::GetJewelPercent(c.num)) << c.num;
  }
  inv->InsertItem(100, 1, -1, 0);
  inv->SetJewel(0, 0, 505);
  inv->SetJewel(0, 2, 507);
  EXPECT_EQ(0, inv->SetJewel(0, 3, 507));  // three sockets only
  EXPECT_EQ(0, inv->SetJewel(0, 1, 100));  // not a jewel
  // The percentages of one kind add up over the sockets: 505 gives 2 and 507 gives 6. No jewel of
  // kind 0 was accepted, so that kind stays at 0.
  EXPECT_EQ(8, inv->GetItemJewelPercent(0, 1));
  EXPECT_EQ(0, inv->GetItemJewelPercent(0, 0));
}

// The purchase counter starts at 1 and sets the price, so seven purchases of ten places cost 5 +
// 10 + ... + 35 = 140 and leave 860 of the 1000.
TEST_F(Inventory, CapacityPurchaseCostsCounterTimesFive) {
  g_Enc->SetValue(&g_Jewel, 1000);
  int paid = 0;
  int bought = 0;
  while (inv->GetCapacityPrice() > 0 && inv->m_GetUnitMax < kUnitCapacityMax) {
    const int price = inv->GetCapacityPrice();
    EXPECT_EQ((bought + 1) * 5, price);
    ASSERT_EQ(1, inv->BuyCapacity());
    paid += price;
    ++bought;
  }
  EXPECT_EQ(7, bought);  // 30 -> 100
  EXPECT_EQ(100, inv->m_GetUnitMax);
  EXPECT_EQ(8, inv->m_BuyCapacityCnt);
  EXPECT_EQ(1000 - paid, g_Enc->GetValue(&g_Jewel));
  // With 860 still in hand, it is the capacity limit that refuses here, not the price.
  EXPECT_EQ(0, inv->BuyCapacity());  // at the maximum
  EXPECT_EQ("2 4", Marks());

  inv->Init();
  // One short of the lowest price, 5. A refused purchase must leave both the capacity and the
  // money as they were.
  g_Enc->SetValue(&g_Jewel, 4);
  EXPECT_EQ(0, inv->BuyCapacity());  // not enough gold pieces
  EXPECT_EQ(30, inv->m_GetUnitMax);
  EXPECT_EQ(4, g_Enc->GetValue(&g_Jewel));
}

TEST_F(Inventory, GeneralsUpToTheHardLimit) {
  EXPECT_EQ(0, inv->IsGetUnit(11));
  // A grade of -1 asks for the unit's own grade. The return value is the index of the new general,
  // but a refusal also returns 0, so the checks below look at m_GetUnitCnt as well.
  EXPECT_EQ(0, inv->InsertGetUnit(11, -1));
  EXPECT_EQ(5, inv->m_GetUnit[0].grade);  // the unit's own grade
  EXPECT_EQ(2, inv->m_GetUnit[0].cls);
  EXPECT_EQ(1, inv->m_GetUnit[0].level);
  EXPECT_EQ(30, inv->m_GetUnit[0].maxLevel);
  EXPECT_EQ(-1, inv->m_GetUnit[0].equip[0]);
  EXPECT_EQ(1, inv->IsGetUnit(11));
  EXPECT_EQ("1", Marks());
  g_SaveCalls->ClearMarks();
  EXPECT_EQ(0, inv->InsertGetUnit(77, 1));  // not in the unit table
  EXPECT_EQ(1, inv->m_GetUnitCnt);

  // Starts at 1 because general 0 already exists; the returned index must grow without gaps up to
  // the hard limit.
  for (int i = 1; i < kGetUnitHardLimit; ++i) ASSERT_EQ(i, inv->InsertGetUnit(10, 3));
  EXPECT_EQ(kGetUnitHardLimit, inv->m_GetUnitCnt);
  // Both are the same unit with the same grade, so the serial is what tells them apart.
  EXPECT_NE(inv->m_GetUnit[1].serial, inv->m_GetUnit[2].serial);
  g_SaveCalls->ClearMarks();
  EXPECT_EQ(0, inv->InsertGetUnit(12, -1));
  EXPECT_EQ(kGetUnitHardLimit, inv->m_GetUnitCnt);
  // The entry just past the limit must be untouched, which shows that the refused general was not
  // written there.
  EXPECT_EQ(0, inv->m_GetUnit[kGetUnitHardLimit].unitNum);
  // Exactly one notice: filling the roster up to the limit gives none, only the refused insert
  // does.
  ASSERT_EQ(1u, g_Notices.size());
  EXPECT_EQ(kTextUnitFull, g_Notices[0]);
  EXPECT_EQ("", Marks());
}

// Generals are referred to by index in the parties, the selection, the seize arrays and the items'
// wearer field. Removing general 1 turns 2 into 1 and 3 into 2, so each of these must be shifted,
// and references to general 1 itself become -1.
TEST_F(Inventory, RemovingAGeneralFixesPartiesItemsAndSeizeState) {
  for (int i = 0; i < 4; ++i) inv->InsertGetUnit(10 + i % 3, -1);
  inv->InsertItem(100, 1, -1, 0);
  inv->InsertItem(101, 1, -1, 0);
  inv->InsertItem(102, 1, -1, 0);
  inv->EquipItem(1, 0, 0);
  inv->EquipItem(1, 1, 1);
  inv->EquipItem(3, 2, 2);
  inv->SetParty(0, 0);
  inv->SetParty(1, 1);
  inv->SetParty(2, 3);
  inv->SetSeizeParty(0, 3);
  inv->SetSeizeParty(1, 1);
  inv->SetSelect3(0, 2);
  inv->SetSeizeFlag(2, 1);
  inv->SetSeizeLife(3, 77);
  g_SaveCalls->ClearMarks();

  inv->DeleteGetUnit(1);
  EXPECT_EQ(3, inv->m_GetUnitCnt);
  // The party was 0, 1, 3: general 0 keeps its index, the removed general leaves its place empty,
  // and 3 becomes 2. The places themselves do not close up.
  EXPECT_EQ((std::vector<int>{0, -1, 2, -1, -1}), std::vector<int>(inv->m_Party, inv->m_Party + 5));
  EXPECT_EQ(2, inv->m_SeizeParty[0]);
  EXPECT_EQ(-1, inv->m_SeizeParty[1]);
  // The seize flag and life are stored per general, so their values move down with their owners:
  // flag 2 to 1, life 3 to 2.
  EXPECT_EQ(1, inv->m_Select3[0]);
  EXPECT_EQ(1, inv->m_SeizeFlag[1]);
  EXPECT_EQ(77, inv->m_SeizeLife[2]);
  // Its two items are gone; the item of the former general 3 is now in slot 0, worn by general 2.
  EXPECT_EQ(1, inv->GetUsedItemSlots());
  EXPECT_EQ(2, inv->m_ItemIdx[0]);
  EXPECT_EQ(2, inv->m_ItemEquip[0]);
  EXPECT_EQ(0, inv->m_GetUnit[2].equip[2]);
  EXPECT_EQ(-1, inv->m_GetUnit[3].serial);
  EXPECT_EQ("1 2 16 17", Marks());

  g_SaveCalls->ClearMarks();
  inv->DeleteGetUnit(5);  // outside the owned generals
  EXPECT_EQ(3, inv->m_GetUnitCnt);
  EXPECT_EQ("", Marks());
}

// Runs setters of the same signature through a member pointer, one after another on the same
// inventory with one general. A refused call must return 0 and mark nothing; -1 is accepted as a
// value that empties a selection place.
TEST_F(Inventory, PartyChangesAndTheirSections) {
  inv->InsertGetUnit(10, -1);
  struct Case {
    const char* what;
    int ok;
    std::string marks;
    int (CInventory::*op)(int, int);
    int a, b;
  } cases[] = {
      {"party", 1, "1", &CInventory::SetParty, 4, 0},
      {"party, general not owned", 0, "", &CInventory::SetParty, 0, 1},
      {"party, place outside", 0, "", &CInventory::SetParty, 5, 0},
      {"selection", 1, "1", &CInventory::SetSelect3, 2, -1},
      {"seize party", 1, "1 16", &CInventory::SetSeizeParty, 0, 0},
      {"seize flag", 1, "1 16", &CInventory::SetSeizeFlag, 119, 1},
      {"seize flag outside", 0, "", &CInventory::SetSeizeFlag, 120, 1},
      {"seize life", 1, "17", &CInventory::SetSeizeLife, 0, 500},
      {"formation choice, none owned", 0, "", &CInventory::SetArrangeChoice, 0, 0},
  };
  for (const Case& c : cases) {
    g_SaveCalls->ClearMarks();
    EXPECT_EQ(c.ok, (inv.get()->*c.op)(c.a, c.b)) << c.what;
    EXPECT_EQ(c.marks, Marks()) << c.what;
  }
  // The cases above left flag 119 at 1 and life 0 at 500, so the reset has real values to clear; a
  // life of -1 means none is recorded.
  inv->ResetSeizeDay();
  EXPECT_EQ(0, inv->m_SeizeParty[4]);
  EXPECT_EQ(0, inv->m_SeizeFlag[119]);
  EXPECT_EQ(-1, inv->m_SeizeLife[0]);
}

// InsertJailUnit returns 0 when the general joins, 1 when it is jailed and -1 when it is refused.
// Switch 0 steers a single capture and is back at 0 afterwards.
TEST_F(Inventory, CapturedGeneralsJoinOrGoToJail) {
  // Switch 0 at 1: every grade joins at once.
  g_GameSwitch[0] = 1;
  EXPECT_EQ(0, inv->InsertJailUnit(11, 4));
  EXPECT_EQ(1, inv->m_GetUnitCnt);
  EXPECT_EQ(0, g_GameSwitch[0]);
  EXPECT_EQ("1", Marks());

  // Switch 0 at 2: always jailed, for twelve hours.
  g_SaveCalls->ClearMarks();
  g_GameSwitch[0] = 2;
  EXPECT_EQ(1, inv->InsertJailUnit(11, -1));  // unit grade 5 uses the last grade entry
  EXPECT_EQ(1, inv->m_JailCnt);
  EXPECT_EQ(3, inv->m_JailUnit[0].appointRate);
  EXPECT_EQ(5, inv->m_JailUnit[0].grade);
  EXPECT_EQ(2, inv->m_JailUnit[0].cls);
  // Times are in milliseconds: 12 * 3600 * 1000 = 43200000.
  EXPECT_EQ(43200000, inv->m_JailUnit[0].timeLeft);
  EXPECT_GE(inv->m_JailUnit[0].mood, 1);
  EXPECT_LE(inv->m_JailUnit[0].mood, 4);
  EXPECT_EQ(0, g_GameSwitch[0]);
  EXPECT_EQ("6", Marks());

  // A grade-0 capture with the normal rule either joins or waits six hours.
  g_SaveCalls->ClearMarks();
  // The outcome is random here, so both are accepted and each is checked on its own: a jailed
  // general takes entry 1 behind the first, one that joins makes the roster two.
  const int result = inv->InsertJailUnit(10, 0);
  if (result == 1) {
    EXPECT_EQ(21600000, inv->m_JailUnit[1].timeLeft);
    EXPECT_EQ(70, inv->m_JailUnit[1].appointRate);
  } else {
    EXPECT_EQ(0, result);
    EXPECT_EQ(2, inv->m_GetUnitCnt);
  }

  EXPECT_EQ(-1, inv->InsertJailUnit(404, 0));  // unknown unit

  // A refused capture clears switch 0 too, so it cannot steer the next capture.
  struct Refusal {
    const char* why;
    int mode;
  } refusals[] = {{"unknown unit", 1}, {"roster full", 1}, {"jail full", 2}};
  for (const Refusal& r : refusals) {
    const int owned = inv->m_GetUnitCnt, jail = inv->m_JailCnt;
    // The count alone is raised to fake a full roster or jail; the saved counts are put back at
    // the end of each round.
    if (std::string(r.why) == "roster full") inv->m_GetUnitCnt = kGetUnitHardLimit;
    if (std::string(r.why) == "jail full") inv->m_JailCnt = kJailMax;
    g_GameSwitch[0] = r.mode;
    EXPECT_EQ(-1, inv->InsertJailUnit(std::string(r.why) == "unknown unit" ? 404 : 10, 0)) << r.why;
    EXPECT_EQ(0, g_GameSwitch[0]) << r.why;
    inv->m_GetUnitCnt = owned;
    inv->m_JailCnt = jail;
  }

  g_SaveCalls->ClearMarks();
  // One or two, depending on the random capture above, so the checks are relative to it.
  // DeleteJail returns the number left, also for an index outside the jail.
  const int before = inv->m_JailCnt;
  EXPECT_EQ(before - 1, inv->DeleteJail(0));
  EXPECT_EQ(before - 1, inv->DeleteJail(before));  // outside: unchanged
  EXPECT_EQ(0, inv->m_JailUnit[before - 1].unitNum);
  EXPECT_EQ("6", Marks());
}

TEST_F(Inventory, FormationsFillTheThreeChosenPlaces) {
  EXPECT_EQ(0, inv->InsertArrange(1));
  EXPECT_EQ(1, inv->InsertArrange(5));
  EXPECT_EQ(2, inv->InsertArrange(9));
  // The fourth formation is owned, but the three chosen places are taken, so the result is 0, as
  // for a refusal. Only m_ArrangeCnt tells the two apart.
  EXPECT_EQ(0, inv->InsertArrange(16));
  EXPECT_EQ(4, inv->m_ArrangeCnt);
  EXPECT_EQ((std::vector<int>{0, 1, 2}), std::vector<int>(inv->m_ArrangeChoice, inv->m_ArrangeChoice + 3));
  EXPECT_EQ("3", Marks());
  g_SaveCalls->ClearMarks();
  EXPECT_EQ(0, inv->InsertArrange(17));  // no such formation
  EXPECT_EQ(4, inv->m_ArrangeCnt);
  EXPECT_EQ("", Marks());
  // Place 1 gets owned index 3, which is formation 16: choices hold indices into the owned list,
  // not formation numbers.
  EXPECT_EQ(1, inv->SetArrangeChoice(1, 3));
  EXPECT_EQ(3, inv->m_ArrangeChoice[1]);
  // The same formation may be owned repeatedly; twelve more on top of four reach the limit of 16.
  for (int i = 0; i < 12; ++i) inv->InsertArrange(2);
  EXPECT_EQ(16, inv->m_ArrangeCnt);
  EXPECT_EQ(0, inv->InsertArrange(2));  // the owned list is full
  EXPECT_EQ(16, inv->m_ArrangeCnt);
}

// The sink gets section numbers in call order, 17 for SaveSeizeInfo and 4 for SaveData. The
// ignored number 99 neither reaches it nor counts in TotalMarks.
TEST(SaveCalls, MarksReachTheSink) {
  static std::vector<int> seen;
  seen.clear();
  g_SaveCalls->ClearMarks();
  g_SaveCalls->SetSink([](int section) { seen.push_back(section); });
  g_SaveCalls->SaveSeizeInfo();
  g_SaveCalls->SaveData();
  g_SaveCalls->Mark(99);  // unknown section: ignored
  g_SaveCalls->SetSink(nullptr);
  EXPECT_EQ((std::vector<int>{17, 4}), seen);
  EXPECT_EQ(2, g_SaveCalls->TotalMarks());
  g_SaveCalls->ClearMarks();
}

// Each CheckLoaded call returns a value above 0 when it had to repair something, and repairs only
// the bad entries. Valid neighbours are mixed in to show that they survive.
TEST_F(Inventory, LoadedDataPointingOutsideItsTablesIsRepaired) {
  inv->InsertGetUnit(10, -1);
  inv->InsertGetUnit(12, -1);
  for (int n : {100, 101, 102}) inv->InsertItem(n, 1, -1, 0);
  inv->EquipItem(1, 2, 2);
  // What a damaged save could hold.
  inv->m_Party[0] = 7;
  inv->m_Select3[1] = -5;
  // A valid reference, since general 1 exists; the check must leave it alone.
  inv->m_SeizeParty[2] = 1;
  inv->m_GetUnit[0].equip[0] = 250;
  inv->m_GetUnit[0].grade = 9;
  inv->m_GetUnit[0].level = 0;
  inv->m_ItemIdx[0] = 55;  // no such definition
  inv->m_ItemEquip[1] = 40;
  inv->m_ArrangeCnt = 30;
  inv->m_Arrange[0] = 0;
  inv->m_ArrangeChoice[0] = 20;
  inv->m_JailCnt = 500;
  g_SaveCalls->ClearMarks();

  EXPECT_GT(inv->CheckLoadedParty(), 0);
  EXPECT_EQ(-1, inv->m_Party[0]);
  EXPECT_EQ(-1, inv->m_Select3[1]);
  EXPECT_EQ(1, inv->m_SeizeParty[2]);
  EXPECT_EQ(-1, inv->m_GetUnit[0].equip[0]);
  EXPECT_EQ(5, inv->m_GetUnit[0].grade);
  EXPECT_EQ(1, inv->m_GetUnit[0].level);

  EXPECT_GT(inv->CheckLoadedInventory(), 0);
  // Slot 0 names no definition and is dropped, so item 101 moves to slot 0 and item 102 to slot 1.
  // The wearer 40 does not exist and becomes -1.
  EXPECT_EQ(2, inv->GetUsedItemSlots());
  EXPECT_EQ(1, inv->m_ItemIdx[0]);  // the bag is packed again
  EXPECT_EQ(-1, inv->m_ItemEquip[0]);
  EXPECT_EQ(1, inv->m_GetUnit[1].equip[2]);  // still wears item 102, now in slot 1
  EXPECT_EQ(2, inv->m_ItemIdx[1]);

  EXPECT_GT(inv->CheckLoadedArrange(), 0);
  // Counts are cut to their limits, formation 0 becomes 1, and a choice beyond the owned list is
  // emptied.
  EXPECT_EQ(16, inv->m_ArrangeCnt);
  EXPECT_EQ(1, inv->m_Arrange[0]);
  EXPECT_EQ(-1, inv->m_ArrangeChoice[0]);
  EXPECT_GT(inv->CheckLoadedJail(), 0);
  EXPECT_EQ(kJailMax, inv->m_JailCnt);

  // A second run finds nothing left to do, so the repairs of one check do not upset another.
  EXPECT_EQ(0, inv->CheckLoadedParty() + inv->CheckLoadedInventory() + inv->CheckLoadedJail());
  EXPECT_EQ("", Marks());
}
