// Whole battles from the built game data, fought automatically: determinism, wave flow, bad
// definitions, and what the result pays and unlocks.
#include <gtest/gtest.h>

#include <cstring>

#include "SameBattle.h"
#include "SimWorld.h"
#include "battle/BattleCtrl.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/RulesReset.h"
#include "battle/UnitCtrl.h"
#include "platform/Files.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

namespace {
// Starts each test with the same three generals before the first easy stage. The battle's state
// lives in globals, so TearDown must reset it or one test would leak into the next.
class Battles : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = FilesAssetRoot();
    ASSERT_TRUE(world_.Open(STONEHARBORS_ASSETS));
    ASSERT_TRUE(world_.SetParty({{100}, {202}, {204}}, 0));
    Stage(0, 0, 1);
  }
  void TearDown() override {
    FilesSetAssetRoot(oldRoot_);
    ResetRulesState();
  }
  // Difficulty and page count from 0 but the stage from 1, so (0, 0, 1) is the very first stage.
  void Stage(int difficulty, int page, int stage) {
    char path[64];
    MakeStageFilePath(path, sizeof path, difficulty, page, stage);
    world_.LoadBattle(BATTLE_STAGE, path, difficulty, page, stage);
  }
  SimWorld world_;
  std::string oldRoot_;
};

TEST_F(Battles, TheSameCursorGivesTheSameBattleAtEitherSpeed) {
  ExpectTheSameBattleAtEitherSpeed(world_, {0, 1, 417, 999});
  // Guards the check above: if the cursor had no effect, equal hashes would prove nothing.
  EXPECT_NE(world_.Run(0).hash, world_.Run(500).hash);
}

TEST_F(Battles, StartersWinTheFirstStageWithThreeStars) {
  const AutoBattleOutcome out = world_.Run(3);
  ASSERT_EQ(out.result, 1);
  EXPECT_EQ(out.stars, 3);
  EXPECT_EQ(g_BattleEngine.state, BST_RESULT);
  // The clear tables count stages from 0, so stage 1 is index 0 here and stage 2 is index 1 in the
  // next line.
  EXPECT_EQ(g_ClearStar[0][0][0], 3);
  EXPECT_EQ(g_ClearInfo[0][0][1], 1) << "stage 2 unlocked";
  EXPECT_EQ(g_CurPlayIdx, 1);
  EXPECT_EQ(g_PlayState, 100);
  EXPECT_EQ(g_BattleOutcome, 1);
  const int exp = g_BattleInfo.exp;
  ASSERT_GT(exp, 0);
  // Each general gets the full amount, not a third of it.
  for (int s = 0; s < 3; ++s) EXPECT_EQ(g_BattleEngine.result.expGain[s], exp) << s;
  EXPECT_EQ(g_Inventory->GetUnit(0)->exp, exp);
  EXPECT_EQ(g_UserExp, exp);
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), 1500 + g_BattleInfo.coin);
}

TEST_F(Battles, StrongEnemiesWinAndNothingIsPaid) {
  // The last stage of hard, far beyond the starting party, so the loss is certain enough to test.
  Stage(2, 5, 10);
  const AutoBattleOutcome out = world_.Run(0);
  ASSERT_EQ(out.result, 2);
  EXPECT_EQ(g_BattleOutcome, 2);
  EXPECT_EQ(g_BattleEngine.result.stars, 0);
  EXPECT_EQ(g_UserExp, 0);
  EXPECT_EQ(g_BattleEngine.Continue(), BEXIT_LOBBY);
  EXPECT_EQ(g_PlayState, 100);
}

TEST_F(Battles, ABattleWithoutEnemiesDoesNotStartAndGivesTheFoodBack) {
  BATTLEINFO empty = world_.BattleInfo();
  // Clears the unit ids of all waves, not just the first, so there is nobody to fight in the whole
  // battle.
  std::memset(empty.unitId, 0, sizeof empty.unitId);
  empty.food = 4;
  world_.SetBattleInfo(empty);
  const AutoBattleOutcome out = world_.Run(0);
  EXPECT_EQ(out.result, 0);
  EXPECT_EQ(g_BattleEngine.exitCode, BEXIT_LOBBY);
  EXPECT_EQ(g_BattleOutcome, 4);
  // The purse ends at 34: the usual 30 and the 4 set as this battle's food.
  EXPECT_EQ(g_Enc->GetValue(&g_Token), 30 + 4);
  EXPECT_EQ(g_ClearStar[0][0][0], 0);
  EXPECT_EQ(g_ClearInfo[0][0][1], 0);
}

TEST_F(Battles, AnEmptyMiddleWaveIsClearedAtOnce) {
  Stage(0, 0, 2);  // a stage without a story script, which could end the battle early
  BATTLEINFO info = world_.BattleInfo();
  // Wave 0 as the stage has it, wave 1 empty, wave 2 a copy of wave 0.
  std::memset(info.unitId[1], 0, sizeof info.unitId[1]);
  // Ids, levels, grade and formation are copied together, so the last wave is as beatable as the
  // first.
  std::memcpy(info.unitId[2], info.unitId[0], sizeof info.unitId[2]);
  std::memcpy(info.unitLv[2], info.unitLv[0], sizeof info.unitLv[2]);
  info.grade[2] = info.grade[0];
  info.formation[2] = info.formation[0];
  world_.SetBattleInfo(info);
  const AutoBattleOutcome out = world_.Run(0);
  EXPECT_EQ(out.result, 1);
  // The empty wave still counts as a turn, so the battle ends on turn 3 rather than 2.
  EXPECT_EQ(g_EndTurn, 3);
  EXPECT_EQ(g_CurTurn, 3);
  for (int i = 0; i < g_TurnEnemyUnitSlotCnt[2]; ++i)
    EXPECT_EQ(g_UnitCtrl->m_Unit[g_TurnEnemyUnitSlot[2][i]].id, -1) << "wave 3 was fought";
}

TEST_F(Battles, StarsCountTheGeneralsLost) {
  struct Case {
    int start, present, stars;
  };
  // No loss gives three stars, one loss two, and more losses one: 5 started with 3 left is two
  // lost, so one star. The 3 of 3 case shows that losses count, not the number of survivors.
  for (const Case c : {Case{5, 5, 3}, Case{5, 4, 2}, Case{5, 3, 1}, Case{5, 1, 1}, Case{3, 3, 3}}) {
    ASSERT_EQ(world_.Run(0).result, 1);
    // Re-figure the result of the won battle with a different loss.
    g_BattleEngine.resultOpened = 0;
    // Continue figures the result from the victory state. With resultOpened cleared as well, the
    // same won battle can be scored again without being fought again.
    g_BattleEngine.state = BST_VICTORY;
    g_BattleEngine.playerStart = c.start;
    // An id of -1 marks a lost general: with `present` at 4, slots 0 to 3 hold one and the later
    // slots are empty.
    for (int s = 0; s < kPlayerSlots; ++s) g_UnitCtrl->m_Unit[s].id = s < c.present ? 100 : -1;
    g_BattleEngine.Continue();
    EXPECT_EQ(g_BattleEngine.result.stars, c.stars) << c.start << " started, " << c.present << " left";
  }
}

TEST_F(Battles, ExperienceStopsAtTheCaps) {
  BATTLEINFO rich = world_.BattleInfo();
  rich.exp = 30000;
  world_.SetBattleInfo(rich);
  ASSERT_EQ(world_.Run(0).result, 1);
  _GETUNIT* g = g_Inventory->GetUnit(0);
  // The whole 30000 arrives, so the general's cap plays no part yet; the second scoring below
  // tests it.
  EXPECT_EQ(g->exp, 30000);
  EXPECT_GT(g_BattleEngine.result.levelAfter[0], g_BattleEngine.result.levelBefore[0]);
  // Re-figure the won battle with the general and the player close to their caps.
  const int generalCap = CUnitCtrl::GetLevelExp(g->maxLevel);
  const int userCap = CUnitCtrl::GetUserLevelExp(50);
  // Leaves room for just 10 points, far less than the 30000 on offer, so both totals must stop at
  // their caps.
  g->exp = generalCap - 10;
  g_UserExp = userCap - 10;
  g_BattleEngine.resultOpened = 0;
  g_BattleEngine.state = BST_VICTORY;
  g_BattleEngine.Continue();
  EXPECT_EQ(g->exp, generalCap);
  EXPECT_EQ(g->level, g->maxLevel);
  EXPECT_EQ(g_UserExp, userCap);
  // The result reports what was really added, 10, not what the battle offered.
  EXPECT_EQ(g_BattleEngine.result.userExp, 10);
  // The division drops the remainder: at player level 50, 49 / 2 is 24, which makes a limit of 54.
  EXPECT_EQ(g_Enc->GetValue(&g_MAXToken), (g_UserLv - 1) / 2 + 30);
}

TEST_F(Battles, TheNextStageUnlocks) {
  struct Case {
    const char* what;
    int difficulty, page, stage;
    // These are table indexes from 0, while `stage` above counts from 1: stage 9 opens index 9,
    // which is stage 10. After stage 10 the page moves on, and after page 5 the difficulty does.
    int openD, openP, openS;  // -1: nothing opens
    int worldClear;
  };
  const Case cases[] = {
      {"stage 9 opens stage 10", 0, 0, 9, 0, 0, 9, 0},
      {"the last stage of world 5 opens world 6", 0, 4, 10, 0, 5, 0, 1},
      {"the last stage of easy opens normal", 0, 5, 10, 1, 0, 0, 2},
      {"the last stage of hard clears everything", 2, 5, 10, -1, 0, 0, 100},
  };
  for (const Case& c : cases) {
    // The first stage's battle, counted as the given stage.
    world_.LoadBattle(BATTLE_STAGE, "battledata/world1/easy/1.btl", c.difficulty, c.page, c.stage);
    ASSERT_EQ(world_.Run(0).result, 1) << c.what;
    // An openD of -1 must not be used as an index.
    if (c.openD >= 0) {
      EXPECT_EQ(g_ClearInfo[c.openD][c.openP][c.openS], 1) << c.what;
    }
    EXPECT_EQ(g_WorldClear, c.worldClear) << c.what;
    // Cleared so that a value left by this row cannot satisfy the next one.
    g_WorldClear = 0;
  }
  // A stage already open does not move the current stage.
  world_.LoadBattle(BATTLE_STAGE, "battledata/world1/easy/1.btl", 0, 0, 1);
  ASSERT_EQ(world_.Run(0).result, 1);
  // Set back by hand so that any move shows: stage 2 is open by now, and scoring the win again
  // must leave the index at 0.
  g_CurPlayIdx = 0;
  g_BattleEngine.resultOpened = 0;
  g_BattleEngine.state = BST_VICTORY;
  g_BattleEngine.Continue();
  EXPECT_EQ(g_CurPlayIdx, 0);
}

TEST_F(Battles, RetryAndNextCheckTheFood) {
  ASSERT_EQ(world_.Run(0).result, 1);
  BATTLEINFO next{};
  CBattleCtrl::Load(&next, "battledata/world1/easy/2.btl");
  ASSERT_GT(next.food, 0);
  // Taken before any button is pressed, so the last check sees only marks made after it.
  const int saves = g_SaveCalls->MarkCount(kSecParty);
  // One short of the price of stage 2, the edge where the next stage must be refused.
  g_Enc->SetValue(&g_Token, next.food - 1);
  // Set so that the next check can see the refusal clear it.
  g_SkipResult = 1;
  EXPECT_EQ(g_BattleEngine.ResultButton(11), BEXIT_FOOD_POPUP);
  EXPECT_EQ(g_SkipResult, 0);
  EXPECT_EQ(g_Enc->GetValue(&g_Token), next.food - 1);
  EXPECT_EQ(g_BattleEngine.exitCode, BEXIT_NONE) << "the panel stays";
  // Exactly the price is enough, and paying it leaves 0.
  g_Enc->SetValue(&g_Token, next.food);
  EXPECT_EQ(g_BattleEngine.ResultButton(11), BEXIT_RESTART);
  EXPECT_EQ(g_Enc->GetValue(&g_Token), 0);
  EXPECT_EQ(g_StageNum, 2);
  EXPECT_GT(g_SaveCalls->MarkCount(kSecParty), saves);
}

TEST_F(Battles, TheLobbyButtonAndQuitLeave) {
  ASSERT_EQ(world_.Run(0).result, 1);
  EXPECT_EQ(g_BattleEngine.ResultButton(12), BEXIT_LOBBY);
  EXPECT_EQ(g_PlayState, 100);
  // Changed only after the battle is over: the refusals below come from the battle type alone.
  g_BattleType = BATTLE_TUTORIAL;
  EXPECT_EQ(g_BattleEngine.Quit(), BEXIT_REFUSED);
  EXPECT_EQ(g_BattleEngine.ToggleAuto(), BEXIT_REFUSED);
}
}  // namespace
