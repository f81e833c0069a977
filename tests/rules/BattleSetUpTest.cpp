// The battle rules on their own: this program links the rules library alone, prepares a campaign
// battle from the built game data with no screen, and checks that the preparation is a pure
// function of the random state it starts from.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BattleCtrl.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattlePrepare.h"
#include "battle/BattleSnapshot.h"
#include "battle/RulesReset.h"
#include "battle/UnitCtrl.h"
#include "core/DrawPhase.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "data/UnitList.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/Util.h"

namespace {

// The game data of this build, a profile owning one country's three starters as the party, and
// world 1 easy stage 1 loaded.
class CampaignStage : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = FilesAssetRoot();
    FilesSetAssetRoot(STONEHARBORS_ASSETS);
    SetClock(&clock_);
    ResetRulesState();
    util_ = std::make_unique<CUtil>();
    g_Util = util_.get();
    ASSERT_GT(LoadUnitList("unit/unit.inf"), 0);
    units_ = std::make_unique<CUnitCtrl>();
    g_UnitCtrl = units_.get();
    inv_ = std::make_unique<CInventory>();
    inv_->Init();
    inv_->Load("item/item.itm");
    g_Inventory = inv_.get();
    const int starters[3] = {100, 202, 204};
    for (int place = 0; place < 3; ++place) {
      const int general = inv_->InsertGetUnit(starters[place], -1);
      ASSERT_EQ(general, place);
      inv_->SetParty(place, general);
    }
    g_BattleType = BATTLE_STAGE;
    g_SelectLevel = 0;
    g_CurPlayPage = 0;
    g_StageNum = 1;
    CBattleCtrl::Load(&g_BattleInfo, "battledata/world1/easy/1.btl");
  }
  void TearDown() override {
    g_Inventory = nullptr;
    g_UnitCtrl = nullptr;
    g_Util = nullptr;
    SetClock(nullptr);
    FilesSetAssetRoot(oldRoot_);
    ResetRulesState();
  }

  // Prepares the loaded battle from a given cursor and generator state.
  BattleSnapshot Prepare(int cursor, uint64_t generator) {
    const BATTLEINFO definition = g_BattleInfo;
    g_RandTable.SetCursor(cursor);
    g_Rand48.SetState(generator);
    int team[5];
    SetUpBattle(team);
    BattleSnapshot snap = SnapshotBattle();
    g_BattleInfo = definition;  // the preparation writes the chosen map back
    return snap;
  }

  VirtualClock clock_;
  std::string oldRoot_;
  std::unique_ptr<CUtil> util_;
  std::unique_ptr<CUnitCtrl> units_;
  std::unique_ptr<CInventory> inv_;
};

// Each rule field of a unit, changed alone, changes the hash (and is put back).
void BattleUnitsChangeHash(const BattleSnapshot& before) {
  _BATTLEUNIT& u = g_UnitCtrl->m_Unit[0];
  int16_t* fields[] = {&u.effTurn[0], &u.effKind[3], &u.effValue[1], &u.effValue2[2], &u.skillCoolCnt[0]};
  for (int16_t* f : fields) {
    *f = static_cast<int16_t>(*f + 1);
    EXPECT_NE(SnapshotBattle().Hash(), before.Hash()) << "field at offset " << reinterpret_cast<char*>(f) - reinterpret_cast<char*>(&u);
    *f = static_cast<int16_t>(*f - 1);
  }
  u.hp -= 1;
  EXPECT_FALSE(SnapshotBattle() == before);
  u.hp += 1;
  EXPECT_EQ(SnapshotBattle().Hash(), before.Hash());
}

TEST_F(CampaignStage, PreparesBothSidesWithoutAScreen) {
  EXPECT_FALSE(HasPictures());
  int team[5];
  SetUpBattle(team);
  for (int place = 0; place < 3; ++place) {
    EXPECT_EQ(team[place], place);
    EXPECT_NE(g_UnitCtrl->m_Unit[place].id, -1) << "place " << place;
    EXPECT_GT(g_UnitCtrl->m_Unit[place].hp, 0);
  }
  EXPECT_EQ(g_UnitCtrl->m_Unit[3].id, -1);
  ASSERT_GT(g_TurnEnemyUnitSlotCnt[0], 0);
  const _BATTLEUNIT& first = g_UnitCtrl->m_Unit[g_TurnEnemyUnitSlot[0][0]];
  EXPECT_EQ(first.id, g_BattleInfo.unitId[0][0]);
  EXPECT_EQ(first.player, 0);
  EXPECT_GE(g_BattleInfo.map, 1);
  EXPECT_EQ(std::string(GetBattleScriptPath()).rfind("battledata/world1/easy/1_", 0), 0u) << GetBattleScriptPath();
}

TEST_F(CampaignStage, SameRandomStateGivesTheSameBattle) {
  g_BattleInfo.map = 0;  // the map is drawn from the shared table
  const uint64_t generator = 0x1234ABCD330EULL;
  const BattleSnapshot a = Prepare(17, generator);
  const BattleSnapshot b = Prepare(17, generator);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.Hash(), b.Hash());
  const BattleSnapshot c = Prepare(18, generator);
  EXPECT_FALSE(a == c);
  EXPECT_NE(a.Hash(), c.Hash());
}

TEST_F(CampaignStage, SnapshotLeavesPositionsAndPosesOut) {
  const BattleSnapshot before = Prepare(5, 99);
  g_UnitCtrl->m_Unit[0].x = 123;
  g_UnitCtrl->m_Unit[0].frame = 3;
  g_UnitCtrl->m_Unit[0].picSet = 7;
  g_UnitCtrl->m_Unit[0].effPicTime[0] = 9;  // a picture timer paces the drawing only
  EXPECT_TRUE(SnapshotBattle() == before);
  EXPECT_EQ(SnapshotBattle().Hash(), before.Hash());
  BattleUnitsChangeHash(before);
}

TEST(SharedTable, DrawInsideADrawCallIsCaughtAndTraced) {
  ResetRulesState();
  g_ProcTimer = 41;
  g_RandTable.Draw(7);
  EXPECT_EQ(g_RandTable.DrawPhaseViolations(), 0);
  {
    DrawPhaseScope drawing;
    g_RandTable.Draw(8);
  }
  EXPECT_EQ(g_RandTable.DrawPhaseViolations(), 1);
  ASSERT_EQ(g_RandTable.TraceCount(), 2);
  EXPECT_EQ(g_RandTable.TraceAt(0).tag, 7);
  EXPECT_EQ(g_RandTable.TraceAt(0).cursor, 0);
  EXPECT_EQ(g_RandTable.TraceAt(1).tag, 8);
  EXPECT_EQ(g_RandTable.TraceAt(1).frame, 41);
  // The trace keeps the newest draws in order once it wraps.
  for (int i = 0; i < RandTable::kTraceSize + 3; ++i) g_RandTable.Draw(100 + i);
  EXPECT_EQ(g_RandTable.TraceCount(), RandTable::kTraceSize);
  EXPECT_EQ(g_RandTable.TraceAt(RandTable::kTraceSize - 1).tag, 100 + RandTable::kTraceSize + 2);
  EXPECT_EQ(g_RandTable.TraceAt(0).tag, 100 + 3);
  ResetRulesState();
}

TEST(ModuleGenerator, FillsTheTableThenGoesOnFromTheClock) {
  // The generator written out: its first values from the initial state fill the table.
  Rand48 reference;
  uint16_t expected[kRandTableSize];
  FillRandTable(expected, reference);
  VirtualClock monday;  // a fixed start
  SetClock(&monday);
  std::unique_ptr<CUtil> util = std::make_unique<CUtil>();
  for (int i = 0; i < kRandTableSize; ++i) ASSERT_EQ(util->GetRandTable()[i], expected[i]) << "entry " << i;
  const int32_t first = Lrand48();
  // The same clock repeats the same draws; another second of the clock gives others.
  util = std::make_unique<CUtil>();
  EXPECT_EQ(Lrand48(), first);
  VirtualClock later(VirtualClock::kDefaultStart + 1000);
  SetClock(&later);
  util = std::make_unique<CUtil>();
  EXPECT_NE(Lrand48(), first);
  SetClock(nullptr);
  ResetRulesState();
}

}  // namespace
