// The rules behind the town's windows: mission counters and claims (goals and rewards doubling by
// grade, the surplus kept, daily counters stopping at their goal), the counters a battle start
// raises, and the created general (points, the checked resume, the record and the roster).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "SimWorld.h"
#include "battle/BattleMissions.h"
#include "battle/BattleState.h"
#include "battle/RulesReset.h"
#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "platform/Files.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Missions.h"
#include "save/NewGeneral.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

namespace {
// Runs the mission rules and the creation of a general on a SimWorld opened from the asset tree.
// Mission progress lives in global counters: raising adds to them, and a claim checks the counter
// against its goal, pays the reward and marks a save section. A creation is also held in globals,
// filled from PrepareNewGeneral through base values, skills and points until SetNewGeneral adds it
// to the unit table and the roster. Because all this state outlives a test, SetUp zeroes the
// counters and TearDown resets the rules.
class TownRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the world opens, so that TearDown puts back the root that was set before this
    // test.
    oldRoot_ = FilesAssetRoot();
    ASSERT_TRUE(world_.Open(STONEHARBORS_ASSETS));
    ASSERT_TRUE(world_.SetParty({{100}, {202}, {204}}, 0));
    // Cleared after the world and party are set up, so that a test expecting no marks at all
    // counts only its own calls.
    g_SaveCalls->ClearMarks();
    std::memset(g_daySuccCnt, 0, sizeof g_daySuccCnt);
    std::memset(g_AchSuccCnt, 0, sizeof g_AchSuccCnt);
    std::memset(g_AchGrade, 0, sizeof g_AchGrade);
  }
  void TearDown() override {
    FilesSetAssetRoot(oldRoot_);
    ResetRulesState();
  }
  SimWorld world_;
  std::string oldRoot_;
};

TEST_F(TownRules, AchievementClaimsDoubleGoalAndRewardAndKeepTheSurplus) {
  struct Case {
    int achievement, grade, count;
    int kind, paid, countAfter, goalAfter;
    bool stillDone;
  } cases[] = {
      // brass won: 15000 over the goal of 10000 are kept; the next goal is 20000
      {kAchBrassWon, 0, 25000, kRewardJewel, 3, 15000, 20000, false},
      // nine combinations cover the goals 3 and 6 in a row
      {kAchCombine, 0, 9, kRewardGold, 2000, 6, 6, true},
      {kAchCombine, 1, 6, kRewardGold, 4000, 0, 12, false},
      {kAchKills, 3, 80, kRewardJewel, 80, 0, 160, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "achievement " << c.achievement << " grade " << c.grade);
    // Setting the grade directly skips the earlier claims. Kills at grade 3 have a goal of 80, so
    // a count of 80 is spent to 0 and the next goal is 160.
    g_AchGrade[c.achievement] = c.grade;
    g_AchSuccCnt[c.achievement] = c.count;
    const int jewel = g_Enc->GetValue(&g_Jewel), gold = g_Enc->GetValue(&g_Gold);
    MissionReward paid;
    ASSERT_TRUE(ClaimAchievement(c.achievement, &paid));
    EXPECT_EQ(paid.kind, c.kind);
    EXPECT_EQ(paid.amount, c.paid);
    // Both purses are checked in every case, so a reward paid into the wrong one shows up as a
    // difference where 0 is expected.
    EXPECT_EQ(g_Enc->GetValue(&g_Jewel) - jewel, c.kind == kRewardJewel ? c.paid : 0);
    EXPECT_EQ(g_Enc->GetValue(&g_Gold) - gold, c.kind == kRewardGold ? c.paid : 0);
    EXPECT_EQ(g_AchSuccCnt[c.achievement], c.countAfter);
    EXPECT_EQ(g_AchGrade[c.achievement], c.grade + 1);
    EXPECT_EQ(AchievementGoal(c.achievement), c.goalAfter);
    // Being done is judged against the new goal: nine combinations less 3 leave 6, which meets the
    // next goal of 6 at once.
    EXPECT_EQ(AchievementDone(c.achievement), c.stillDone);
  }
  EXPECT_GT(g_SaveCalls->MarkCount(kSecData), 0);
  EXPECT_EQ(g_SaveAchieve, 1);
}

TEST_F(TownRules, AnUnfinishedOrDamagedAchievementPaysNothing) {
  g_AchSuccCnt[kAchDice] = 4;  // goal 5
  g_AchGrade[kAchVideo] = 200;  // a damaged grade: the goal stays within 32 bits
  g_AchSuccCnt[kAchVideo] = INT_MAX - 1;
  const int gold = g_Enc->GetValue(&g_Gold);
  EXPECT_FALSE(ClaimAchievement(kAchDice, nullptr));
  // Doubling 200 times would overflow an int, so the goal is held at INT_MAX. The count set above
  // is one below that, and the claim is therefore refused.
  EXPECT_EQ(AchievementGoal(kAchVideo), INT_MAX);
  EXPECT_FALSE(ClaimAchievement(kAchVideo, nullptr));
  // kAchievementCount is one past the last valid index.
  EXPECT_FALSE(ClaimAchievement(kAchievementCount, nullptr));
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), gold);
  EXPECT_EQ(g_AchGrade[kAchDice], 0);
  EXPECT_EQ(g_SaveCalls->TotalMarks(), 0);
}

TEST_F(TownRules, DailyCountersStopAtTheGoalAndAClaimHoldsUntilTheDayChange) {
  RaiseDayMission(kDayStageBattle, 3);
  RaiseDayMission(kDayStageBattle, 9);
  // Three and nine make 12, but the counter is cut to the goal of 5.
  EXPECT_EQ(g_daySuccCnt[kDayStageBattle], 5);  // shown and stored as the goal
  const int gold = g_Enc->GetValue(&g_Gold);
  MissionReward paid;
  ASSERT_TRUE(ClaimDayMission(kDayStageBattle, &paid));
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), gold + 2000);
  // The claim is recorded in the counter itself. A later raise must therefore leave this value
  // alone, or the same day's reward could be claimed again.
  EXPECT_EQ(g_daySuccCnt[kDayStageBattle], kDayMissionClaimed);
  RaiseDayMission(kDayStageBattle);
  EXPECT_EQ(g_daySuccCnt[kDayStageBattle], kDayMissionClaimed);
  EXPECT_FALSE(ClaimDayMission(kDayStageBattle, nullptr));
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), gold + 2000);

  // Dice are kept with the seize section, not with "data".
  g_SaveCalls->ClearMarks();
  const int dice = g_DiceCount;
  RaiseDayMission(kDayDice);
  ASSERT_TRUE(ClaimDayMission(kDayDice, nullptr));
  EXPECT_EQ(g_DiceCount, dice + 1);
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecSeizeOpen), 1);
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecData), 0);
}

TEST_F(TownRules, ABattleStartRaisesTheCountersOfItsKind) {
  RaiseBattleStartMissions(BATTLE_SEIZE);
  RaiseBattleStartMissions(BATTLE_PVP);
  RaiseBattleStartMissions(BATTLE_STAGE);
  RaiseBattleStartMissions(BATTLE_MTOM);
  // The four battle starts above raise the first four daily counters by one each and leave the
  // other four at 0.
  const int daily[kDayMissionCount] = {1, 1, 1, 1, 0, 0, 0, 0};
  for (int i = 0; i < kDayMissionCount; ++i) EXPECT_EQ(g_daySuccCnt[i], daily[i]) << "daily " << i;
  EXPECT_EQ(g_AchSuccCnt[kAchTownWork], 1);
  EXPECT_EQ(g_AchSuccCnt[kAchVideo], 1);
  // Starting a seize battle raises a daily counter but not the seize achievement.
  EXPECT_EQ(g_AchSuccCnt[kAchSeize], 0);
}

TEST_F(TownRules, PointsStayWithinThirtyAndNeverBelowZero) {
  // The type must be set before SetBasePointValue, which takes the base values from it: base value
  // 0 is 151 for type 2 here and 181 for type 3 in the resume test.
  g_GeneralSelectType = 2;
  SetBasePointValue();
  // No point has been placed yet, so there is none to take back.
  EXPECT_FALSE(MinGeneralValue(0));
  // There are 30 points for 31 tries: the first 30 put ten on each of three values and the last is
  // refused.
  for (int i = 0; i < 31; ++i) AddGeneralValue(i % 3);
  EXPECT_EQ(g_GeneralPoint, 0);
  EXPECT_EQ(g_GeneralValue[0] + g_GeneralValue[1] + g_GeneralValue[2], 30);
  EXPECT_FALSE(AddGeneralValue(0));
  EXPECT_FALSE(AddGeneralValue(3));  // turn speed takes no points
  EXPECT_TRUE(MinGeneralValue(1));
  EXPECT_EQ(g_GeneralPoint, 1);
  // One point is free and 29 are placed at this moment; the reset returns them all and keeps the
  // base values.
  ResetGeneralValues();
  EXPECT_EQ(g_GeneralPoint, 30);
  EXPECT_EQ(g_GeneralBaseValue[0], 151);
}

TEST_F(TownRules, FinishedGeneralsJoinTheTableAndTheRosterFrom600) {
  // Both sizes are taken first, because each new general is expected right behind the existing
  // entries.
  const int roster = g_Inventory->m_GetUnitCnt;
  const int table = g_LoadUnitCount;
  for (int n = 0; n < 2; ++n) {
    // The globals hold one creation at a time, so each pass prepares them and makes every choice
    // again.
    PrepareNewGeneral();
    g_GeneralSelectType = 0;
    g_GeneralSelectCountryIdx = 1;
    g_SelectGeneralslot = 5;
    SetBasePointValue();
    // The skills are drawn from generals of the chosen class, so the type has to be set by now.
    MakeSkill();
    std::strcpy(g_GeneralName, "관운장");
    // Twenty points go to value 1 and ten to value 2, which appear below as attack 54 + 20 and
    // defence 24 + 10, while hp stays at its base.
    for (int i = 0; i < 30; ++i) AddGeneralValue(i < 20 ? 1 : 2);
    const int index = SetNewGeneral();
    ASSERT_EQ(index, table + n);
    const _UNITINFO& u = g_UnitTable->m_UnitInfo[index];
    EXPECT_EQ(u.id, 600 + n);
    EXPECT_STREQ(u.name, "관운장");
    EXPECT_EQ(u.cls, 2);
    EXPECT_EQ(u.iconKind, 1);
    EXPECT_EQ(u.baseGrade, 2);
    EXPECT_EQ(u.stars, 5);
    // Both generals get 605 although their ids are 600 and 601, so the picture follows the chosen
    // slot 5 and not the id.
    EXPECT_EQ(u.graphicsId, 605);
    EXPECT_EQ(u.hp, 139);
    EXPECT_EQ(u.atk, 54 + 20);
    EXPECT_EQ(u.def, 24 + 10);
    EXPECT_EQ(u.tp, 6);  // turn speed and critical take no points
    EXPECT_EQ(u.cri, 3);
    // Each skill slot comes from a five-star general of the class.
    for (int k = 0; k < 3; ++k) {
      const int t = NewGeneralSkillTemplate(k);
      ASSERT_GE(t, 0) << "slot " << k;
      const _UNITINFO& from = g_UnitTable->m_UnitInfo[t];
      EXPECT_EQ(from.iconKind, 1);
      EXPECT_GT(from.stars, 4);
      EXPECT_EQ(u.skillKind[k], from.skillKind[k]);
      // The texts step by three for each skill, so slots 0, 1 and 2 start at 0, 3 and 6.
      EXPECT_STREQ(u.skillText[3 * k], from.skillText[3 * k]);
    }
    const _GETUNIT* g = g_Inventory->GetUnit(roster + n);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->unitNum, 600 + n);
    EXPECT_EQ(g->grade, 2);
  }
  EXPECT_EQ(g_NewUnitCount, 2);
  EXPECT_EQ(g_LoadUnitCount, table + 2);
  EXPECT_GT(g_SaveCalls->MarkCount(kSecNewGen), 0);
  EXPECT_GT(g_SaveCalls->MarkCount(kSecParty), 0);
}

TEST_F(TownRules, ASavedCreationIsCheckedBeforeItResumes) {
  PrepareNewGeneral();
  g_GeneralSelectType = 3;
  SetBasePointValue();
  MakeSkill();
  AddGeneralValue(0);
  g_GeneralStep = 2;
  // A good creation resumes untouched.
  const int active = g_GeneralActiveSkillIdx;
  CheckNewGeneralStep();
  EXPECT_EQ(g_GeneralStep, 2);
  EXPECT_EQ(g_GeneralPoint, 29);
  EXPECT_EQ(g_GeneralActiveSkillIdx, active);

  struct Bad {
    const char* what;
    void (*damage)();
  } bad[] = {
      {"step", [] { g_GeneralStep = 7; }},
      {"faction", [] { g_GeneralSelectCountryIdx = -1; }},
      {"picture", [] { g_SelectGeneralslot = 8; }},
      {"points", [] { g_GeneralPoint = 40; }},
      {"values", [] { g_GeneralValue[4] = 5; }},
      {"bases", [] { g_GeneralBaseValue[0] = 999; }},
      {"skills", [] { g_GeneralPassiveSkillIdx[1] = 100000; }},
  };
  // Each case damages the state that the previous check repaired, so every repair must leave a
  // creation that is valid as a whole.
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    b.damage();
    CheckNewGeneralStep();
    EXPECT_TRUE(g_GeneralStep >= 0 && g_GeneralStep <= 3);
    EXPECT_TRUE(g_GeneralSelectCountryIdx >= 0 && g_GeneralSelectCountryIdx <= 2);
    EXPECT_TRUE(g_SelectGeneralslot >= 0 && g_SelectGeneralslot <= 7);
    // Free and placed points must always add up to 30. A free count of 40, or 5 extra on a value
    // that takes no points, breaks this sum.
    int sum = g_GeneralPoint;
    for (int v : g_GeneralValue) sum += v;
    EXPECT_EQ(sum, 30);
    // 181 is the base for type 3, so the repair has to keep the type chosen at the start of the
    // test.
    EXPECT_EQ(g_GeneralBaseValue[0], 181);
    for (int k = 0; k < 3; ++k) EXPECT_GE(NewGeneralSkillTemplate(k), 0);
  }
}
}  // namespace
