// Citizen requests without a screen: the checks and costs of accepting and carrying a request out,
// refusing without losing popularity, the talker and the request drawn, the reward row of a day's
// popularity, and a damaged "questinfo" brought back to usable values.
#include <gtest/gtest.h>

#include "battle/RulesReset.h"
#include "save/CitizenRequestRules.h"
#include "save/Encryption.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

namespace {

class CitizenRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRulesState();
    InitProfile();
    g_Rand48.SetState(0x5EED);
    g_SaveCalls->ClearMarks();
  }
  void TearDown() override { ResetRulesState(); }
  // A request shown to the player with the given purse.
  static void Shown(int request, int food, int brass) {
    g_Enc->SetValue(&g_Token, food);
    g_Enc->SetValue(&g_Gold, brass);
    g_QuestIndex = request;
    g_PeopleAgree = kAgreeShown;
    g_PeopleQuestTime = kRequestTimeLimit;
    g_Popular = 0;
  }
};

TEST_F(CitizenRequests, AcceptChecksFirstAndCarryingOutTakesTheCost) {
  struct Case {
    int request, food, brass;
    int accepted, carried;  // RequestCheck of each step (carried only when accepted)
    int foodAfter, brassAfter, popularAfter;
  };
  const Case cases[] = {
      {0, 10, 0, kRequestPassed, kRequestPassed, 8, 0, 20},  // exactly 10 food passes, 2 are taken
      {0, 9, 0, kRequestNoFood, -1, 9, 0, 0},
      {1, 0, 0, kRequestPassed, kRequestNoFood, 0, 0, 0},  // no first check, but 4 food to carry out
      {1, 4, 0, kRequestPassed, kRequestPassed, 0, 0, 20},
      {2, 0, 999, kRequestNoBrass, -1, 0, 999, 0},
      {2, 0, 1999, kRequestPassed, kRequestNoBrass, 0, 1999, 0},  // accepted, then nothing taken
      {2, 0, 2000, kRequestPassed, kRequestPassed, 0, 0, 20},
      {3, 4, 0, kRequestNoPatrol, -1, 4, 0, 0},
      {3, 5, 0, kRequestPassed, kRequestPassed, 3, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "request " << c.request << " food " << c.food << " brass " << c.brass);
    Shown(c.request, c.food, c.brass);
    g_SaveCalls->ClearMarks();
    ASSERT_EQ(AcceptQuestRequest(), c.accepted);
    if (c.accepted == kRequestPassed) {
      EXPECT_EQ(g_PeopleAgree, kAgreeAnswered);
      EXPECT_EQ(g_PeopleQuestTime, 0);
      EXPECT_TRUE(RequestAccepted());
      EXPECT_EQ(g_SaveCalls->MarkCount(kSecQuestInfo), 1);
      EXPECT_EQ(CarryOutQuestRequest(), c.carried);
    } else {
      EXPECT_EQ(g_PeopleAgree, kAgreeShown);  // the bar stays, the time runs on
      EXPECT_EQ(g_SaveCalls->TotalMarks(), 0);
    }
    EXPECT_EQ(g_Enc->GetValue(&g_Token), c.foodAfter);
    EXPECT_EQ(g_Enc->GetValue(&g_Gold), c.brassAfter);
    EXPECT_EQ(g_Popular, c.popularAfter);
    const bool done = c.carried == kRequestPassed;
    EXPECT_EQ(g_QuestIndex, done ? -1 : c.request);
    EXPECT_EQ(g_SaveCalls->MarkCount(kSecData), done ? 1 : 0);
  }
  // A carried-out request cannot be paid twice.
  EXPECT_EQ(CarryOutQuestRequest(), kRequestNone);
  EXPECT_EQ(g_Popular, 20);
}

TEST_F(CitizenRequests, RefusingEndsTheRequestAndPopularityNeverGoesBelowZero) {
  for (int popular : {-5, 0, 35}) {
    Shown(1, 30, 0);
    g_Popular = popular;
    ASSERT_TRUE(RefuseQuestRequest());
    EXPECT_EQ(g_Popular, popular < 0 ? 0 : popular);
    EXPECT_EQ(g_PeopleAgree, kAgreeAnswered);
    EXPECT_EQ(g_QuestIndex, -1);
    EXPECT_EQ(g_PeopleQuestTime, 0);
    EXPECT_FALSE(RequestAccepted());
  }
  // Only a shown request can be refused: the timer's late refusal of an answered one does nothing.
  EXPECT_FALSE(RefuseQuestRequest());
  AddPopularity(-40);
  EXPECT_EQ(g_Popular, 0);
}

TEST_F(CitizenRequests, TheTalkerNeverStandsInSlotThreeAndHisTapDrawsARequest) {
  for (int32_t roll : {0, 3, 6, 7, 10, 13, 2147483646}) {
    const int slot = TalkSlotOfRoll(roll);
    EXPECT_EQ(slot, roll % 7 == 3 ? 0 : roll % 7) << roll;
  }
  ASSERT_EQ(ShowQuestRequest(), -1);  // nobody talks yet
  const int slot = PlaceQuestTalker();
  ASSERT_GE(slot, 0);
  EXPECT_NE(slot, 3);
  EXPECT_LT(slot, kRequestTalkSlots - 1);
  EXPECT_EQ(g_QuestTalk, slot);
  EXPECT_EQ(g_PeopleAgree, kAgreeTalker);
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecQuestInfo), 1);
  // The hour's message comes every frame: the talker stays where he is.
  EXPECT_EQ(PlaceQuestTalker(), -1);
  EXPECT_EQ(g_QuestTalk, slot);
  const int request = ShowQuestRequest();
  ASSERT_GE(request, 0);
  ASSERT_LT(request, kCitizenRequests);
  EXPECT_EQ(CurrentRequest(), &kCitizenRequestTable[request]);
  EXPECT_EQ(g_QuestTalk, -1);
  EXPECT_EQ(g_PeopleAgree, kAgreeShown);
  EXPECT_EQ(g_PeopleQuestTime, kRequestTimeLimit);
  EXPECT_EQ(PlaceQuestTalker(), -1);  // no second talker while a request is under way
}

TEST_F(CitizenRequests, ADaysPopularityEarnsItsRow) {
  const int rows[][2] = {{-3, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {60, 3}, {99, 4}, {100, 5}, {480, 5}};
  for (const auto& r : rows) EXPECT_EQ(PeopleRewardTier(r[0]), r[1]) << r[0];
}

TEST_F(CitizenRequests, ADamagedQuestInfoIsBroughtBackToUsableValues) {
  struct Case {
    int agree, index, talk;
    int64_t time;
    int popular;
    int agreeAfter, indexAfter, talkAfter;
    int64_t timeAfter;
    int popularAfter;
  };
  const Case cases[] = {
      {9, 2, 4, 1000, 5, 0, 2, 4, 1000, 5},          // an unknown state: no request under way
      {1, -1, 12, 0, 0, 1, -1, -1, 0, 0},            // a talker beyond the town's slots
      {2, 7, -1, 5000, -8, 2, -1, -1, 0, 0},         // a request that does not exist can only run out
      {2, 3, -1, -40, 60, 2, 3, -1, 0, 60},          // a negative time left has run out
      {3, 2, 5, 1200, 10, 3, 2, 5, 1200, 10},        // anything in range is kept as it was written
  };
  for (const Case& c : cases) {
    g_PeopleAgree = c.agree;
    g_QuestIndex = c.index;
    g_QuestTalk = c.talk;
    g_PeopleQuestTime = c.time;
    g_Popular = c.popular;
    CheckQuestInfo();
    SCOPED_TRACE(testing::Message() << "agree " << c.agree << " index " << c.index << " talk " << c.talk);
    EXPECT_EQ(g_PeopleAgree, c.agreeAfter);
    EXPECT_EQ(g_QuestIndex, c.indexAfter);
    EXPECT_EQ(g_QuestTalk, c.talkAfter);
    EXPECT_EQ(g_PeopleQuestTime, c.timeAfter);
    EXPECT_EQ(g_Popular, c.popularAfter);
  }
  g_PeopleAgree = kAgreeShown;
  g_QuestIndex = -1;
  g_PeopleQuestTime = 0;
  EXPECT_TRUE(RequestTimedOut());
}

}  // namespace
