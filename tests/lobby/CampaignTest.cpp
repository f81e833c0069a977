// The campaign screens driven through the lobby's entry points: the stage map's start checks and
// the start itself, the back key's order, world navigation, the star chests, the announcement of a
// newly opened world, and the formation screen's buying, choosing and upgrading.
#include <gtest/gtest.h>

#include <string>

#include "LobbyFixture.h"
#include "RunProgram.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/FrameGlobals.h"
#include "gfx/PopupCtrl.h"
#include "lobby/LobbyIds.h"
#include "lobby/formation/FormationScreen.h"
#include "lobby/stagemap/StageMap.h"
#include "lobby/townoffice/TownOffice.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/TownOfficeRules.h"

namespace {
constexpr int kStage1 = 300, kBattlePop = 299, kStart = 319, kNextWorld = 312;

// Field i of a section's text ("a;b;c;").
std::string Field(const std::string& text, int i) {
  // For "a;b;c;" and field 1, the loop stops with at = 2, the next separator is at 3, and "b" is
  // returned. Asking for a field past the last separator gives an empty string instead of an
  // exception from substr.
  size_t at = 0;
  for (int k = 0; k < i; ++k) {
    at = text.find(';', at);
    if (at == std::string::npos) return "";
    ++at;
  }
  return text.substr(at, text.find(';', at) - at);
}

// Code of the last popup in the list, as text. It only explains a failed notice check.
std::string PopupText() {
  return g_PopupCtrl && g_PopupCtrl->isPopCtrl() ? std::to_string(g_PopupCtrl->GetCode(g_PopupCtrl->GetCount() - 1))
                                                 : "none";
}

class Campaign : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    MakeReturningPlayer();
    OpenLobby();
  }
  int Food() const { return g_Enc->GetValue(&g_Token); }
  // Saving and flushing here keeps the files in step with memory, so a later comparison of files
  // is not upset by the test's own change.
  void SetFood(int n) {
    g_Enc->SetValue(&g_Token, n);
    g_FileManager->SaveData();
    g_FileManager->FastProcess();
  }
  std::string File(const std::string& name) const { return ReadText(g_FileManager->DataDir() + "/" + name); }
  // Searches everything logged since the last clear, so a test that cares which click caused a
  // line must clear the log first.
  bool Logged(const std::string& text) const {
    for (const std::string& l : log)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // The map, stage 1's detail and the battle popup of world 1 easy.
  void OpenBattlePopup() {
    Click(lobby_ctrl::kBattleMap);
    Click(kStage1);
    Click(kBattlePop);
    // This leaves only the helper when it fails, and the calling test goes on.
    ASSERT_TRUE(lobby->stageMap.popup);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) lobby->Process();
  }
};

TEST_F(Campaign, EachStartRefusalLeavesFoodAndFilesAsTheyWere) {
  struct Case {
    const char* what;
    void (*set)();
    const char* text;  // in the notice, or "3" for the food question
  };
  // Each set function runs after the battle popup is open. The food case depends on that, as it
  // copies the cost of the stage then held in g_BattleInfo.
  const Case cases[] = {
      {"roster over its limit", [] { g_Inventory->m_GetUnitMax = 2; }, "최대장수를 초과하여"},
      {"bag over its size", [] { g_totalInvenSize = -1; }, "최대 아이템 갯수를 초과하여"},
      {"food equal to the cost", [] { g_Enc->SetValue(&g_Token, g_BattleInfo.food); }, "3"},
      {"empty party", [] { for (int& p : g_Inventory->m_Party) p = -1; }, "전투에 참여할 장수를 배치하여"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SetFood(30);
    OpenBattlePopup();
    c.set();
    const int food = Food();
    // Writes out whatever opening the popup may have queued, so that the two snapshots differ
    // later only if the start itself saved something.
    g_FileManager->FastProcess();
    const std::string data = File("data"), party = File("party");
    log.clear();
    Click(kStart);
    // Without this flush a save queued by the refused start would still be waiting, and the file
    // comparison would pass wrongly.
    g_FileManager->FastProcess();
    // Lack of food raises a question with a code of its own. The other refusals are plain notices,
    // which report code -1 and are told apart by their logged text.
    if (std::string(c.text) == "3") {
      EXPECT_EQ(PopupCode(), lobby_code::kNoFood);
    } else {
      EXPECT_EQ(PopupCode(), -1);
      EXPECT_TRUE(Logged(c.text)) << PopupText();
    }
    EXPECT_EQ(Food(), food);
    EXPECT_EQ(NextState, -1);
    EXPECT_EQ(File("data"), data);
    EXPECT_EQ(File("party"), party);
    TearDown();
  }
  // Replaces the fixture the last round tore down, since gtest will run TearDown once more.
  SetUp();
}

TEST_F(Campaign, OneFoodMoreThanTheCostStartsTheBattleAndTakesTheCost) {
  OpenBattlePopup();
  const int cost = g_BattleInfo.food;
  ASSERT_GT(cost, 0);
  // Food equal to the cost is refused, so cost + 1 is the smallest amount that starts the battle,
  // and it leaves exactly 1.
  SetFood(cost + 1);
  Click(kStart);
  EXPECT_EQ(Food(), 1);
  EXPECT_EQ(NextState, PROC_GAME);
  EXPECT_EQ(g_BattleType, BATTLE_STAGE);
  EXPECT_EQ(g_StageNum, 1);
  EXPECT_TRUE(Logged("SAVE: queued save data"));
  EXPECT_TRUE(Logged("SAVE: queued save timeinfo"));
}

TEST_F(Campaign, BackClosesThePopupThenTheDetailThenTheMap) {
  OpenBattlePopup();
  Click(lobby_ctrl::kBack);
  EXPECT_FALSE(lobby->stageMap.popup);
  EXPECT_TRUE(lobby->stageMap.detail);
  Click(lobby_ctrl::kBack);
  EXPECT_FALSE(lobby->stageMap.detail);
  EXPECT_EQ(lobby->Mode(), 100);
  Click(lobby_ctrl::kBack);
  EXPECT_EQ(lobby->Mode(), 0);
}

// The command-center shortcut of the stage's popup and of the patrol's both come back to the popup.
TEST_F(Campaign, TheCommandCenterShortcutReturnsToTheBattlePopup) {
  const auto detour = [this] {
    Click(lobby_ctrl::kGoCommandCenter);
    lobby->Draw();
    ASSERT_EQ(lobby->Mode(), 106);
    Click(lobby_ctrl::kBack);
  };
  OpenBattlePopup();
  detour();
  EXPECT_EQ(lobby->Mode(), 100);
  EXPECT_TRUE(lobby->stageMap.popup);
  EXPECT_EQ(BattlePop().kind, BATTLE_STAGE);
  Click(lobby_ctrl::kBack);
  EXPECT_TRUE(lobby->stageMap.detail) << "back from the popup still goes to the stage's detail";

  // Opens the lobby again so the patrol half begins in the town and not on the stage map left open
  // above.
  OpenLobby();
  g_InWorkState[kJobPatrol] = kJobWorking;
  Click(103);
  Click(townoffice_ids::kPatrolBattle);
  ASSERT_TRUE(BattlePop().open);
  detour();
  EXPECT_EQ(lobby->TopOverlay(), 103);
  EXPECT_TRUE(BattlePop().open);
  EXPECT_EQ(BattlePop().kind, BATTLE_THIEF);
}

TEST_F(Campaign, TheNextWorldOpensOnlyOnceItsFirstStageIsOpen) {
  Click(lobby_ctrl::kBattleMap);
  Click(kNextWorld);
  EXPECT_EQ(g_CurPlayPage, 0);
  // The indices are difficulty, world and stage, counted from 0: this opens the first stage of the
  // second world on the lowest difficulty.
  g_ClearInfo[0][1][0] = 1;
  Click(kNextWorld);
  EXPECT_EQ(g_CurPlayPage, 1);
  EXPECT_EQ(g_CurPlayIdx, 0);
  // The last world's arrow leads to the next difficulty only when it is open.
  g_CurPlayPage = 5;
  Click(kNextWorld);
  EXPECT_EQ(g_SelectLevel, 0);
}

TEST_F(Campaign, StarChestsOpenAboveNineStarsAndPayOnce) {
  // Three stages with 3 stars each make 9, one short of the first chest.
  for (int s = 0; s < 3; ++s) g_ClearStar[0][0][s] = 3;
  Click(lobby_ctrl::kBattleMap);
  EXPECT_EQ(g_GetStar[0][0][0], 0) << "nine stars earn nothing";
  Click(lobby_ctrl::kBack);
  // 9 + 1 = 10 stars. The map was left before this and is entered again after it, so the chests
  // are judged on the new total.
  g_ClearStar[0][0][3] = 1;
  Click(lobby_ctrl::kBattleMap);
  // A chest's entry is 0 while unearned, 1 when ready to open and 2 once taken.
  ASSERT_EQ(g_GetStar[0][0][0], 1);
  EXPECT_EQ(g_GetStar[0][0][1], 0);
  const int brass = g_Enc->GetValue(&g_Gold);
  lobby->TouchIn(420, 100, 0);  // the 10-star chest
  EXPECT_EQ(lobby->stageMap.chestState, 1);
  // Enough frames for the opening to run from state 1 to state 3, where the next touch pays out.
  Frames(20);
  ASSERT_EQ(lobby->stageMap.chestState, 3);
  lobby->TouchIn(400, 240, 0);
  g_FileManager->FastProcess();
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), brass + 5000);
  EXPECT_EQ(g_GetStar[0][0][0], 2);
  // The taken mark must reach the file too, or the chest could be claimed again after a reload.
  EXPECT_EQ(Field(File("data"), 630), "2");
  lobby->TouchIn(420, 100, 0);
  EXPECT_EQ(lobby->stageMap.chestState, 0) << "a taken chest does nothing";
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), brass + 5000);
}

TEST_F(Campaign, AWonLastStageShowsTheNewWorldAndAnnouncesItAfterTheBanner) {
  struct Case {
    int difficulty, worldClear;
    const char* text;
  };
  // A worldClear of 1 stands for a new world on the same difficulty, 3 for the next difficulty,
  // which starts again at its first world.
  const Case cases[] = {{0, 1, "새로운 전장이 열렸습니다!"}, {1, 3, "상난이도가 열렸습니다!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Everything the map looks at is set before it is opened: the stage just won, the newly opened
    // stage and the pending announcement.
    g_SelectLevel = c.difficulty;
    g_CurPlayPage = c.worldClear == 1 ? 0 : 5;
    g_CurPlayIdx = 9;
    if (c.worldClear == 1) g_ClearInfo[0][1][0] = 1;
    else g_ClearInfo[2][0][0] = 1;
    g_WorldClear = c.worldClear;
    log.clear();
    Click(lobby_ctrl::kBattleMap);
    EXPECT_EQ(g_CurPlayPage, c.worldClear == 1 ? 1 : 0);
    EXPECT_EQ(g_SelectLevel, c.worldClear == 1 ? 0 : 2);
    lobby->TouchIn(400, 240, 0);
    EXPECT_FALSE(Logged(c.text)) << "the banner slides in first";
    Frames(31);
    lobby->TouchIn(400, 240, 0);
    EXPECT_TRUE(Logged(c.text));
    // Cleared once announced, so the next visit to the map does not show it again.
    EXPECT_EQ(g_WorldClear, 0);
    while (g_PopupCtrl && g_PopupCtrl->isPopCtrl()) g_PopupCtrl->Destroy();
    Click(lobby_ctrl::kBack);
  }
}

class FormationScreenTest : public Campaign {
 protected:
  void Open() {
    Click(lobby_ctrl::kFormation);
    ASSERT_EQ(lobby->Mode(), 115);
  }
  // Flushes after the answer so that File() shows the result of the purchase or upgrade.
  void Confirm() {
    ConfirmPopup();
    g_FileManager->FastProcess();
  }
};

TEST_F(FormationScreenTest, BuyingNeedsTheLevelAndTheGoldAndFillsTheDeckUpToThree) {
  g_UserLv = 10;
  // One coin short of the price of 5, so the level is met and only the gold is lacking.
  g_Enc->SetValue(&g_Jewel, 4);
  Open();
  Click(249 + 1);  // 어린진, 5 gold coins
  EXPECT_EQ(PopupCode(), lobby_code::kNoGold);
  g_PopupCtrl->Destroy();
  g_Enc->SetValue(&g_Jewel, 100);
  for (int k : {1, 2, 3}) {
    // Button 249 + k belongs to formation k. While it is not owned, the click asks to buy it with
    // popup code 13 + k, so 14, 15 and 16 here.
    Click(249 + k);
    ASSERT_EQ(PopupCode(), 13 + k) << k;
    Confirm();
  }
  EXPECT_EQ(g_Enc->GetValue(&g_Jewel), 100 - 5 - 5 - 10);
  // Three were bought; formation 0 was already owned.
  ASSERT_EQ(g_Inventory->m_ArrangeCnt, 4);
  // The first three owned fill the deck; the fourth waits in the owned list.
  EXPECT_EQ(g_Inventory->m_ArrangeChoice[1], 1);
  EXPECT_EQ(g_Inventory->m_ArrangeChoice[2], 2);
  // Row state 2 means owned but outside the deck.
  EXPECT_EQ(lobby->formation.rowState[3], 2);
  // A formation above the account level cannot be bought.
  Click(249 + 4);
  // -100 means that no popup is open, unlike the -1 of a plain notice.
  EXPECT_EQ(PopupCode(), -100);
  const std::string arrange = File("arrange");
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(arrange.rfind("1;2;3;4;", 0), 0u) << arrange;

  // Choosing the fourth puts it into the active slot; a formation in the deck does nothing.
  Click(249 + 3);
  g_FileManager->FastProcess();
  EXPECT_EQ(g_Inventory->m_ArrangeChoice[0], 3);
  EXPECT_EQ(g_PositionType, 3);
  // Formation 0 was pushed out of the active slot, so its row now shows as owned but outside the
  // deck.
  EXPECT_EQ(lobby->formation.rowState[0], 2);
  Click(249 + 3);
  EXPECT_EQ(PopupCode(), -100);
  Click(124 + 1);
  // The index is the deck slot and g_PositionType the formation in it; both are 1 because slot 1
  // holds formation 1.
  EXPECT_EQ(g_SelectFormationIdx, 1);
  EXPECT_EQ(g_PositionType, 1);
}

TEST_F(FormationScreenTest, UpgradesCostBrassUpToMaxAndTheFirstFormationNeverRises) {
  g_Enc->SetValue(&g_Jewel, 5);
  g_UserLv = 5;
  Open();
  Click(249 + 1);
  Confirm();
  g_Enc->SetValue(&g_Gold, 199);
  Click(266 + 1);
  EXPECT_EQ(PopupCode(), lobby_code::kNoBrass);
  g_PopupCtrl->Destroy();
  int total = 0;
  for (int l = 0; l < kFormationLevelMax; ++l) total += g_FormationUpGold[l];
  // The 7 left over at the end shows that the steps together took exactly the sum of their listed
  // prices.
  g_Enc->SetValue(&g_Gold, total + 7);
  for (int l = 0; l < kFormationLevelMax; ++l) {
    Click(266 + 1);
    ASSERT_EQ(PopupCode(), 50) << l;
    Confirm();
  }
  EXPECT_EQ(g_ForamtionLv[1], kFormationLevelMax);
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), 7);
  Click(266 + 1);
  EXPECT_EQ(PopupCode(), -100) << "at the top the button is off";
  Click(266 + 0);
  EXPECT_EQ(PopupCode(), -100);
  EXPECT_EQ(g_ForamtionLv[0], 0);
  EXPECT_EQ(Field(File("arrange"), 22), "19");
  char first[96], second[96];
  // The bracketed part is what the levels add to the base value; at level 0 it is left out, as the
  // formation 6 line below shows.
  FormationEffectLines(1, kFormationLevelMax, first, sizeof first, second, sizeof second);
  EXPECT_STREQ(first, "공격력  5(+19)%증가 ");
  FormationEffectLines(6, 0, first, sizeof first, second, sizeof second);
  EXPECT_STREQ(second, "적방어력  5%감소");
  FormationEffectLines(0, 0, first, sizeof first, second, sizeof second);
  EXPECT_STREQ(first, "능력치 변동 없음");
}
}  // namespace
