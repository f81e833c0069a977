// The special battles over the town: the cards and their scroll, the seize map with its conquest
// and reward box, the 1 vs 1 opponents and challenge, the boss raid's start, and the daily limits
// that refuse a start without spending anything.
#include <gtest/gtest.h>

#include <algorithm>

#include "LobbyFixture.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/FrameGlobals.h"
#include "gfx/EffectCtrl.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/LobbyIds.h"
#include "lobby/bossraid/BossRaidWindow.h"
#include "lobby/onevsone/OneVsOneWindow.h"
#include "lobby/seize/SeizeWindow.h"
#include "lobby/special/SpecialBattles.h"
#include "save/DayChange.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
class SpecialBattlesTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    MakeReturningPlayer();
    // The seize battles have a party of their own, so filling the main one in MakeReturningPlayer
    // is not enough to start them.
    for (int i = 0; i < 3; ++i) g_Inventory->SetSeizeParty(i, i);
    OpenLobby();
    // The tests read -1 as no battle asked for, so any earlier request has to be wiped here.
    NextState = -1;
    Click(104);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on without the
    // cards.
    ASSERT_EQ(lobby->TopOverlay(), 104);
  }
};

TEST_F(SpecialBattlesTest, TheCardsScrollToTheirEndsAndRestUnderAWindow) {
  // A state of its own is stepped, apart from the open window. Direction 2 runs to kScrollMin and
  // 1 back to 0, and scroll drops to 0 on arrival. The limit of 100 steps keeps a scroll that does
  // not stop from hanging the test.
  SpecialBattlesState s;
  s.scroll = 2;
  s.speed = 1;
  for (int i = 0; i < 100 && s.scroll; ++i) StepSpecialScroll(s);
  EXPECT_EQ(s.offset, special_ids::kScrollMin);
  s.scroll = 1;
  s.speed = 1;
  for (int i = 0; i < 100 && s.scroll; ++i) StepSpecialScroll(s);
  EXPECT_EQ(s.offset, 0);

  // The cards' enable flags are read after a frame here and below, so that a change of window or
  // tickets has been taken in.
  lobby->Process();
  EXPECT_EQ(lobby->Ctrl()->GetEnable(special_ids::kSeize), 1);
  Click(special_ids::kOneVsOne);
  EXPECT_EQ(lobby->TopOverlay(), 380);
  lobby->Process();
  EXPECT_EQ(lobby->Ctrl()->GetEnable(special_ids::kSeize), 0) << "the cards rest while a window is open";
  Click(lobby_ctrl::kBack);
  lobby->Process();
  EXPECT_EQ(lobby->TopOverlay(), 104);
  g_SeizeToken = 0;
  lobby->Process();
  EXPECT_EQ(lobby->Ctrl()->GetEnable(special_ids::kSeize), 0) << "no seize tickets: the card is off";
}

TEST_F(SpecialBattlesTest, ConqueringAWonCityOpensTheNextAndTheBoxPays) {
  struct Case {
    int city, brass;
    int opened;  // the city opened by the conquest, -1 none
  } cases[] = {{0, 2000, 1}, {3, 6500, 4}, {9, 35000, -1}};
  // City 9 is the last of the ten, so its row has no next city to open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    Click(special_ids::kSeize);
    ClosePopups();
    ASSERT_EQ(lobby->TopOverlay(), 378);
    // Builds the progress up to this city: for city 3, cities 0 to 2 are conquered, 3 is won and 4
    // to 9 are locked. It is written after the window opened, just before the click that reads it.
    for (int k = 0; k < 10; ++k) g_SeizeInfo[0][k] = k < c.city ? kCityConquered : k == c.city ? kCityWon : kCityLocked;
    const int brass = g_Enc->GetValue(&g_Gold), wine = g_Enc->GetValue(&g_MiJu);
    Click(seize_ids::kCityFirst + c.city);
    EXPECT_EQ(g_SeizeInfo[0][c.city], kCityConquered);
    if (c.opened >= 0) {
      EXPECT_EQ(g_SeizeInfo[0][c.opened], kCityOpen);
      EXPECT_EQ(g_CurSeizeIdx, c.opened);
    } else {
      EXPECT_EQ(std::count(&g_SeizeInfo[0][0], &g_SeizeInfo[0][0] + 10, kCityOpen), 0);
    }
    EXPECT_EQ(g_Enc->GetValue(&g_Gold), brass) << "the box pays when it has played";
    // 80 frames are enough for the box to play to its end; the check before them shows that the
    // click alone pays nothing.
    for (int f = 0; f < 80; ++f) lobby->Process();
    EXPECT_EQ(g_Enc->GetValue(&g_Gold) - brass, c.brass);
    EXPECT_EQ(g_Enc->GetValue(&g_MiJu) - wine, 2);
    // Two notices are open, and PopupCode sees only the top one.
    EXPECT_EQ(PopupCode(), 64) << "the brass notice on top of the wine's";
    ClosePopups();
    Click(lobby_ctrl::kBack);
  }
}

TEST_F(SpecialBattlesTest, ASeizeStartsOnlyWithATicketAndAParty) {
  Click(special_ids::kSeize);
  EXPECT_TRUE(Noticed("점령전은 하루 10번씩 매일 12시 초기화 됩니다."));
  ClosePopups();
  Click(seize_ids::kCityFirst);  // city 1 is open: its detail
  ASSERT_TRUE(SeizeWindow().detail);
  EXPECT_STREQ(g_BattleInfo.title, "서주 쟁탈");
  // The refusals leave the city's detail open, so start is clicked again below without choosing
  // the city anew.
  g_SeizeToken = 0;
  Click(seize_ids::kStart);
  EXPECT_TRUE(Noticed("오늘은 더이상 점령전을 이용하실수 없습니다."));
  EXPECT_EQ(NextState, -1);
  ClosePopups();
  g_SeizeToken = 3;
  // All five places are emptied, though the set-up filled only three, so the refusal can only be
  // due to the party.
  for (int p = 0; p < 5; ++p) g_Inventory->SetSeizeParty(p, -1);
  Click(seize_ids::kStart);
  EXPECT_TRUE(Noticed("점령전에 참여할 장수를 배치하여 주세요."));
  EXPECT_EQ(NextState, -1);
  ClosePopups();
  // One general is enough to start. Only this accepted start takes a ticket, 3 to 2, and adds one
  // to the day's count.
  g_Inventory->SetSeizeParty(0, 0);
  const int daily = g_daySuccCnt[3];
  Click(seize_ids::kStart);
  EXPECT_EQ(NextState, PROC_GAME);
  EXPECT_EQ(g_BattleType, BATTLE_SEIZE);
  EXPECT_EQ(g_CurSeizeIdx, 0);
  EXPECT_EQ(g_SeizeToken, 2);
  EXPECT_EQ(g_daySuccCnt[3], daily + 1);
}

TEST(OneVsOneOpponents, LevelsLieBetweenThePlayersAndTwoMore) {
  // The opponents vary from call to call, so the bounds are tried on twenty sets.
  for (int round = 0; round < 20; ++round) {
    MakeOneVsOneOpponents(12);
    for (int k = 0; k < 10; ++k) {
      const _VSINFO& v = g_VSInfo[k];
      for (int i = 0; i < 3; ++i) {
        EXPECT_GE(v.level[i], 12);
        // For a player of level 12 the first opponent stays within 12 to 13, the other nine within
        // 12 to 14.
        EXPECT_LE(v.level[i], k == 0 ? 13 : 14) << "opponent " << k;
      }
      EXPECT_GE(v.unitNum[0], 200);
      EXPECT_LE(v.unitNum[2], 17);
      // The average is cut to a whole number: levels 12, 12 and 13 add up to 37 and give 12.
      EXPECT_EQ(v.avgLevel, (v.level[0] + v.level[1] + v.level[2]) / 3);
    }
  }
}

TEST_F(SpecialBattlesTest, AChallengeSpendsATicketAndFightsThatOpponent) {
  Click(special_ids::kOneVsOne);
  ASSERT_EQ(lobby->TopOverlay(), 380);
  Click(onevsone_ids::kSlotFirst);  // the first owned general into place 1
  EXPECT_EQ(g_Inventory->m_Select3[0], 0);
  Click(onevsone_ids::kOpponents);
  ASSERT_TRUE(OneVsOne().list);
  g_VsToken = 0;
  // Counted from 0, so this is the fifth opponent on the list.
  Click(onevsone_ids::kChallengeFirst + 4);
  EXPECT_TRUE(Noticed("오늘은 더이상 도전하실수 없습니다!"));
  EXPECT_EQ(NextState, -1);
  EXPECT_EQ(g_VsToken, 0) << "nothing is spent";
  ClosePopups();
  g_VsToken = 10;
  Click(onevsone_ids::kChallengeFirst + 4);
  EXPECT_EQ(NextState, PROC_GAME);
  EXPECT_EQ(g_BattleType, BATTLE_MTOM);
  EXPECT_EQ(g_MtomSlot, 4);
  EXPECT_EQ(g_VsToken, 9);
  // The battle must use the opponent as listed: unit w of entry 4 stands alone in the check as the
  // first enemy of round w + 1.
  for (int w = 0; w < 3; ++w) EXPECT_EQ(g_BattleInfo.unitId[w][0], g_VSInfo[4].unitNum[w]) << "round " << w + 1;
}

TEST_F(SpecialBattlesTest, ABossRaidStartsWhileTicketsLast) {
  Click(special_ids::kBoss);
  ASSERT_EQ(lobby->TopOverlay(), 381);
  g_BossToken = 0;
  Click(bossraid_ids::kStart);
  EXPECT_TRUE(Noticed("오늘은 더이상 보스대전을 이용하실수 없습니다."));
  EXPECT_EQ(NextState, -1);
  ClosePopups();
  // The last ticket still buys a start and leaves 0, the value that was refused above.
  g_BossToken = 1;
  Click(bossraid_ids::kStart);
  EXPECT_EQ(NextState, PROC_GAME);
  EXPECT_EQ(g_BattleType, BATTLE_BOSS);
  EXPECT_EQ(g_BossToken, 0);
}
}  // namespace
