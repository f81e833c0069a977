// The emperor's dice board without a screen: what a new board holds, a throw from the press to the
// landing (the die spent, the counters, the wrap past the start), what every square pays, buying a
// die and taking a throw back, and the refusals.
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "data/UnitTable.h"
#include "save/DiceBoardRules.h"
#include "save/Encryption.h"
#include "save/Missions.h"

namespace {
// Button state handed to StepDiceBoard for one frame. RunPause passes 0 instead, which is neither
// of the two.
constexpr int kHeld = 1, kReleased = 2;

class DiceBoardRules : public ProfileFixture {
 protected:
  // The base SetUp has to come first, since InitDice fills the board from the profile's seeded
  // generator. The marks are cleared last so that a test counts only its own.
  void SetUp() override {
    ProfileFixture::SetUp();
    InitDice();
    g_SaveCalls->ClearMarks();
  }
  static int Value(_ENUMBER* n) { return g_Enc->GetValue(n); }
  // Puts the token on a square at rest, as a finished throw leaves it.
  static void PlaceToken(int square) {
    // The square number and the drawn position are separate globals. Both are set here so that the
    // next path starts from the square the rules believe in.
    g_CurBoardPoint = square;
    int x = 0, y = 0;
    DiceSquareCentre(square, &x, &y);
    g_CurDicePt[0] = static_cast<float>(x);
    g_CurDicePt[1] = static_cast<float>(y);
  }
  // Sets the generator so that the next throw shows `face`.
  static void NextFace(int face) {
    // Tries seeds from 1 upward, looks at the first draw of each, then sets the matching seed
    // again because looking used that draw up. Nothing else may draw between this call and the
    // throw. The remainder plus 1 gives 1 to 6, so any other face would loop forever.
    for (uint64_t s = 1;; ++s) {
      g_Rand48.SetState(s);
      if (Lrand48() % 6 + 1 == face) {
        g_Rand48.SetState(s);
        return;
      }
    }
  }
  // Holds the throw button for `hold` frames, lets go and runs the board until the landing.
  static DiceStep Throw(int hold = 10) {
    // The first held frame starts a throw when the board is idle. After a press made by the test
    // itself it only carries that throw on.
    StepDiceBoard(kHeld);
    for (int i = 0; i < hold; ++i) StepDiceBoard(kHeld);
    // The frame limit turns a throw that never lands into a failure instead of a hang. The return
    // comes on the landing frame, so the reward pause is still running and RunPause has to follow
    // before the next throw.
    for (int i = 0; i < 2000; ++i) {
      const DiceStep step = StepDiceBoard(kReleased);
      if (step.event == kDiceLanded) return step;
    }
    ADD_FAILURE() << "the throw never landed";
    return {};
  }
  static DiceStep RunPause() {
    for (int i = 0; i < 100; ++i) {
      const DiceStep step = StepDiceBoard(0);
      if (step.event == kDicePauseOver) return step;
    }
    ADD_FAILURE() << "the reward pause never ended";
    return {};
  }
};

TEST_F(DiceBoardRules, ANewBoardHoldsTheStartAndRewardsInTheirRanges) {
  struct Range {
    int low, high;
  };
  // Indexed by square kind, both ends included. Entry 0 only keeps the index equal to the kind, as
  // the loop below accepts kinds 1 to 8.
  const Range ranges[9] = {{0, 0}, {10, 50}, {1, 4}, {0, 3}, {50, 500}, {500, 519}, {1, 3}, {1000, 99999}, {1, 30}};
  int seen[9] = {};
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    g_Rand48.SetState(seed);
    InitDice();
    EXPECT_EQ(g_BoardList[0], kSquareStart);
    EXPECT_EQ(g_BoardValue[0], 0);
    for (int s = 1; s < kBoardSquares; ++s) {
      const int kind = g_BoardList[s];
      // These two must stop the test rather than just report, because kind indexes seen and ranges
      // right after.
      ASSERT_GE(kind, 1) << s;
      ASSERT_LE(kind, 8) << s;
      ++seen[kind];
      EXPECT_GE(g_BoardValue[s], ranges[kind].low) << "kind " << kind;
      EXPECT_LE(g_BoardValue[s], ranges[kind].high) << "kind " << kind;
      if (kind == kSquareFood) {
        EXPECT_EQ(g_BoardValue[s] % 10, 0);
      }
    }
  }
  // The ring has 24 squares, so 40 boards give 40 * 23 = 920 drawn squares. The seeds are fixed,
  // which makes the outcome the same on every run.
  for (int kind = 1; kind <= 8; ++kind) EXPECT_GT(seen[kind], 0) << "kind " << kind << " never drawn";
  // The token on the start, and nothing to take back yet.
  EXPECT_EQ(g_CurBoardPoint, 0);
  EXPECT_EQ(g_CurDicePt[0], 80.0f);
  EXPECT_EQ(g_CurDicePt[1], 430.0f);
  EXPECT_EQ(g_DiceValue, 1);
  EXPECT_TRUE(g_bFirstDice);
  // 50 coins would cover the price of a step back, so the refusal can only come from there being
  // no throw to take back.
  g_Enc->SetValue(&g_Jewel, 50);
  EXPECT_FALSE(CanStepBackDice());
  EXPECT_EQ(StepBackDice(), kStepBackNone);
  EXPECT_EQ(Value(&g_Jewel), 50) << "nothing to take back costs nothing";
}

TEST_F(DiceBoardRules, EveryPathEndsOnItsSquareAndTurnsTheCorners) {
  for (int from = 0; from < kBoardSquares; ++from)
    for (int steps = 1; steps <= 6; ++steps) {
      int x = 0, y = 0;
      DiceSquareCentre(from, &x, &y);
      BuildDicePath(from, steps, static_cast<float>(x), static_cast<float>(y));
      const DiceBoardExtra& b = DiceBoard();
      // An empty path would make the last-point checks below read index -1, and one above
      // kDicePathMax would read past the arrays.
      ASSERT_GT(b.pathCount, 0);
      ASSERT_LE(b.pathCount, kDicePathMax);
      int ex = 0, ey = 0;
      // The sum is passed without wrapping: from 23 with a 6 it is 29, which has to give the
      // centre of square 5.
      DiceSquareCentre(from + steps, &ex, &ey);
      EXPECT_EQ(b.pathX[b.pathCount - 1], ex) << from << "+" << steps;
      EXPECT_EQ(b.pathY[b.pathCount - 1], ey) << from << "+" << steps;
      // The token never leaves the ring's band by more than a hop's height.
      for (int i = 0; i < b.pathCount; ++i) {
        // The limits are the ring's outer centres with one pixel of slack. Screen y grows
        // downward, so a hop widens only the upper limit, 110 - 80 = 30.
        EXPECT_GE(b.pathX[i], 80 - 1);
        EXPECT_LE(b.pathX[i], 720 + 1);
        EXPECT_GE(b.pathY[i], 110 - 80);
        EXPECT_LE(b.pathY[i], 430 + 1);
      }
    }
}

TEST_F(DiceBoardRules, AThrowSpendsADieCountsAndPaysOnlyTheLandingSquare) {
  struct Case {
    const char* name;
    int from, face, landing;
  };
  // With 24 squares, 22 + 3 = 25 wraps to 1 and 20 + 4 = 24 wraps to 0, while 5 + 1 stays at 6.
  const Case cases[] = {
      {"wraps past the start", 22, 3, 1},
      {"lands on the start", 20, 4, 0},
      {"a short hop", 5, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitDice();
    // Each square gets its own amount, so the gold total names the squares that paid. From 22 with
    // a 3, paying square 23 in passing would give 24000 instead of 1000.
    for (int s = 1; s < kBoardSquares; ++s) g_BoardList[s] = kSquareBrass, g_BoardValue[s] = 1000 * s;
    PlaceToken(c.from);
    g_DiceCount = 2;
    g_Enc->SetValue(&g_Gold, 0);
    g_daySuccCnt[kDayDice] = g_AchSuccCnt[kAchDice] = 0;
    g_SaveCalls->ClearMarks();
    NextFace(c.face);

    // The press is made here and not left to Throw, so that the spent die, the counters and the
    // marks are checked before the die lands.
    ASSERT_EQ(StepDiceBoard(kHeld).event, kDiceThrown);
    EXPECT_EQ(g_DiceCount, 1);
    EXPECT_EQ(g_AchSuccCnt[kAchDice], 1);
    EXPECT_EQ(g_daySuccCnt[kDayDice], 1);
    EXPECT_EQ(g_SaveCalls->MarkCount(kSecSeizeOpen), 1);
    EXPECT_EQ(g_SaveCalls->MarkCount(kSecMission), 1);
    EXPECT_FALSE(DiceBoardAtRest()) << "418 and 419 rest while the die is out";
    const DiceStep landed = Throw();
    EXPECT_EQ(g_DiceValue, c.face);
    EXPECT_EQ(g_CurBoardPoint, c.landing);
    EXPECT_EQ(landed.reward.square, c.landing);
    EXPECT_EQ(Value(&g_Gold), 1000 * c.landing) << "passing pays nothing; the start pays nothing";
    // Landing on the start changes no currency, so the data section must stay unmarked.
    EXPECT_EQ(g_SaveCalls->MarkCount(kSecData), c.landing == 0 ? 0 : 1);
    EXPECT_FALSE(CanStepBackDice()) << "not during the reward pause";
    EXPECT_EQ(RunPause().event, kDicePauseOver);
    EXPECT_TRUE(DiceBoardAtRest());
    EXPECT_FALSE(g_bFirstDice);
    EXPECT_TRUE(CanStepBackDice());
  }
}

TEST_F(DiceBoardRules, TheChargeSetsOnlyTheHeightOfTheThrow) {
  int faces[2] = {};
  const int holds[2] = {1, 200};
  for (int k = 0; k < 2; ++k) {
    InitDice();
    g_DiceCount = 1;
    // Set after InitDice, which draws from the generator itself. Both throws then start from the
    // same state and only the hold time differs.
    g_Rand48.SetState(0xABCDEF);
    StepDiceBoard(kHeld);
    int highest = 0;
    for (int i = 0; i < holds[k]; ++i) StepDiceBoard(kHeld);
    // The press and one more held frame charge the gauge to 4, and 200 frames reach its cap.
    EXPECT_EQ(g_DiceGauge, k == 0 ? 4 : kDiceGaugeMax);
    while (g_DiceState != kDiceMoving) {
      StepDiceBoard(kReleased);
      // Up is negative, so the smallest g_DiceY is the peak.
      highest = g_DiceY < highest ? g_DiceY : highest;
    }
    EXPECT_GE(-highest, g_DiceGauge);
    // The peak may pass the gauge by at most 15: a gauge of 4 allows heights from 4 to 19.
    EXPECT_LT(-highest, g_DiceGauge + 16);
    faces[k] = g_DiceValue;
  }
  EXPECT_EQ(faces[0], faces[1]);
}

TEST_F(DiceBoardRules, EverySquarePaysItsRewardIntoItsSection) {
  struct Case {
    int kind, value;
    _ENUMBER* purse;  // nullptr: not a currency
    int section;
  };
  // The value's meaning depends on the kind: an amount for currencies and dice, a grade for the
  // item and the general, an item number for the jewel.
  const Case cases[] = {
      {kSquareFood, 30, &g_Token, kSecData},      {kSquareHonour, 120, &g_HonnerPoint, kSecData},
      {kSquareBrass, 4321, &g_Gold, kSecData},    {kSquareGold, 7, &g_Jewel, kSecData},
      {kSquareDice, 2, nullptr, kSecSeizeOpen},   {kSquareItem, 1, nullptr, kSecInventory},
      {kSquareJewel, 503, nullptr, kSecInventory}, {kSquareGeneral, 0, nullptr, kSecParty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    g_BoardList[7] = c.kind;
    g_BoardValue[7] = c.value;
    // The cases share one profile and their rewards add up, so each is measured against what was
    // held just before it.
    const int before = c.purse ? Value(c.purse) : 0, dice = g_DiceCount;
    const int items = g_Inventory->GetUsedItemSlots(), generals = g_Inventory->m_GetUnitCnt;
    g_SaveCalls->ClearMarks();
    const DiceReward r = PayDiceSquare(7);
    EXPECT_TRUE(r.paid);
    EXPECT_GE(g_SaveCalls->MarkCount(c.section), 1);
    if (c.purse) {
      EXPECT_EQ(Value(c.purse) - before, c.value);
    }
    if (c.kind == kSquareDice) {
      EXPECT_EQ(g_DiceCount - dice, c.value);
    }
    if (c.kind == kSquareItem || c.kind == kSquareJewel) {
      EXPECT_EQ(g_Inventory->GetUsedItemSlots(), items + 1);
      // The reward carries an item number, while GetItemInfo wants a table index, hence the
      // lookup.
      const int def = g_Inventory->FindItemInfo(r.itemNum);
      ASSERT_GE(def, 0);
      EXPECT_EQ(c.kind == kSquareItem ? g_Inventory->GetItemInfo(def)->num[kItemNumGrade] : r.itemNum, c.value);
    }
    if (c.kind == kSquareGeneral) {
      ASSERT_EQ(g_Inventory->m_GetUnitCnt, generals + 1);
      const int slot = g_UnitTable->FindUnitInfoSlot(r.unit);
      ASSERT_GE(slot, 0);
      EXPECT_EQ(g_UnitTable->m_UnitInfo[slot].baseGrade, c.value);
      // A new general is appended, so the old count is its index.
      EXPECT_EQ(g_Inventory->GetUnit(generals)->unitNum, r.unit);
    }
  }
  // A grade the tables do not hold pays nothing rather than something else.
  g_BoardList[7] = kSquareItem;
  g_BoardValue[7] = 77;
  const int items = g_Inventory->GetUsedItemSlots();
  EXPECT_FALSE(PayDiceSquare(7).paid);
  EXPECT_EQ(g_Inventory->GetUsedItemSlots(), items);
}

TEST_F(DiceBoardRules, ASquarePaysAgainAndAStepBackKeepsTheRewardAndTheDie) {
  for (int s = 1; s < kBoardSquares; ++s) g_BoardList[s] = kSquareGold, g_BoardValue[s] = 5;
  // Only square 4 pays 20, so a payment from any other square would show as a 5. The purse runs 3
  // + 20 = 23, less 3 for the step back, then 20 + 20 = 40.
  g_BoardValue[4] = 20;
  g_Enc->SetValue(&g_Jewel, 3);
  g_DiceCount = 2;
  NextFace(4);
  Throw();
  RunPause();
  EXPECT_EQ(Value(&g_Jewel), 23);
  // Back to the start for 3 gold coins: what the throw paid and the die it spent stay.
  g_SaveCalls->ClearMarks();
  ASSERT_EQ(StepBackDice(), kSteppedBack);
  EXPECT_EQ(Value(&g_Jewel), 20);
  EXPECT_EQ(g_DiceCount, 1);
  EXPECT_EQ(g_CurBoardPoint, 0);
  EXPECT_EQ(g_CurDicePt[0], 80.0f);
  EXPECT_EQ(g_CurDicePt[1], 430.0f);
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecData), 1);
  // The 20 coins left would cover another step, so the refusal is about the throw having been
  // taken back already.
  EXPECT_FALSE(CanStepBackDice()) << "one step back per throw";
  EXPECT_EQ(StepBackDice(), kStepBackNone);
  EXPECT_EQ(Value(&g_Jewel), 20);
  // The same square again pays again; the board did not change.
  NextFace(4);
  Throw();
  EXPECT_EQ(g_CurBoardPoint, 4);
  EXPECT_EQ(Value(&g_Jewel), 40);
  EXPECT_EQ(g_BoardValue[4], 20);
  RunPause();
  // The last die is spent and its pause over; another press does nothing.
  EXPECT_EQ(g_DiceCount, 0);
  const int ach = g_AchSuccCnt[kAchDice];
  EXPECT_EQ(StepDiceBoard(kHeld).event, kDiceNoEvent);
  EXPECT_EQ(g_DiceState, kDiceIdle);
  EXPECT_EQ(g_AchSuccCnt[kAchDice], ach);
  // A step back short of coins takes nothing.
  g_Enc->SetValue(&g_Jewel, 2);
  EXPECT_EQ(StepBackDice(), kStepBackNoGold);
  EXPECT_EQ(Value(&g_Jewel), 2);
  EXPECT_EQ(g_CurBoardPoint, 4);
}

TEST_F(DiceBoardRules, ADieCostsTenGoldCoins) {
  struct Case {
    int gold;
    bool bought;
  };
  // The two sides of the price: 10 coins leave 0 and mark both the purse's and the dice's section,
  // while 9 change nothing and mark nothing.
  for (const Case& c : {Case{10, true}, Case{9, false}}) {
    g_Enc->SetValue(&g_Jewel, c.gold);
    g_DiceCount = 0;
    g_SaveCalls->ClearMarks();
    EXPECT_EQ(BuyDie(), c.bought) << c.gold;
    EXPECT_EQ(g_DiceCount, c.bought ? 1 : 0) << c.gold;
    EXPECT_EQ(Value(&g_Jewel), c.bought ? c.gold - 10 : c.gold) << c.gold;
    EXPECT_EQ(g_SaveCalls->MarkCount(kSecData), c.bought ? 1 : 0) << c.gold;
    EXPECT_EQ(g_SaveCalls->MarkCount(kSecSeizeOpen), c.bought ? 1 : 0) << c.gold;
  }
}
}  // namespace
