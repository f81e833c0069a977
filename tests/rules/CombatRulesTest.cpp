// The combat rules on hand-built units: damage before and after the hit roll, guards, shields,
// the 16-bit life field, the order of the table draws, and the turn track.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/Formation.h"
#include "battle/RulesReset.h"
#include "battle/UnitCtrl.h"
#include "save/RandTable.h"

namespace {
constexpr int kGuardEntry = 16 + 17;   // skill kind 16 as stored in an effect entry
// Stored with the same offset of 17, giving 34 next to the guard's 33. The low kinds used further
// down, 2 for a life pool and 3 for a critical buff, are written without it.
constexpr int kShieldEntry = 17 + 17;

// Builds both sides by hand in one CUnitCtrl, with no battle file loaded. The constant random
// table makes each roll predictable, and its cursor then serves as a count of the draws made.
class Combat : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRulesState();
    InitFormationAttr();
    units_ = std::make_unique<CUnitCtrl>();
    g_UnitCtrl = units_.get();
    units_->Init();
    g_TurnEnemyUnitSlotCnt[0] = 0;
    g_EndTurn = 1;
    Table(0);
  }
  // Clears the global before units_ is destroyed with the fixture, so that nothing is left
  // pointing at freed units.
  void TearDown() override {
    g_UnitCtrl = nullptr;
    ResetRulesState();
  }
  // Every table entry the same value, cursor 0.
  static void Table(int value) {
    std::vector<uint16_t> v(kRandTableSize, static_cast<uint16_t>(value));
    g_RandTable.SetValues(v.data(), kRandTableSize);
    g_RandTable.SetCursor(0);
  }
  // Fills one slot and returns a reference into m_Unit, so a test sees later changes through it.
  // An enemy is also appended to wave 0's slot list, so the order of calls is the list order, and
  // using a slot again without zeroing the count lists it twice. Enemy places wrap at kWaveSize,
  // so every wave uses the same formation places.
  _BATTLEUNIT& Put(int slot, int atk, int def, int hp, int attr = 0) {
    _BATTLEUNIT& b = units_->m_Unit[slot];
    b.id = static_cast<int16_t>(100 + slot);
    b.atk = static_cast<int16_t>(atk);
    b.def = static_cast<int16_t>(def);
    b.hp = static_cast<int16_t>(hp);
    b.maxHp = hp;
    b.tp = 10;
    b.attr = static_cast<int16_t>(attr);
    b.player = slot < kPlayerSlots ? 1 : 0;
    b.formPos = slot < kPlayerSlots ? slot : (slot - kEnemySlotFirst) % kWaveSize;
    b.nextAction = -1;
    if (!b.player) g_TurnEnemyUnitSlot[0][g_TurnEnemyUnitSlotCnt[0]++] = slot;
    return b;
  }
  // The four effect arrays are parallel: one entry index describes one effect, here given three
  // turns to run.
  static void Effect(_BATTLEUNIT& b, int entry, int kind, int value, int value2 = 0) {
    b.effKind[entry] = static_cast<int16_t>(kind);
    b.effValue[entry] = static_cast<int16_t>(value);
    b.effValue2[entry] = static_cast<int16_t>(value2);
    b.effTurn[entry] = 3;
  }
  std::unique_ptr<CUnitCtrl> units_;
};

TEST_F(Combat, DamageBeforeTheHitRoll) {
  struct Case {
    const char* what;
    int atk, def, combo;
    bool enemyAttacks;
    int expected;
  };
  const Case cases[] = {
      {"even attack and defence", 100, 100, 0, false, 95},
      {"combo of three", 100, 100, 3, false, 123},
      {"defence above any attack: five percent of the attack", 100, 5000, 0, false, 10},
      {"the player's combo never strengthens an enemy", 100, 100, 3, true, 95},
  };
  for (const Case& c : cases) {
    units_->Init();
    // Put appends to the wave list, so without this reset each further case would list enemy 5
    // once more.
    g_TurnEnemyUnitSlotCnt[0] = 0;
    const int a = c.enemyAttacks ? 5 : 0, t = c.enemyAttacks ? 0 : 5;
    // The attacker's defence and the target's attack are set to 1, so a formula that read the
    // wrong unit's value would miss the expected damage.
    Put(0, c.enemyAttacks ? 1 : c.atk, c.enemyAttacks ? c.def : 1, 500);
    Put(5, c.enemyAttacks ? c.atk : 1, c.enemyAttacks ? 1 : c.def, 500);
    g_ComboCnt = c.combo;
    EXPECT_EQ(units_->GetDemage(a, t), c.expected) << c.what;
  }
}

TEST_F(Combat, HitRollAttributeCriticalAndShields) {
  struct Case {
    const char* what;
    int attackerAttr, targetAttr, cri, criBuff, avoid, shield, damage;
    // A result of 0 is a miss, 1 a hit and 2 a critical hit; the tests below add 3 for a kill and
    // 4 for a target on the attacker's own side.
    int result, lifeLost, shieldLeft;
  };
  // The table gives 0 for the critical value and the hit roll alike.
  const Case cases[] = {
      {"plain hit", 0, 0, 0, 0, 0, 0, 100, 1, 100, 0},
      {"weak attribute divides by 1.25", 0, 1, 0, 0, 0, 0, 100, 1, 80, 0},
      {"strong attribute multiplies by 1.25", 1, 0, 0, 0, 0, 0, 100, 1, 125, 0},
      {"evasion of 100 always misses", 0, 0, 0, 0, 100, 0, 100, 0, 0, 0},
      {"critical rate 0.5 above the value 0", 0, 0, 1, -50, 0, 0, 100, 2, 150, 0},
      {"shield keeps 20 of 50", 0, 0, 0, 0, 0, 50, 30, 1, 0, 20},
      {"shield breaks and 30 goes through", 0, 0, 0, 0, 0, 50, 80, 1, 30, 0},
  };
  for (const Case& c : cases) {
    units_->Init();
    g_TurnEnemyUnitSlotCnt[0] = 0;
    // Also puts the cursor back to 0, which the draw count at the end of each case relies on.
    Table(0);
    _BATTLEUNIT& a = Put(0, 100, 100, 500, c.attackerAttr);
    _BATTLEUNIT& t = Put(5, 100, 100, 500, c.targetAttr);
    a.cri = static_cast<int16_t>(c.cri);
    // The buff of -50 halves a rate of 1 to 0.5, which still beats a drawn 0. Cut to a whole
    // number it would be 0 and no critical, as the plain hit shows for a rate of 0.
    if (c.criBuff) Effect(a, 6, 3, c.criBuff);
    t.bonusAvoid = static_cast<int16_t>(c.avoid);
    if (c.shield) Effect(t, 6, kShieldEntry, c.shield);
    EXPECT_EQ(units_->DemageCtrl(0, 5, c.damage), c.result) << c.what;
    EXPECT_EQ(500 - t.hp, c.lifeLost) << c.what;
    if (c.shield) {
      EXPECT_EQ(t.effValue[6], c.shieldLeft) << c.what;
    }
    // Both draws happen even for a certain miss or a critical rate of 0. Skipping one would shift
    // every later draw from the shared table.
    EXPECT_EQ(g_RandTable.Cursor(), 2) << c.what << ": the critical value, then the hit roll";
  }
}

// A target on the attacker's own side ends the call before the hit roll: no life is lost and the
// cursor moves by one, not two.
TEST_F(Combat, SameSideDrawsOnlyTheCriticalValue) {
  Put(0, 100, 100, 500);
  Put(1, 100, 100, 500);
  EXPECT_EQ(units_->DemageCtrl(0, 1, 100), 4);
  EXPECT_EQ(units_->m_Unit[1].hp, 500);
  EXPECT_EQ(g_RandTable.Cursor(), 1);
}

// Life is a 16-bit field: 100 - 40000 is -39900, which would wrap to 25636 and leave the target
// standing.
TEST_F(Combat, AHugeHitKillsInsteadOfWrappingTheLife) {
  Put(0, 100, 100, 500);
  _BATTLEUNIT& t = Put(5, 100, 100, 100);
  EXPECT_EQ(units_->DemageCtrl(0, 5, 40000), 3);
  EXPECT_LE(t.hp, 0);
  EXPECT_EQ(t.nextAction, 10);
  g_EndTurn = 1;
}

TEST_F(Combat, GuardTakesTheHitForItsOwnSideOnly) {
  Put(0, 100, 100, 500);
  _BATTLEUNIT& guard = Put(1, 100, 100, 500);
  Effect(guard, 6, kGuardEntry, 50);
  _BATTLEUNIT& enemy = Put(5, 100, 100, 500);
  // The enemy attacks player 0: the player's guard is listed, halves the damage and takes it.
  units_->m_Unit[5].target[0] = 0;
  units_->m_Unit[5].targetCnt = 1;
  // MakeTarget builds the guard list that the damage calls then use, so it has to run before
  // GetDemage.
  ASSERT_EQ(units_->MakeTarget(5, -1), 1);
  ASSERT_EQ(units_->m_GuardCnt, 1);
  const int d = units_->GetDemage(5, 0);
  EXPECT_EQ(d, 95 / 2);
  // Starts at -1, which is no slot, so the check also fails if DemageCtrl never reports who took
  // the hit. Here 95 / 2 gives 47, and the guard drops from 500 to 453.
  int hit = -1;
  units_->DemageCtrl(5, 0, d, &hit);
  EXPECT_EQ(hit, 1);
  EXPECT_EQ(units_->m_Unit[0].hp, 500);
  EXPECT_EQ(guard.hp, 500 - d);
  // Player 0 counters: the guard list is the enemy side's (empty), so the enemy loses the life.
  units_->m_Unit[0].target[0] = 5;
  units_->m_Unit[0].targetCnt = 1;
  // Choosing targets for the other side rebuilds the list, taking the count from 1 to 0. A list
  // kept from the enemy's attack would let the player's guard absorb his own side's blow.
  ASSERT_EQ(units_->MakeTarget(0, -1), 1);
  EXPECT_EQ(units_->m_GuardCnt, 0);
  const int guardLife = guard.hp;
  units_->DemageCtrl(0, 5, 100, &hit);
  EXPECT_EQ(hit, 5);
  EXPECT_EQ(enemy.hp, 400);
  EXPECT_EQ(guard.hp, guardLife);
}

TEST_F(Combat, FrontRowOnlyWithTargetTypeOne) {
  Put(0, 100, 100, 500);
  for (int s = 5; s < 10; ++s) Put(s, 100, 100, 500);
  g_TargetType = 1;
  g_BattleInfo.formation[0] = 0;  // rows 1, 1, 2, 3, 3
  int list[5];
  const int n = units_->CheckTargetList(0, list);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(list[0], 5);
  EXPECT_EQ(list[1], 6);
  // The remainder by 60 splits evenly between the two front units: 29 picks slot 5, 30 and 59 pick
  // slot 6, and 1999 leaves 19, so slot 5 again.
  for (int v : {0, 29, 30, 59, 1999}) {
    Table(v);
    // With the count at 0 MakeTarget chooses anew; the guard test sets it to 1 to name the target
    // itself.
    units_->m_Unit[0].targetCnt = 0;
    ASSERT_EQ(units_->MakeTarget(0, -1), 1);
    EXPECT_EQ(units_->m_Unit[0].target[0], v % 60 < 30 ? 5 : 6) << "table value " << v;
  }
}

// effValue holds what is in the pool and effValue2 its capacity. Life is already full, so the
// first 50 goes into the pool; the second would make 100 and is cut at 80.
TEST_F(Combat, HealingBeyondTheMaximumFillsTheLifePool) {
  _BATTLEUNIT& b = Put(0, 100, 100, 500);
  Effect(b, 6, 2, 0, 80);  // a life pool of capacity 80, empty
  units_->HealCtrl(0, 50);
  EXPECT_EQ(b.hp, 500);
  EXPECT_EQ(b.effValue[6], 50);
  units_->HealCtrl(0, 50);
  EXPECT_EQ(b.effValue[6], 80);
}

// Gives the turn track tests their own suite name while keeping the set-up and helpers of Combat.
class Track : public Combat {};

TEST_F(Track, EqualSpeedsAlternateInListOrder) {
  Put(0, 100, 100, 500);
  Put(5, 100, 100, 500);
  g_BattleEngine.TurnInit();
  ASSERT_EQ(g_BattleEngine.trackLen, kTrackSize);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(g_BattleEngine.track[k].slot, k % 2 == 0 ? 0 : 5) << k;
  EXPECT_EQ(g_BattleEngine.track[1].pos, 530 + 60);
}

TEST_F(Track, SpeedsShareTheTrackAndSpeedZeroNeverActs) {
  Put(0, 100, 100, 500).tp = 20;
  Put(1, 100, 100, 500).tp = 10;
  Put(5, 100, 100, 500).tp = 0;
  g_BattleEngine.TurnInit();
  int count[kBattleSlots] = {};
  for (int k = 0; k < g_BattleEngine.trackLen; ++k) ++count[g_BattleEngine.track[k].slot];
  EXPECT_EQ(count[5], 0);
  // Twice the speed means twice the turns; the tolerance of 2 covers a track that ends partway
  // through a pattern of three turns.
  EXPECT_NEAR(count[0], 2 * count[1], 2);
}

TEST_F(Track, NobodyWithSpeedEndsTheBattle) {
  Put(0, 100, 100, 500).tp = 0;
  Put(5, 100, 100, 500).tp = 0;
  g_BattleEngine.TurnInit();
  EXPECT_EQ(g_BattleEngine.trackLen, 0);
  g_BattleEngine.TurnCtrl();
  // An empty track is reported through g_SetNext as 2; the next test expects 0 while the battle
  // can go on.
  EXPECT_EQ(g_SetNext, 2);
}

TEST_F(Track, AUsedUpTrackGoesOnWithTheSameGauges) {
  Put(0, 100, 100, 500).tp = 30;
  Put(5, 100, 100, 500).tp = 20;
  g_BattleEngine.TurnInit();
  std::vector<int> first;
  for (int k = 0; k < kTrackSize; ++k) first.push_back(g_BattleEngine.track[k].slot);
  // Moves every entry far behind the start, so the whole track counts as used up without any turn
  // being played.
  for (TrackEntry& e : g_BattleEngine.track) e.pos = -1000;
  g_BattleEngine.TurnCtrl();
  EXPECT_EQ(g_SetNext, 0);
  ASSERT_EQ(g_BattleEngine.trackLen, kTrackSize);
  // Speeds 30 and 20 repeat every five turns, so the continuation has the same pattern.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(g_BattleEngine.track[k].slot, first[k]) << k;
}

TEST_F(Track, TheActionQueueStaysBounded) {
  Put(0, 100, 100, 500);
  int taken = 0;
  // PushAction returns 1 for an action taken and 0 for one refused, so the sum counts those that
  // fitted; the last 20 are turned away.
  for (int i = 0; i < kQueueSize + 20; ++i) taken += g_BattleEngine.PushAction(0, ACT_ATTACK);
  EXPECT_EQ(taken, kQueueSize);
  g_BattleEngine.queuePos = 30;  // thirty entries done: room for thirty more
  taken = 0;
  for (int i = 0; i < 40; ++i) taken += g_BattleEngine.PushAction(0, ACT_ATTACK);
  EXPECT_EQ(taken, 30);
  // The finished entries were dropped and the waiting ones moved to the front, so reading starts
  // at 0 again. Of the 40 new actions 30 fill the gap and 10 are refused.
  EXPECT_EQ(g_BattleEngine.queuePos, 0);
  EXPECT_EQ(g_BattleEngine.queueLen, kQueueSize);
}
}  // namespace
