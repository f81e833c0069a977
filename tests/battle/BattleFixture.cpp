/*
 * Builds the small world that battle tests run in and takes it down again. SetUp fills the unit
 * and item tables by hand, points the game's global pointers at objects the fixture owns, and
 * moves the asset root to a temporary folder. Tests then add generals with Own, dress them with
 * Equip, and write files with SaveBattle where the loader will look for them. TearDown has to
 * clear the globals, because the objects behind them die with the fixture.
 */
#include "BattleFixture.h"

#include <unistd.h>

#include <cstring>

#include "battle/BattleGlobals.h"
#include "data/UnitList.h"
#include "platform/Files.h"
#include "save/Profile.h"

namespace {
// Appends one row and raises the table's count. Columns not given here stay zero.
void AddItemDef(CInventory& inv, int16_t num, int16_t equip, int16_t atk, int16_t def, int16_t hp) {
  _ITEMINFO& it = inv.m_ItemInfo[inv.m_ItemInfoCnt++];
  std::memset(&it, 0, sizeof(it));
  it.num[kItemNumId] = num;
  it.num[kItemNumEquip] = equip;
  it.num[kItemNumAtk] = atk;
  it.num[kItemNumDef] = def;
  it.num[kItemNumHp] = hp;
}
}  // namespace

void BattleWorld::SetUp() {
  g_OrgLoadUnit = 0;
  g_LoadUnitCount = 0;
  units = std::make_unique<CUnitCtrl>();
  AddUnit(0, 10, 100, 80, 500, 50, 10);
  AddUnit(1, 20, 60, 40, 300, 70, 5);
  AddUnit(2, 100, 10, 10, 10, 10, 1);
  // Must match the rows filled above, at indices 0 to 2.
  g_LoadUnitCount = 3;
  g_UnitCtrl = units.get();
  units->Init();

  inv = std::make_unique<CInventory>();
  inv->Init();
  AddItemDef(*inv, 1, 0, 30, 0, 0);    // weapon
  AddItemDef(*inv, 101, 1, 0, 40, 0);  // armour
  AddItemDef(*inv, 201, 2, 0, 0, 50);  // helmet
  for (int16_t j = 500; j <= 519; ++j) AddItemDef(*inv, j, 3, 0, 0, 0);
  g_Inventory = inv.get();
  InitProfile();
  util = std::make_unique<CUtil>();
  g_Util = util.get();

  g_Battle.Reset();

  oldRoot = FilesAssetRoot();
  // Process id and test name keep tests that run at the same time out of each other's files.
  dir = std::filesystem::temp_directory_path() /
        ("battle-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  FilesSetAssetRoot(dir.string());
}

void BattleWorld::TearDown() {
  // The root is moved back before its folder is deleted.
  FilesSetAssetRoot(oldRoot);
  std::filesystem::remove_all(dir);
  g_UnitCtrl = nullptr;
  g_Inventory = nullptr;
  g_Util = nullptr;
  g_LoadUnitCount = 0;
}

void BattleWorld::AddUnit(int idx, int16_t id, int16_t atk, int16_t def, int16_t hp, int16_t tp, int16_t cri) {
  _UNITINFO& u = units->m_UnitInfo[idx];
  std::memset(&u, 0, sizeof(u));
  u.id = id;
  u.atk = atk;
  u.def = def;
  u.hp = hp;
  u.tp = tp;
  u.cri = cri;
  u.skillNameImg = id;
  u.activeEffect = 3;
  // Kinds 1, 2 and 3 differ per slot, so a test can tell which skill a grade lock emptied.
  for (int s = 0; s < 3; ++s) u.skillKind[s] = static_cast<int16_t>(s + 1);
  u.skillCoolTime[0] = 4;
}

int BattleWorld::Own(int unitNum, int grade, int level, int enhance) {
  const int before = inv->m_GetUnitCnt;
  inv->InsertGetUnit(unitNum, grade);
  // The old count is the new general's index only if exactly one was appended.
  EXPECT_EQ(inv->m_GetUnitCnt, before + 1);
  _GETUNIT* u = inv->GetUnit(before);
  u->level = static_cast<int16_t>(level);
  u->enhance = static_cast<int16_t>(enhance);
  return before;
}

int BattleWorld::Equip(int general, int itemNum, int level, int optKind, int optValue,
                       std::vector<int> jewels) {
  inv->InsertItem(itemNum, 1, optKind, optValue);
  // Takes the last used slot as the new item's, so InsertItem has to append.
  const int slot = inv->GetUsedItemSlots() - 1;
  inv->SetItemLevel(slot, level);
  int socket = 0;
  for (int j : jewels) inv->SetJewel(slot, socket++, j);
  // The place comes from the item's definition: item 101 has 1 in that column and goes to place 1.
  const int place = inv->GetItemInfo(inv->m_ItemIdx[slot])->num[kItemNumEquip];
  EXPECT_EQ(inv->EquipItem(general, place, slot), 1);
  return slot;
}

void BattleWorld::SaveBattle(const BATTLEINFO& info, const std::string& path) {
  DataFileWriter w;
  WriteBattleInfo(w, info);
  std::filesystem::create_directories((dir / path).parent_path());
  ASSERT_TRUE(w.SaveTo((dir / path).string()));
}
