// The battle kinds with rules of their own, fought automatically from the built game data: the
// seize battle's carried lives and death marks, the 1 vs 1 rounds and elimination, the boss raid's
// damage total, and where each kind's victory goes.
#include <gtest/gtest.h>

#include <vector>

#include "SimWorld.h"
#include "battle/BattleCtrl.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattleKinds.h"
#include "battle/BattlePrepare.h"
#include "battle/BattleView.h"
#include "battle/RulesReset.h"
#include "battle/UnitCtrl.h"
#include "platform/Files.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

namespace {
// Keeps the round numbers in the order the battle announces them, so a test can compare the whole
// sequence and not just the last round.
class RoundBanners : public NullBattleView {
 public:
  void RoundBanner(int number) override { shown.push_back(number); }
  std::vector<int> shown;
};

// Fixture that owns the simulated world and the banner recorder. The battle code reaches the
// recorder through a global pointer, so its registration has to end within the fixture's life.
class BattleKinds : public ::testing::Test {
 protected:
  // The old asset root is saved before anything can fail, because TearDown still runs after a
  // failed assertion here and puts that root back.
  void SetUp() override {
    oldRoot_ = FilesAssetRoot();
    ASSERT_TRUE(world_.Open(STONEHARBORS_ASSETS));
    SetBattleView(&banners_);
  }
  // The view is detached first: banners_ dies with the fixture, and the global pointer would
  // otherwise outlive it.
  void TearDown() override {
    SetBattleView(nullptr);
    FilesSetAssetRoot(oldRoot_);
    ResetRulesState();
  }
  // A failed assertion in this helper returns from the helper alone; the calling test goes on to
  // its next line.
  void Party(int level) {
    ASSERT_TRUE(world_.SetParty({{100, -1, level}, {202, -1, level}, {204, -1, level}}, 0));
  }
  void Load(int kind, const char* path) { world_.LoadBattle(kind, path, 0, 0, 1); }
  SimWorld world_;
  RoundBanners banners_;
  std::string oldRoot_;
};

TEST_F(BattleKinds, ASeizeBattleCarriesTheLivesInAndOut) {
  Party(30);
  Load(BATTLE_SEIZE, "battledata/seize/s1.btl");
  int seenEnemy[3] = {}, seenPlayer[3] = {};
  world_.beforeBattle = [&] {
    g_CurSeizeIdx = 0;
    g_SeizeInfo[0][0] = 1;
    g_enemyLife[0][0] = 0;   // fell in an earlier battle: absent
    g_enemyLife[0][2] = 7;   // wounded
    g_Inventory->SetSeizeLife(1, 0);   // the second general fell earlier
    g_Inventory->SetSeizeLife(2, 40);  // the third carries a wound
    g_SaveCalls->ClearMarks();
  };
  const AutoBattleOutcome out = world_.Run(3);
  for (int i = 0; i < 3; ++i) {
    seenEnemy[i] = g_enemyLife[0][i];
    seenPlayer[i] = g_Inventory->m_SeizeLife[i];
  }
  ASSERT_EQ(out.result, 1);
  EXPECT_EQ(g_PlayState, 101);
  EXPECT_EQ(g_BattleEngine.state, BST_VICTORY) << "a seize victory goes back at once, no result panel";
  EXPECT_EQ(g_SeizeInfo[0][0], 2) << "the city is won";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(seenEnemy[i], 0) << "every enemy of a won city is down, enemy " << i;
  EXPECT_EQ(seenPlayer[1], 0) << "the fallen general stays fallen";
  // General 0 may have stood or fallen, but -1, the mark for full life, must have given way to a
  // real count.
  EXPECT_GE(seenPlayer[0], 0);
  // What is left of the wound depends on the fight, so only its upper bound, the seeded 40, is
  // checked.
  EXPECT_LE(seenPlayer[2], 40) << "a wound never heals between seize battles";
  EXPECT_GT(g_SaveCalls->MarkCount(kSecSeizeInfo), 0);
  EXPECT_GT(g_SaveCalls->MarkCount(kSecSeizeOpen), 0);
}

// Calls SetUpBattle without fighting, so the seeded lives can be compared exactly. Enemy i stands
// in slot 5 + i and the general of seize place i in slot i: the 7 given to enemy 2 shows up in
// slot 7.
TEST_F(BattleKinds, SeededSeizeLivesDecideWhoStands) {
  Party(30);
  Load(BATTLE_SEIZE, "battledata/seize/s1.btl");
  g_CurSeizeIdx = 0;
  InitProfile();
  g_Inventory->Init();
  for (int i = 0; i < 3; ++i) {
    g_Inventory->InsertGetUnit(i == 0 ? 100 : i == 1 ? 202 : 204, -1);
    // Uses i both as general and as place, which relies on a fresh inventory numbering its
    // generals 0, 1, 2 in the order they are inserted.
    g_Inventory->SetSeizeParty(i, i);
  }
  // Enemy 1 is left unseeded on purpose: the full-life check on slot 6 needs the -1 it already
  // holds.
  g_enemyLife[0][0] = 0;
  g_enemyLife[0][2] = 7;
  g_Inventory->SetSeizeLife(1, 0);
  g_Inventory->SetSeizeLife(2, 40);
  g_BattleType = BATTLE_SEIZE;
  g_BattleInfo = world_.BattleInfo();
  int team[5];
  SetUpBattle(team);
  const CUnitCtrl& u = *g_UnitCtrl;
  EXPECT_EQ(u.m_Unit[5].id, -1) << "life 0: the enemy is not on the field";
  EXPECT_NE(u.m_Unit[6].id, -1);
  EXPECT_EQ(u.m_Unit[6].hp, u.m_Unit[6].maxHp) << "-1 keeps full life";
  EXPECT_EQ(u.m_Unit[7].hp, 7);
  EXPECT_NE(u.m_Unit[0].id, -1);
  EXPECT_EQ(u.m_Unit[1].id, -1);
  EXPECT_EQ(u.m_Unit[2].hp, 40);
}

TEST_F(BattleKinds, GeneralsFallenInASeizeLeaveTheSeizeParty) {
  Party(1);
  Load(BATTLE_SEIZE, "battledata/seize/s10.btl");
  // The city index is one less than the number in the battle's file name, so s10 goes with 9, as
  // s1 goes with 0 above.
  world_.beforeBattle = [] { g_CurSeizeIdx = 9; };
  const AutoBattleOutcome out = world_.Run(0);
  ASSERT_EQ(out.result, 2);
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(g_Inventory->m_SeizeFlag[g], 1) << g;
    EXPECT_EQ(g_Inventory->m_SeizeLife[g], 0) << g;
    EXPECT_EQ(g_Inventory->m_SeizeParty[g], -1) << g;
  }
  EXPECT_EQ(g_SeizeInfo[0][9], 0) << "a lost city is not won";
}

TEST_F(BattleKinds, AOneVsOneIsFoughtOverThreeRounds) {
  struct Case {
    int partyLevel, opponentLevel, result, score;
  } cases[] = {{30, 1, 1, 1}, {1, 60, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partyLevel);
    Party(c.partyLevel);
    g_MtomSlot = 0;
    // Entry 0 is the one g_MtomSlot selects, and all three opponents get the same level so that
    // the outcome is one-sided.
    g_VSInfo[0] = {{200, 101, 1}, {c.opponentLevel, c.opponentLevel, c.opponentLevel}, {}, 0, c.opponentLevel};
    Load(BATTLE_MTOM, "battledata/mtm/m1.btl");
    // The recorder lives through both cases; without this the second would still hold the first
    // one's 1, 2, 3.
    banners_.shown.clear();
    const AutoBattleOutcome out = world_.Run(11);
    ASSERT_EQ(out.result, c.result);
    EXPECT_EQ(g_VsSocre, c.score);
    EXPECT_EQ(g_PlayState, 104);
    if (c.result == 1) {
      EXPECT_EQ(banners_.shown, (std::vector<int>{1, 2, 3})) << "one round per opponent";
    } else {
      // All three fight; each fall from the front places makes the next general walk up and
      // opens the next round.
      for (int s = 0; s < 3; ++s) EXPECT_EQ(g_UnitCtrl->m_Unit[s].eliminated, 1) << s;
      EXPECT_GE(g_MState, 1);
      std::vector<int> rounds;
      // The last banner is g_MState + 1, so a final state of 1 expects rounds 1 and 2, and a state
      // of 2 expects 1, 2 and 3.
      for (int r = 1; r <= g_MState + 1; ++r) rounds.push_back(r);
      EXPECT_EQ(banners_.shown, rounds);
    }
  }
}

TEST_F(BattleKinds, ABossRaidAddsUpTheDamageAndGoesBack) {
  Party(40);
  Load(BATTLE_BOSS, "battledata/boss/boss1.btl");
  const AutoBattleOutcome out = world_.Run(5);
  // Winning and losing are both accepted, since the damage total counts either way; only an
  // undecided battle fails.
  ASSERT_NE(out.result, 0);
  EXPECT_GT(g_BossTotalDemage, 0);
  EXPECT_EQ(g_PlayState, 108);
  EXPECT_NE(g_BattleEngine.state, BST_RESULT) << "a boss raid shows no result panel";
}
}  // namespace
