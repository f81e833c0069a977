// The rewards a battle offers: the capture grade by id range, difficulty and roll, and the choice
// itself, which repeats from the same random state and offers nothing without a capture candidate.
#include <gtest/gtest.h>

#include <set>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattleRewards.h"
#include "battle/RulesReset.h"
#include "save/RandTable.h"

namespace {

TEST(BattleRewards, CaptureGradeAtTheRollBoundaries) {
  struct Case {
    int id, difficulty, roll, grade;
  } cases[] = {
      // generals 400..414
      {400, 0, 79, 0}, {414, 0, 80, 2}, {405, 1, 19, 0}, {405, 1, 20, 1}, {405, 1, 84, 1}, {405, 1, 85, 2},
      {405, 2, 9, 0},  {405, 2, 10, 1}, {405, 2, 69, 1}, {405, 2, 70, 2},
      // every other general
      {399, 0, 99, 0}, {415, 1, 74, 1}, {415, 1, 75, 2}, {120, 2, 49, 1}, {120, 2, 50, 2},
      // a difficulty outside 0..2 gives the base grade
      {405, 3, 99, 0}, {120, -1, 99, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaptureGrade(c.id, c.difficulty, c.roll), c.grade)
        << "id " << c.id << " difficulty " << c.difficulty << " roll " << c.roll;
}

class RewardChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRulesState();
    g_BattleInfo.captureId[0] = 120;
    g_BattleInfo.captureWeight[0] = 3;
    g_BattleInfo.captureId[2] = 405;
    g_BattleInfo.captureWeight[2] = 1;
    g_BattleInfo.itemGroup[0] = 1;
    g_BattleInfo.itemWeight[0] = 2;
    g_BattleInfo.itemGroup[1] = 77;  // no such group: never a candidate
    g_BattleInfo.itemWeight[1] = 5;
    g_SelectLevel = 2;
  }
  void TearDown() override { ResetRulesState(); }
};

TEST_F(RewardChoice, RepeatsFromTheSameStateAndOffersOnlyCandidates) {
  std::set<int> captured, items;
  for (int cursor = 0; cursor < 200; ++cursor) {
    g_RandTable.SetCursor(cursor);
    g_Rand48.SetState(1000 + static_cast<uint64_t>(cursor));
    ChooseBattleRewards();
    const BattleRewards first = g_Battle.rewards;
    g_RandTable.SetCursor(cursor);
    g_Rand48.SetState(1000 + static_cast<uint64_t>(cursor));
    ChooseBattleRewards();
    ASSERT_EQ(g_Battle.rewards.captureId, first.captureId) << cursor;
    ASSERT_EQ(g_Battle.rewards.captureGrade, first.captureGrade) << cursor;
    ASSERT_EQ(g_Battle.rewards.itemId, first.itemId) << cursor;
    captured.insert(first.captureId);
    items.insert(first.itemId);
    if (first.captureId == 120) {
      EXPECT_GE(first.captureGrade, 1);
    }
  }
  EXPECT_EQ(captured, (std::set<int>{0, 120, 405}));
  // Group 1's items and none; the broken drop entry never offers anything.
  for (int id : items) {
    if (id == 0) continue;
    bool inGroup = false;
    for (int k = 0; k < g_ItemGroupCnt[0]; ++k) inGroup |= g_ItemGroup[0][k] == id;
    EXPECT_TRUE(inGroup) << id;
  }
  EXPECT_GT(items.size(), 2u);
}

TEST_F(RewardChoice, NothingWithoutACaptureCandidateInAMatchOrInTheTutorial) {
  const int cursor = g_RandTable.Cursor();
  g_BattleInfo.captureWeight[0] = 0;
  g_BattleInfo.captureWeight[2] = 0;
  for (int i = 0; i < 50; ++i) {
    ChooseBattleRewards();
    EXPECT_EQ(g_Battle.rewards.itemId, 0);
    EXPECT_EQ(g_Battle.rewards.captureId, 0);
  }
  EXPECT_EQ(g_RandTable.Cursor(), cursor);  // the table is not drawn from

  SetUp();
  g_Pvp = 1;
  ChooseBattleRewards();
  EXPECT_EQ(g_RandTable.Cursor(), cursor);
  g_Pvp = 0;
  g_BattleType = BATTLE_TUTORIAL;
  const uint64_t generator = g_Rand48.State();
  ChooseBattleRewards();
  EXPECT_EQ(g_Rand48.State(), generator);
  EXPECT_EQ(g_Battle.rewards.captureId, 0);
}

}  // namespace
