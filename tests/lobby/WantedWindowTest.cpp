// The wanted hunt over the town: the roster check of its card (and of the duel's and boss raid's), the region tabs and targets that the
// stage progress opens, the recruit buttons by catches, and the region map's search that holds
// every touch and button until its notice.
#include <gtest/gtest.h>

#include <cstring>

#include "LobbyFixture.h"
#include "battle/BattleGlobals.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/LobbyIds.h"
#include "lobby/wanted/WantedHunt.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/WantedRules.h"

namespace {
using namespace wanted_ids;

class WantedWindowTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    MakeReturningPlayer();
    OpenLobby();
    Click(104);
    ASSERT_EQ(lobby->TopOverlay(), 104);
  }
  int Enabled(int id) { return lobby->Ctrl()->GetEnable(id); }
  void ClosePopups() {
    while (g_PopupCtrl && g_PopupCtrl->isPopCtrl()) g_PopupCtrl->Destroy();
  }
};

TEST_F(WantedWindowTest, AnOverfullRosterKeepsTheDuelBossAndWantedWindowsShut) {
  const int max = g_Inventory->m_GetUnitMax;
  for (int card : {380, 381, 382}) {
    SCOPED_TRACE(card);
    g_Inventory->m_GetUnitMax = g_Inventory->m_GetUnitCnt - 1;
    Click(card);
    EXPECT_EQ(lobby->TopOverlay(), 104);
    EXPECT_EQ(PopupCode(), -1);
    ClosePopups();
    g_Inventory->m_GetUnitMax = max;
    Click(card);
    EXPECT_EQ(lobby->TopOverlay(), card);
    Click(lobby_ctrl::kBack);
    ASSERT_EQ(lobby->TopOverlay(), 104);
  }
}

TEST_F(WantedWindowTest, TabsTargetsAndRecruitsFollowTheProgressAndTheCatches) {
  std::memset(g_ClearInfo, 0, sizeof g_ClearInfo);
  g_ClearInfo[0][0][0] = 2;
  g_ClearInfo[0][1][0] = 1;
  g_ClearInfo[1][1][0] = 1;
  g_CatchCnt1[1] = 5;
  g_CatchCnt2[1] = 7;
  g_WantedTab = 4;  // a region no longer open falls back to the first
  Click(382);
  ASSERT_EQ(lobby->TopOverlay(), 382);
  EXPECT_EQ(g_WantedTab, 0);
  const int tabs[kWantedRegions] = {1, 1, 0, 0, 0, 0};
  for (int r = 0; r < kWantedRegions; ++r) EXPECT_EQ(Enabled(kTabFirst + r), tabs[r]) << r;
  EXPECT_EQ(Enabled(kTarget0), 1);
  EXPECT_EQ(Enabled(kTarget1), 0) << "the first world's normal stages are shut";
  EXPECT_EQ(Enabled(kRecruit0), 0);
  Click(kTabFirst + 2);
  EXPECT_EQ(g_WantedTab, 0) << "a shut region is not chosen";
  Click(kTabFirst + 1);
  ASSERT_EQ(g_WantedTab, 1);
  EXPECT_EQ(Enabled(kTarget1), 1);
  EXPECT_EQ(Enabled(kRecruit0), 1);
  EXPECT_EQ(Enabled(kRecruit1), 1);
  // The second target's button rests after a recruit, whatever catches are left.
  Click(kRecruit1);
  EXPECT_EQ(g_CatchCnt2[1], 2);
  EXPECT_EQ(WantedHunt().reveal.drawn, 16);
  Click(kRecruit0);
  EXPECT_EQ(g_CatchCnt1[1], 5) << "no recruit while the reveal is up";
  for (int i = 0; i <= kGetChaTouchFrame; ++i) lobby->Process();
  lobby->TouchIn(400, 240, 0);
  EXPECT_FALSE(WantedHunt().reveal.shown);
  EXPECT_EQ(Enabled(kRecruit0), 1);
  EXPECT_EQ(Enabled(kRecruit1), 0);
}

TEST_F(WantedWindowTest, ASearchHoldsEveryTouchUntilItsNotice) {
  g_WantedCnt = 2;
  Click(382);
  Click(kTarget0);
  ASSERT_EQ(lobby->TopOverlay(), kMapWindow);
  EXPECT_EQ(Enabled(kTarget0), 0) << "the window rests under the map";
  ClosePopups();
  Click(kCityFirst + 6);
  ASSERT_EQ(PopupCode(), kCodeSearch);
  ConfirmPopup();
  EXPECT_EQ(g_WantedCnt, 1);
  const int event = g_WantedState;
  EXPECT_NE(event, 0);
  // While it runs, a city, the back button and a touch do nothing.
  for (int f = 1; f < kSearchFrames; ++f) {
    if (f == 30) {
      Click(kCityFirst + 2);
      Click(lobby_ctrl::kBack);
      lobby->TouchIn(400, 240, 0);
    }
    lobby->Process();
    ASSERT_EQ(PopupCode(), -100) << f;
  }
  EXPECT_EQ(lobby->TopOverlay(), kMapWindow);
  EXPECT_EQ(g_WantedCnt, 1);
  lobby->Process();
  ASSERT_EQ(PopupCode(), kCodeEvent);
  EXPECT_EQ(g_WantedState, event);
}
}  // namespace
