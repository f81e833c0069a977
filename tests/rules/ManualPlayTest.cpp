// Manual play on hand-built units: the acting general's skill button uses its skill at once or
// waits for the ally or enemy the player picks, and the picked unit is the one the skill reaches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/RulesReset.h"
#include "battle/SkillKinds.h"
#include "battle/UnitCtrl.h"
#include "save/RandTable.h"

namespace {
// Puts the engine straight into the pick state instead of playing a battle up to it, so each test
// controls exactly which units stand and whose turn it is.
class ManualPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRulesState();
    units_ = std::make_unique<CUnitCtrl>();
    g_UnitCtrl = units_.get();
    units_->Init();
    // A table of zeros takes chance out of whatever reads it, so the results repeat.
    std::vector<uint16_t> table(kRandTableSize, 0);
    g_RandTable.SetValues(table.data(), kRandTableSize);
    // Slots 0 and 1 are the player's and 5 to 7 the enemy's, as Put decides by kPlayerSlots.
    for (int s : {0, 1, 5, 6, 7}) Put(s);
    g_EndTurn = 1;
    // Place 0 acts and waits for the player's pick among the enemies.
    CBattleEngine& e = g_BattleEngine;
    g_AttackerIdx = 0;
    e.state = BST_PICK;
    e.pickCnt = 3;
    e.pickList[0] = 5, e.pickList[1] = 6, e.pickList[2] = 7;
  }
  void TearDown() override {
    // The global only borrows the object units_ owns, so it is cleared before that object goes.
    g_UnitCtrl = nullptr;
    ResetRulesState();
  }
  void Put(int slot) {
    _BATTLEUNIT& b = units_->m_Unit[slot];
    b.id = b.startId = static_cast<int16_t>(100 + slot);
    b.hp = 300;
    b.maxHp = 300;
    b.atk = b.def = 100;
    b.tp = 10;
    b.player = slot < kPlayerSlots ? 1 : 0;
    b.nextAction = -1;
    b.x = b.homeX = static_cast<int16_t>(b.player ? 300 : 500);
    b.y = b.homeY = 200;
    // Enemies also enter the first turn's list, with the count as the next free index: 5, 6 and 7
    // fill entries 0 to 2. The count has to start at zero.
    if (!b.player) g_TurnEnemyUnitSlot[0][g_TurnEnemyUnitSlotCnt[0]++] = slot;
  }
  // Gives the acting general a ready skill in which only the target side and count vary, since
  // these decide between immediate use and waiting.
  void Active(int side, int targets) {
    _BATTLEUNIT& b = units_->m_Unit[0];
    b.skillKind[0] = SK_BUFF;
    b.skillValue1[0] = 1;
    b.skillValue2[0] = 10;
    b.skillDuration[0] = 2;
    b.skillTargetSide[0] = static_cast<int16_t>(side);
    b.skillTargetCnt[0] = static_cast<int16_t>(targets);
    b.skillCoolTime[0] = 3;
    b.skillReady[0] = 1;
  }
  std::unique_ptr<CUnitCtrl> units_;
};

TEST_F(ManualPlay, TheSkillButtonUsesTheSkillAtOnceOrWaitsForThePick) {
  struct Case {
    const char* name;
    int side, targets;
    int touched;      // the unit the player touches next (-1 none)
    int reached;      // the skill's first target, -1: still waiting
  };
  const Case cases[] = {
      {"self: at once", SIDE_SELF, 1, -1, 0},
      {"five targets: at once", SIDE_ALLIES, 5, -1, 0},
      {"an ally skill waits for an ally", SIDE_ALLIES, 1, 1, 1},
      {"an ally skill ignores an enemy", SIDE_ALLIES, 1, 6, -1},
      {"an opponent skill reaches the picked enemy", SIDE_FOES_WEIGHTED, 1, 7, 7},
      {"and the other one", SIDE_FOES_WEIGHTED, 1, 5, 5},
  };
  for (const Case& c : cases) {
    // Using the skill changes the engine's state, so every case rebuilds the fixture. This runs on
    // top of the framework's own SetUp and TearDown, so both must bear being repeated.
    SetUp();
    Active(c.side, c.targets);
    CBattleEngine& e = g_BattleEngine;
    EXPECT_TRUE(e.SkillButtonEnabled(0)) << c.name;
    EXPECT_FALSE(e.SkillButtonEnabled(1)) << c.name << ": only the acting general's";
    // The button returns 1 in either outcome. Whether the skill was used or is waiting shows only
    // in the state and in g_SkillTargetInput.
    ASSERT_EQ(e.UseSkillButton(0), 1) << c.name;
    if (c.touched >= 0) e.PickUnit(c.touched);
    // Touching enemy 6 for an ally skill must neither use the skill nor cancel the wait.
    if (c.reached < 0) {
      EXPECT_EQ(e.state, BST_PICK) << c.name;
      EXPECT_EQ(g_SkillTargetInput, 2) << c.name;
    } else {
      EXPECT_EQ(e.state, BST_SKILL) << c.name;
      EXPECT_EQ(units_->m_Unit[0].target[0], c.reached) << c.name;
      EXPECT_EQ(g_SkillTargetInput, 0) << c.name;
      EXPECT_EQ(units_->m_Unit[0].skillReady[0], 0) << c.name << ": the cool-down starts again";
    }
    TearDown();
  }
}

TEST_F(ManualPlay, TheButtonIsOffInAutomaticPlayOrWhileTheSkillIsNotReady) {
  Active(SIDE_SELF, 1);
  // The skill is ready here, so automatic play alone turns the button off. The next check reverses
  // the two conditions.
  g_AutoMode = 1;
  EXPECT_FALSE(g_BattleEngine.SkillButtonEnabled(0));
  g_AutoMode = 0;
  units_->m_Unit[0].skillReady[0] = 0;
  EXPECT_FALSE(g_BattleEngine.SkillButtonEnabled(0));
  EXPECT_EQ(g_BattleEngine.UseSkillButton(0), 0);
  // The message is refused and accepted under the same readiness condition as the button.
  EXPECT_EQ(g_BattleEngine.Message(10022, 0, 0), 0);
  units_->m_Unit[0].skillReady[0] = 1;
  EXPECT_EQ(g_BattleEngine.Message(10022, 0, 0), 1);
}
}  // namespace
