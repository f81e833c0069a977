// The countdowns of a frame, their catch-up over a long step, and the day change with its
// popularity reward.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "RunProgram.h"
#include "core/FrameGlobals.h"
#include "gfx/PopupCtrl.h"
#include "save/AdTimers.h"
#include "save/DayChange.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/Util.h"
#include "shell/GameTimers.h"
#include "shell/StartValues.h"

namespace {
using TimersTest = LobbyTest;

TEST_F(TimersTest, FoodComesBackOneEveryFiveMinutesUpToTheMaximum) {
  struct Case {
    int food, timer;
    int64_t d;
    int foodAfter, timerAfter;
  };
  // One food takes 300000 ms. An hour from 10 food is twelve steps, giving 22; from 25 it would
  // give 37 but stops at 30. With 1000 ms left, 301000 ms brings one food after the first second
  // and another after the full 300000, so 20 becomes 22. A full store holds the timer at its start
  // value.
  const Case cases[] = {
      {29, 300000, 299999, 29, 1},       {29, 300000, 300000, 30, 300000}, {30, 1234, 50, 30, 300000},
      {10, 300000, 3600000, 22, 300000}, {25, 300000, 3600000, 30, 300000}, {20, 1000, 301000, 22, 300000},
      {29, 300000, -5000, 29, 300000},  // a clock set back counts nothing
  };
  for (const Case& c : cases) {
    g_Enc->SetValue(&g_MAXToken, 30);
    g_Enc->SetValue(&g_Token, c.food);
    g_TokenTimer = c.timer;
    CountDownTimers(c.d, false);
    EXPECT_EQ(g_Enc->GetValue(&g_Token), c.foodAfter) << c.food << " after " << c.d;
    EXPECT_EQ(g_TokenTimer, c.timerAfter) << c.food << " after " << c.d;
  }
}

TEST_F(TimersTest, OneShotTimersEndWithTheirEffect) {
  g_WantedCnt = 0;
  // One step of 60000 ms covers every timer set here, most of them with time to spare. The wanted
  // and boss raid timers start over at 60000 and 7200000, while the shop, work and income timers
  // stay at 0.
  g_WantedTimer = 60000;
  g_ShopTimer = 1000;
  g_SetItemList = 0;
  g_InWorkTImer[1] = 500;
  g_InWorkState[1] = 1;
  g_BossRaidTime = 100;
  g_IncomeBuffTimer = 10;
  g_PeopleQuestTime = 999;
  g_QuestTalk = 3;
  CountDownTimers(60000, false);
  EXPECT_EQ(g_WantedCnt, 5);
  EXPECT_EQ(g_WantedTimer, 60000);
  EXPECT_EQ(g_ShopTimer, 0);
  EXPECT_EQ(g_SetItemList, 1);
  EXPECT_EQ(g_InWorkState[1], 2);
  EXPECT_EQ(g_InWorkTImer[1], 0);
  EXPECT_EQ(g_BossRaidTime, 7200000);
  EXPECT_EQ(g_IncomeBuffTimer, 0);
  EXPECT_EQ(g_QuestTalk, -1);
  // The wanted timer runs only while there are no searches.
  g_WantedCnt = 2;
  g_WantedTimer = 60000;
  CountDownTimers(70000, false);
  EXPECT_EQ(g_WantedCnt, 2);
  EXPECT_EQ(g_WantedTimer, 60000);
}

TEST_F(TimersTest, VideoCooldownsGiveAViewBackAndNameTheSoonestWhenAllCool) {
  for (int i = 0; i < 22; ++i) {
    g_UnityAdTimer[i].count = 0;
    g_UnityAdTimer[i].maxCount = 1;
    // 7 and 22 share no factor, so the 22 waits all differ, from 100000 to 121000 ms, and the
    // shortest is unique. Slot 0 has 100000 and the next is slot 19 with 101000, as 19 * 7 = 133
    // leaves 1.
    g_UnityAdTimer[i].remain = 100000 + 1000 * ((i * 7) % 22);
  }
  // A step of 1 ms ends no cooldown; it only lets the countdown work out the soonest slot.
  CountDownTimers(1, false);
  EXPECT_EQ(g_MinUnityTimerSlot, 0);  // (0 * 7) % 22 = 0: the shortest
  // 100001 ms have now passed, which ends slot 0 and leaves slot 19 with 999 ms.
  CountDownTimers(100000, false);
  EXPECT_EQ(g_UnityAdTimer[0].count, 1);
  EXPECT_EQ(g_UnityAdTimer[0].remain, 0);
  EXPECT_EQ(g_MinUnityTimerSlot, -1);  // one record is ready
  CountDownTimers(100000, false);
  EXPECT_EQ(g_UnityAdTimer[0].count, 1);  // never above its maximum
  g_VungleTimer.count = 0;
  // The step equals the wait exactly, so reaching 0 is enough to give the view back.
  g_VungleTimer.remain = 900000;
  CountDownTimers(900000, false);
  EXPECT_EQ(g_VungleTimer.count, 1);
}

TEST_F(TimersTest, DayChangeWaitsForTheTownThenResetsAndPaysYesterdaysPopularity) {
  struct Case {
    int popular, tier, dice, brass, honour, food, jewel;
  };
  // The rows sit on the edges of the tiers: 19 earns nothing and 20 the first tier, 79 the third
  // and 80 the fourth. From 100 on the tier stays 5, so 250 pays the same. The dice come to 5 plus
  // the tier, so even tier 0 refills them to 5.
  const Case cases[] = {{0, 0, 5, 0, 0, 0, 0},           {19, 0, 5, 0, 0, 0, 0},
                        {20, 1, 6, 0, 0, 0, 0},          {40, 2, 7, 1000, 0, 0, 0},
                        {79, 3, 8, 3000, 50, 0, 0},      {80, 4, 9, 5000, 100, 10, 0},
                        {100, 5, 10, 8000, 200, 30, 10}, {250, 5, 10, 8000, 200, 30, 10}};
  MakeReturningPlayer();
  for (const Case& c : cases) {
    g_Util->GetDate();
    // Any day other than today counts as a change, so this picks 1, or 2 when today is the 1st.
    g_StartDay = g_Util->m_Day == 1 ? 2 : 1;
    g_Popular = c.popular;
    // Spent or used values, so that each reset below shows as a change.
    g_DiceCount = 0;
    g_VsToken = 0;
    g_WantedCnt = 0;
    g_SeizeToken = 0;
    g_daySuccCnt[3] = 4;
    g_SeizeInfo[0][3] = 2;
    g_PeopleAgree = 3;
    g_GetPeopleReward = 0;
    const int brass = g_Enc->GetValue(&g_Gold), honour = g_Enc->GetValue(&g_HonnerPoint),
              food = g_Enc->GetValue(&g_Token), jewel = g_Enc->GetValue(&g_Jewel);
    // With false the change is put off and the start day is kept, so the next call with true still
    // finds it due.
    EXPECT_FALSE(CheckDayChange(false));
    EXPECT_EQ(g_DiceCount, 0);
    ASSERT_TRUE(CheckDayChange(true)) << c.popular;
    EXPECT_FALSE(CheckDayChange(true));  // once a day
    EXPECT_EQ(g_StartDay, g_Util->m_Day);
    EXPECT_EQ(g_GetPeopleReward, c.tier) << c.popular;
    EXPECT_EQ(g_DiceCount, c.dice) << c.popular;
    EXPECT_EQ(g_Enc->GetValue(&g_Gold) - brass, c.brass) << c.popular;
    EXPECT_EQ(g_Enc->GetValue(&g_HonnerPoint) - honour, c.honour) << c.popular;
    EXPECT_EQ(g_Enc->GetValue(&g_Token) - food, c.food) << c.popular;
    EXPECT_EQ(g_Enc->GetValue(&g_Jewel) - jewel, c.jewel) << c.popular;
    EXPECT_EQ(g_Popular, 0);
    EXPECT_EQ(g_VsToken, 10);
    EXPECT_EQ(g_WantedCnt, 5);
    EXPECT_EQ(g_SeizeToken, kSeizeTokens);
    EXPECT_EQ(g_daySuccCnt[3], 0);
    EXPECT_EQ(g_SeizeInfo[0][0], 1);
    EXPECT_EQ(g_SeizeInfo[0][3], 0);
    EXPECT_EQ(g_PeopleAgree, 0);
    EXPECT_EQ(g_Inventory->m_SeizeParty[0], g_Inventory->m_Party[0]);
    ASSERT_EQ(PopupCode(), -1);
    // Exactly one notice appears in every row, also in those where no reward is due.
    EXPECT_EQ(g_PopupCtrl->GetCount(), 1);
    g_PopupCtrl->Destroy();
    // What changed is in the files.
    g_FileManager->FastProcess();
    // The save step above has to run first, since the files are read back from disk here.
    const std::string mission = ReadText(g_FileManager->DataDir() + "/mission");
    EXPECT_NE(mission.find(";0;0;0;0;0;0;0;0;"), std::string::npos) << mission;
    const std::string quest = ReadText(g_FileManager->DataDir() + "/questinfo");
    // The text ends in a semicolon, so the search starts one character before it and finds the
    // separator in front of the last field. For "7;3;0;" it stops at index 3 and the rest is "0;".
    EXPECT_EQ(quest.substr(quest.rfind(';', quest.size() - 2) + 1), "0;") << quest;
  }
}

// The single draw's row shows the free picture as soon as the timer code says the free summon is
// ready, with no hotel frame between, and loses it with the free draw.
TEST_F(TimersTest, TheHotelsFreeRowTurnsWhenTheFreeSummonIsReadyAndBackWhenItIsDrawn) {
  MakeReturningPlayer();
  CLobby& l = OpenLobby();
  // GetImage answers through its two pointers; only the frame matters here, 4 for the paid row and
  // 9 for the free one.
  auto rowPicture = [&] {
    int slot = 0, frame = 0;
    l.Ctrl()->GetImage(362, &slot, &frame);
    return frame;
  };
  g_GetChaTimer = 1000;
  l.EnterMode(105);
  EXPECT_EQ(rowPicture(), 4);
  // 999 of the 1000 ms leave one, so the row must not turn yet; the next millisecond brings it to
  // 0.
  CountDownTimers(999, true);
  EXPECT_EQ(rowPicture(), 4);
  CountDownTimers(1, true);
  EXPECT_EQ(rowPicture(), 9);
  // The free draw starts the wait again, so the timer is above 0 and the paid picture is back at
  // once.
  Click(362);
  EXPECT_GT(g_GetChaTimer, 0);
  EXPECT_EQ(rowPicture(), 4);
  // Ready while the hotel was closed: it opens with the free picture.
  l.LeaveMode();
  // Set by hand with the hotel closed and no countdown run, so only EnterMode can choose the free
  // picture.
  g_GetChaTimer = 0;
  l.EnterMode(105);
  EXPECT_EQ(rowPicture(), 9);
}
}  // namespace
