// The emperor board's window over the special battles: it opens only with dice, a new board each
// time but the return from its battle kind, the notice once the last die has played out, and no
// leaving while a die is in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "LobbyFixture.h"
#include "battle/BattleGlobals.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/LobbyIds.h"
#include "lobby/emperor/EmperorBoard.h"
#include "save/DiceBoardRules.h"
#include "save/Profile.h"

namespace {
class EmperorBoard : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    MakeReturningPlayer();
    OpenLobby();
    Click(lobby_ctrl::kSpecialBattles);
    ASSERT_EQ(lobby->TopOverlay(), 104);
  }
  bool Noticed(const std::string& text) {
    for (const std::string& l : Lines("POPUP"))
      if (l.find("open") != std::string::npos && l.find(text) != std::string::npos) return true;
    return false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) lobby->Process();
  }
  // The throw button held for a few frames, then let go; the board runs until it rests again.
  void ThrowAndWait() {
    CUICtrl* ui = lobby->Ctrl();
    ui->SetState(emperor_ids::kThrow, UI_BTN_PRESSED);
    Frames(5);
    ui->SetState(emperor_ids::kThrow, UI_BTN_RELEASED);
    for (int i = 0; i < 1000 && !(g_DiceState == kDiceIdle && !g_bFirstDice && i > 0); ++i) lobby->Process();
  }
};

TEST_F(EmperorBoard, TheCardOpensTheBoardOnlyWithDice) {
  g_DiceCount = 0;
  Click(379);
  EXPECT_EQ(lobby->TopOverlay(), 104);
  EXPECT_TRUE(Noticed("주사위가 없습니다! 획득한후 다시 오세요!"));

  g_DiceCount = 3;
  Click(379);
  ASSERT_EQ(lobby->TopOverlay(), 379);
  lobby->Process();
  CUICtrl* ui = lobby->Ctrl();
  EXPECT_EQ(ui->GetEnable(emperor_ids::kBuyDie), 1);
  EXPECT_EQ(ui->GetEnable(emperor_ids::kStepBack), 0) << "a new board has nothing to take back";
}

TEST_F(EmperorBoard, TheLastDieIsAnnouncedAfterItsPauseAndTheWindowStays) {
  g_DiceCount = 1;
  Click(379);
  ASSERT_EQ(lobby->TopOverlay(), 379);
  for (int q = 1; q < kBoardSquares; ++q) g_BoardList[q] = kSquareBrass;  // no die to win back
  CUICtrl* ui = lobby->Ctrl();
  ui->SetState(emperor_ids::kThrow, UI_BTN_PRESSED);
  Frames(3);
  EXPECT_EQ(g_DiceCount, 0);
  EXPECT_EQ(ui->GetEnable(emperor_ids::kBuyDie), 0) << "no buying while the die is out";
  Click(lobby_ctrl::kBack);
  EXPECT_EQ(lobby->TopOverlay(), 379) << "the spent die is played out before the board closes";
  ui->SetState(emperor_ids::kThrow, UI_BTN_RELEASED);
  bool early = false;
  while (g_DiceState != kDiceReward) {
    lobby->Process();
    early |= Noticed("주사위를 모두 소모하였습니다.");
  }
  EXPECT_FALSE(early);
  Frames(kDiceRewardFrames - 2);
  EXPECT_FALSE(Noticed("주사위를 모두 소모하였습니다.")) << "not before the pause ends";
  Frames(2);
  EXPECT_TRUE(Noticed("주사위를 모두 소모하였습니다."));
  EXPECT_EQ(lobby->TopOverlay(), 379);
  EXPECT_EQ(ui->GetEnable(emperor_ids::kStepBack), 1);
}

TEST_F(EmperorBoard, OnlyTheReturnFromItsBattleKeepsTheBoard) {
  g_DiceCount = 5;
  Click(379);
  ThrowAndWait();
  const int square = g_CurBoardPoint;
  int kinds[kBoardSquares];
  std::copy(std::begin(g_BoardList), std::end(g_BoardList), kinds);
  ASSERT_NE(square, 0);

  OpenLobby();
  g_PlayState = 107;
  lobby->Process();
  ASSERT_EQ(lobby->TopOverlay(), 379);
  EXPECT_EQ(g_CurBoardPoint, square);
  EXPECT_TRUE(std::equal(std::begin(kinds), std::end(kinds), std::begin(g_BoardList)));

  Click(lobby_ctrl::kBack);
  ASSERT_EQ(lobby->TopOverlay(), 104);
  Click(379);
  EXPECT_EQ(g_CurBoardPoint, 0) << "reopening makes a new board";
  EXPECT_TRUE(g_bFirstDice);
}
}  // namespace
