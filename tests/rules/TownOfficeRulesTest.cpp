// The town office's rules without a screen: the jobs' lengths and start conditions, what each
// finished job pays by level, the talent search's and the workshop's grade bands, and the
// upgrade prices in brass and then in gold coins up to level 10.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ProfileFixture.h"
#include "battle/UnitCtrl.h"
#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"
#include "save/TownOfficeRules.h"
#include "save/Util.h"

namespace {

// Checks the town office's job cycle on a test profile: StartTownJob sets a job working, and
// CollectTownJob pays a finished one by its building's level and returns it to idle. No test waits
// for a timer, because Finish writes the finished state straight into the globals that the rules
// read. The purses are held encoded, so they are read and set through g_Enc. Levels, counters and
// save marks are global too, so SetUp and the loops reset those that are compared with exact
// values.
class TownOffice : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    // Tests that set no level of their own rely on this, such as the talent search with its level
    // 1 odds.
    for (int& level : g_IncomeLevel) level = 1;
    std::memset(g_AchSuccCnt, 0, sizeof g_AchSuccCnt);
  }
  static int Value(_ENUMBER* n) { return g_Enc->GetValue(n); }
  // Brings a job to the state that CollectTownJob needs without calling StartTownJob, so no start
  // is counted or marked for saving in the tests that check what collecting does.
  static void Finish(int job) {
    g_InWorkState[job] = kJobFinished;
    g_InWorkTImer[job] = 0;
  }
};

TEST_F(TownOffice, AJobStartsOnceForItsLengthAndCountsForTheAchievement) {
  for (int j = 0; j < kTownJobs; ++j) {
    ASSERT_TRUE(StartTownJob(j)) << j;
    EXPECT_EQ(g_InWorkState[j], kJobWorking) << j;
    // The timers count milliseconds: 14400000 is 4 hours for the market and 21600000 is 6 hours
    // for the other jobs.
    EXPECT_EQ(g_InWorkTImer[j], j == kJobMarket ? 14400000 : 21600000) << j;
    EXPECT_FALSE(StartTownJob(j)) << "a working building starts again: " << j;
  }
  // The refused second starts add nothing, so the counter and both save sections stand at exactly
  // one per job.
  EXPECT_EQ(g_AchSuccCnt[kAchTownWork], kTownJobs);
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecTimerInfo), kTownJobs);
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecMission), kTownJobs);
  // Only a finished job pays; a working one is not collected early.
  EXPECT_FALSE(CollectTownJob(kJobMarket, nullptr));
  // Valid jobs run from 0 to kTownJobs - 1, so -1 and kTownJobs test the first index outside each
  // end.
  EXPECT_FALSE(StartTownJob(-1));
  EXPECT_FALSE(CollectTownJob(kTownJobs, nullptr));
}

TEST_F(TownOffice, FinishedJobsPayByLevel) {
  struct Case {
    int job, level;
    _ENUMBER* purse;
    int paid;
  } cases[] = {
      {kJobMarket, 1, &g_Gold, 2000},   {kJobMarket, 10, &g_Gold, 20000}, {kJobPatrol, 1, &g_Jewel, 6},
      {kJobPatrol, 10, &g_Jewel, 15},   {kJobFarm, 1, &g_Token, 5},       {kJobFarm, 7, &g_Token, 35},
  };
  for (const Case& c : cases) {
    g_IncomeLevel[c.job] = c.level;
    // The purses carry over from case to case, so the pay is checked as a difference from this
    // value.
    const int before = Value(c.purse);
    std::memset(g_AchSuccCnt, 0, sizeof g_AchSuccCnt);
    g_SaveCalls->ClearMarks();
    Finish(c.job);
    TownResult r;
    ASSERT_TRUE(CollectTownJob(c.job, &r)) << c.job;
    // The market pays 2000 a level and the farm 5 a level, so farm level 7 gives 35. The patrol
    // rows fit 5 plus the level: 6 at level 1 and 15 at level 10.
    EXPECT_EQ(r.amount, c.paid) << c.job << " level " << c.level;
    EXPECT_EQ(Value(c.purse), before + c.paid) << c.job << " level " << c.level;
    EXPECT_EQ(g_InWorkState[c.job], kJobIdle);
    EXPECT_EQ(g_SaveCalls->MarkCount(kSecData), 1);
    // Only the market's brass counts as brass won.
    EXPECT_EQ(g_AchSuccCnt[kAchBrassWon], c.job == kJobMarket ? c.paid : 0) << c.job;
    EXPECT_FALSE(CollectTownJob(c.job, &r)) << "collected twice";
  }
}

TEST_F(TownOffice, TheTrainingHallsBonusRunsAnHourAndHoldsItsStart) {
  g_IncomeBuffTimer = 0;
  Finish(kJobTraining);
  ASSERT_TRUE(CollectTownJob(kJobTraining, nullptr));
  EXPECT_EQ(g_IncomeBuffTimer, 3600000);
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecTimerInfo), 1);
  // The job itself is idle again after collecting, so it is the running bonus timer that refuses
  // the start. It holds back only this job here: the farm may start, and the hall may too once the
  // timer is 0.
  EXPECT_FALSE(CanStartTownJob(kJobTraining));
  EXPECT_TRUE(CanStartTownJob(kJobFarm));
  g_IncomeBuffTimer = 0;
  EXPECT_TRUE(StartTownJob(kJobTraining));
}

TEST_F(TownOffice, GradeBandsOfTheTalentSearchAndTheWorkshop) {
  struct Case {
    bool workshop;
    int level, r, grade;
  } cases[] = {
      {false, 1, 69, 0}, {false, 1, 70, 1}, {false, 1, 90, 2},  {false, 2, 59, 0},  {false, 2, 99, 2},
      {false, 3, 98, 2}, {false, 3, 99, 3}, {false, 4, 49, 0},  {false, 4, 99, 3},  {false, 5, 0, 1},
      {false, 5, 90, 3}, {false, 6, 60, 2}, {false, 8, 87, 2},  {false, 8, 88, 3},  {false, 9, 39, 1},
      {false, 10, 85, 3}, {false, 10, 99, 4},
      {true, 1, 699, 0}, {true, 1, 700, 1}, {true, 1, 900, 2},  {true, 1, 990, 3},  {true, 2, 600, 1},
      {true, 3, 599, 0}, {true, 4, 500, 1}, {true, 4, 990, 3},  {true, 4, 998, 4},  {true, 5, 699, 1},
      {true, 6, 600, 2}, {true, 8, 499, 1}, {true, 8, 989, 3},  {true, 8, 990, 4},  {true, 9, 699, 2},
      {true, 10, 600, 3}, {true, 10, 900, 4},
  };
  // Many rows sit on the two sides of a band's edge: at talent level 1 a roll of 69 gives grade 0
  // and 70 gives grade 1. Workshop rolls use a scale ten times finer, so at level 8 a roll of 989
  // gives grade 3 and 990 gives grade 4.
  for (const Case& c : cases)
    EXPECT_EQ(c.workshop ? WorkshopGrade(c.level, c.r) : TalentGrade(c.level, c.r), c.grade)
        << (c.workshop ? "workshop" : "talent") << " level " << c.level << " r " << c.r;
}

// Many searches on the generator: successes near the written chance, each one a general of the
// drawn grade in the roster; the workshop's items are real items of their grade below picture 1000.
TEST_F(TownOffice, SearchesFindGeneralsAndTheWorkshopMakesItems) {
  // At a chance of 0.84 the rate over 400 tries has a standard deviation of about 0.018, so the
  // tolerance of 0.06 below is a little over three deviations. Fewer tries would need a wider
  // tolerance.
  constexpr int kTries = 400;
  int found = 0;
  for (int i = 0; i < kTries; ++i) {
    // The roster is emptied each round, so a success leaves exactly one general, at index 0.
    inv_->Init();
    Finish(kJobTalent);
    TownResult r;
    ASSERT_TRUE(CollectTownJob(kJobTalent, &r));
    // A search that finds nobody still counts as collected: the call returns true and only
    // r.success is false.
    if (!r.success) continue;
    ++found;
    ASSERT_EQ(inv_->m_GetUnitCnt, 1);
    EXPECT_EQ(inv_->m_GetUnit[0].unitNum, r.unit);
    const _UNITINFO* info = g_UnitTable->GetUnitInfo(g_UnitTable->FindUnitInfoSlot(r.unit));
    ASSERT_NE(info, nullptr);
    // The drawn grade is an upper bound here; a general with a lower base grade passes as well.
    EXPECT_LE(info->baseGrade, r.grade);
    EXPECT_LE(r.grade, 2);  // level 1 finds grades 0 to 2
  }
  // Level 1: a roll of 0..83 of 100 succeeds.
  EXPECT_NEAR(found / static_cast<double>(kTries), 0.84, 0.06);
  EXPECT_GT(g_SaveCalls->MarkCount(kSecParty), 0);

  // The checks below need the top level: every job must succeed and give at least grade 2, while
  // at level 1 a low roll gives grade 0.
  g_IncomeLevel[kJobWorkshop] = 10;
  for (int i = 0; i < 50; ++i) {
    inv_->Init();
    Finish(kJobWorkshop);
    TownResult r;
    ASSERT_TRUE(CollectTownJob(kJobWorkshop, &r));
    ASSERT_TRUE(r.success);
    const _ITEMINFO* item = inv_->GetItemInfo(r.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->num[kItemNumGrade], r.grade);
    EXPECT_GE(r.grade, 2);
    EXPECT_LT(item->num[kItemNumId], 1000);
    EXPECT_EQ(inv_->GetUsedItemSlots(), 1);
  }
}

TEST_F(TownOffice, UpgradesCostBrassThenGoldCoinsAndStopAtTen) {
  struct Case {
    int level, brass, gold, result, brassLeft, goldLeft;
  } cases[] = {
      {1, 2499, 0, kUpgradeNoBrass, 2499, 0},
      {1, 2500, 0, kUpgraded, 0, 0},
      {5, 30000, 0, kUpgraded, 0, 0},
      {6, 99999, 39, kUpgradeNoGold, 99999, 39},
      {6, 0, 40, kUpgraded, 0, 0},
      {9, 0, 150, kUpgraded, 0, 50},
      {10, 99999, 999, kUpgradeMaxLevel, 99999, 999},
  };
  // The rows straddle the prices: at level 1, 2499 brass is one short and 2500 is spent to 0. From
  // level 6 the price is in gold coins only, so 40 coins suffice with no brass, and level 9 takes
  // 100 of 150.
  for (const Case& c : cases) {
    g_IncomeLevel[kJobFarm] = c.level;
    g_Enc->SetValue(&g_Gold, c.brass);
    g_Enc->SetValue(&g_Jewel, c.gold);
    g_SaveCalls->ClearMarks();
    EXPECT_EQ(UpgradeTownBuilding(kJobFarm), c.result) << "level " << c.level;
    EXPECT_EQ(Value(&g_Gold), c.brassLeft) << "level " << c.level;
    EXPECT_EQ(Value(&g_Jewel), c.goldLeft) << "level " << c.level;
    // A refused upgrade must leave the level, both purses and the save marks as they were.
    const bool done = c.result == kUpgraded;
    EXPECT_EQ(g_IncomeLevel[kJobFarm], done ? c.level + 1 : c.level);
    EXPECT_EQ(g_SaveCalls->MarkCount(kSecData), done ? 1 : 0);
  }
  // A level out of range from a damaged save counts as level 1.
  g_IncomeLevel[kJobMarket] = 42;
  EXPECT_EQ(UpgradePrice(kJobMarket), 2500);
  EXPECT_EQ(UpgradeTownBuilding(kTownJobs), kUpgradeBadJob);
}

}  // namespace
