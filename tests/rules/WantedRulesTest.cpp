// The wanted hunt's rules without a screen: which regions and targets the stage progress opens,
// the search's ticket and its five events, what each event gives and saves, and recruiting
// after five catches.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "ProfileFixture.h"
#include "save/Encryption.h"
#include "save/Missions.h"
#include "save/WantedRules.h"

namespace {

// Tests the wanted hunt by setting its globals and calling the rules directly. Stage progress
// decides which regions and targets are open, a search turns a ticket into an event, and
// ApplyWantedEvent carries out the events other than the battle. Catches are counted per region
// and target, and RecruitWanted trades five of them for a general in the roster. SetUp clears the
// achievement counters and save marks, because the tests compare these exactly.
class WantedRules : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    std::memset(g_AchSuccCnt, 0, sizeof g_AchSuccCnt);
    g_SaveCalls->ClearMarks();
  }
  static int Value(_ENUMBER* n) { return g_Enc->GetValue(n); }
};

TEST_F(WantedRules, RegionsAndTheirSecondTargetsOpenWithTheirWorlds) {
  std::memset(g_ClearInfo, 0, sizeof g_ClearInfo);
  // The first index is the difficulty and the second the world, both from 0. A region needs its
  // world's easy stages open, and its second target needs the normal ones as well.
  g_ClearInfo[0][0][0] = 2;  // world 1 easy cleared
  g_ClearInfo[1][0][0] = 1;  // world 1 normal open
  g_ClearInfo[0][1][0] = 1;  // world 2 easy open, normal locked
  g_ClearInfo[1][2][0] = 1;  // world 3 normal open without its easy: the region stays shut
  struct {
    int region;
    bool open, second;
  } rows[] = {{0, true, true}, {1, true, false}, {2, false, false}, {5, false, false}, {-1, false, false}, {6, false, false}};
  // Regions run from 0 to 5, so the rows for -1 and 6 test both ends.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.region);
    EXPECT_EQ(WantedRegionOpen(r.region), r.open);
    EXPECT_EQ(WantedTargetOpen(r.region, 0), r.open);
    EXPECT_EQ(WantedTargetOpen(r.region, 1), r.second);
  }
  EXPECT_FALSE(WantedTargetOpen(0, 2));
  EXPECT_EQ(WantedUnit(0, 0), 223);
  EXPECT_EQ(WantedUnit(5, 1), 17);
  EXPECT_EQ(WantedUnit(6, 0), -1);
}

TEST_F(WantedRules, ASearchSpendsATicketAndDrawsOnlyTheFiveEvents) {
  std::set<int> seen;
  // There must be enough rounds for all five events to turn up, since the set is compared exactly
  // after the loop.
  for (int round = 0; round < 100; ++round) {
    // One ticket is given per round, so the second search of the round finds none and must not
    // push the count below 0.
    g_WantedCnt = 1;
    const int event = SearchWanted();
    seen.insert(event);
    ASSERT_EQ(g_WantedCnt, 0);
    ASSERT_EQ(SearchWanted(), kWantedNone) << "no ticket, no search";
    ASSERT_EQ(g_WantedCnt, 0);
  }
  EXPECT_EQ(seen, (std::set<int>{kWantedFound, kWantedFood, kWantedTreasure, kWantedRumour, kWantedFunds}));
  // Of the 200 searches only the 100 that spent a ticket mark the section.
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecSeizeOpen), 100);
  for (int e : seen) {
    EXPECT_NE(WantedEventNotice(e), nullptr) << e;
    EXPECT_GE(WantedEventPicture(e), 0) << e;
  }
  EXPECT_EQ(WantedEventPicture(kWantedNone), -1);
}

TEST_F(WantedRules, EachEventGivesItsEffectAndSavesWhatChanged) {
  struct {
    int event, popularity;
    int food, gold, brass, popularityAfter, brassAchievement, section;
  } rows[] = {
      {kWantedFood, 30, 10, 0, 0, 30, 0, kSecData},
      {kWantedTreasure, 30, 0, 1, 0, 30, 0, kSecData},
      {kWantedFunds, 30, 0, 0, 1000, 30, 1000, kSecData},
      {kWantedRumour, 30, 0, 0, 0, 20, 0, kSecQuestInfo},
      {kWantedRumour, 5, 0, 0, 0, 0, 0, kSecQuestInfo},  // never below nothing
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.event);
    g_Popular = r.popularity;
    g_AchSuccCnt[kAchBrassWon] = 0;
    g_SaveCalls->ClearMarks();
    // The table's words differ from the globals: food is g_Token, gold is g_Jewel and brass is
    // g_Gold.
    const int food = Value(&g_Token), gold = Value(&g_Jewel), brass = Value(&g_Gold);
    ASSERT_TRUE(ApplyWantedEvent(r.event));
    EXPECT_EQ(Value(&g_Token) - food, r.food);
    EXPECT_EQ(Value(&g_Jewel) - gold, r.gold);
    EXPECT_EQ(Value(&g_Gold) - brass, r.brass);
    // A rumour takes 10 popularity, so 30 becomes 20, while 5 stops at 0.
    EXPECT_EQ(g_Popular, r.popularityAfter);
    EXPECT_EQ(g_AchSuccCnt[kAchBrassWon], r.brassAchievement);
    EXPECT_EQ(g_SaveCalls->MarkCount(r.section), 1);
    EXPECT_NE(WantedEventResult(r.event), nullptr);
  }
  // The battle and unknown events give nothing here.
  g_SaveCalls->ClearMarks();
  for (int e : {0, 1, 4, 9, -1}) EXPECT_FALSE(ApplyWantedEvent(e)) << e;
  EXPECT_EQ(g_SaveCalls->TotalMarks(), 0);
}

TEST_F(WantedRules, FiveCatchesRecruitTheTargetAndAFullRosterKeepsThem) {
  // g_CatchCnt1 counts catches of a region's target 0 and g_CatchCnt2 those of target 1. Ten
  // catches therefore pay for two recruits, and four for none.
  g_CatchCnt1[2] = 10;
  g_CatchCnt2[2] = 4;
  const int owned = inv_->m_GetUnitCnt;
  EXPECT_EQ(RecruitWanted(2, 1), -1) << "four catches are too few";
  EXPECT_EQ(RecruitWanted(2, 0), 221);
  EXPECT_EQ(g_CatchCnt1[2], 5);
  EXPECT_TRUE(WantedCanRecruit(2, 0));
  // The same general may be recruited twice and takes a second roster entry.
  EXPECT_EQ(RecruitWanted(2, 0), 221);
  EXPECT_EQ(g_CatchCnt1[2], 0);
  EXPECT_EQ(RecruitWanted(2, 0), -1);
  ASSERT_EQ(inv_->m_GetUnitCnt, owned + 2);
  EXPECT_EQ(inv_->GetUnit(owned)->unitNum, 221);
  EXPECT_GE(g_SaveCalls->MarkCount(kSecParty), 2);
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecData), 2);

  EXPECT_TRUE(CountWantedCatch(4, 1));
  EXPECT_EQ(g_CatchCnt2[4], 1);
  EXPECT_FALSE(CountWantedCatch(6, 0));
  EXPECT_FALSE(CountWantedCatch(0, 2));

  g_CatchCnt2[3] = 5;
  // Only the count is raised to make the roster look full, with no entries behind it, so it is put
  // back at the end.
  inv_->m_GetUnitCnt = kGetUnitHardLimit;
  EXPECT_EQ(RecruitWanted(3, 1), -1);
  EXPECT_EQ(g_CatchCnt2[3], 5) << "a refused recruit spends no catch";
  inv_->m_GetUnitCnt = owned + 2;
}

}  // namespace
