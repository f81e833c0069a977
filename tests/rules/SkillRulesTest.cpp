// The skill rules on hand-built units: what each skill kind stores, stacking and expiry,
// cool-downs, targets, revives, guards, heals, drains, the active's sequence and the effect store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/Formation.h"
#include "battle/GroupSkills.h"
#include "battle/RulesReset.h"
#include "battle/SkillKinds.h"
#include "battle/UnitCtrl.h"
#include "data/DataFileWriter.h"
#include "data/EffectStore.h"
#include "platform/Files.h"
#include "save/RandTable.h"

namespace fs = std::filesystem;

namespace {
// An asset folder of effect files written by the test, and a field of hand-built units.
class Skills : public ::testing::Test {
 protected:
  // Builds a world without game data: an empty asset folder, an empty effect store, one wave and a
  // random table of zeros. Tests add only the units, skills and effect files they need, so each
  // number they expect can be worked out by hand.
  void SetUp() override {
    ResetRulesState();
    InitFormationAttr();
    oldRoot_ = FilesAssetRoot();
    // The process id and test name keep tests that run side by side from writing into each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("skills-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    FilesSetAssetRoot(dir_.string());
    // The store is global and keeps effects by id, so an effect read from another test's folder
    // could otherwise answer for this one's.
    g_SkillEffects.Clear();
    units_ = std::make_unique<CUnitCtrl>();
    g_UnitCtrl = units_.get();
    units_->Init();
    g_EndTurn = 1;
    Table(0);
  }
  // The store and the asset root let go of the folder before it is deleted.
  void TearDown() override {
    g_SkillEffects.Clear();
    g_UnitCtrl = nullptr;
    FilesSetAssetRoot(oldRoot_);
    ResetRulesState();
    fs::remove_all(dir_);
  }
  // Fills the whole random table with one value, so each draw gives that value wherever the cursor
  // stands. With the cursor back at 0, its position afterwards is the number of draws made, which
  // several tests check.
  static void Table(int value) {
    std::vector<uint16_t> v(kRandTableSize, static_cast<uint16_t>(value));
    g_RandTable.SetValues(v.data(), kRandTableSize);
    g_RandTable.SetCursor(0);
  }
  // Puts a living unit with id 100 + slot in place; enemies all go into wave 0. Fields not set
  // here keep what Init gave them, so a test that reuses the field calls Init and clears the wave
  // count first.
  _BATTLEUNIT& Put(int slot, int atk = 100, int def = 100, int hp = 500) {
    _BATTLEUNIT& b = units_->m_Unit[slot];
    b.id = static_cast<int16_t>(100 + slot);
    b.startId = b.id;
    b.atk = static_cast<int16_t>(atk);
    b.def = static_cast<int16_t>(def);
    b.hp = static_cast<int16_t>(hp);
    b.maxHp = hp;
    b.tp = 10;
    b.player = slot < kPlayerSlots ? 1 : 0;
    // An enemy's formation place is the wave's count before it is added, so the order of the calls
    // decides: slots 5, 6 and 7 put in turn stand at 0, 1 and 2. The append below must stay after
    // this line.
    b.formPos = slot < kPlayerSlots ? slot : g_TurnEnemyUnitSlotCnt[0];
    b.nextAction = -1;
    if (!b.player) g_TurnEnemyUnitSlot[0][g_TurnEnemyUnitSlotCnt[0]++] = slot;
    return b;
  }
  // Fills skill slot k: 0 is the active skill, 1 and 2 are the passives, and 3 is the group skill.
  // Power, cool-down and readiness are not touched, so a test that needs damage or a ready skill
  // sets them itself.
  static void Skill(_BATTLEUNIT& b, int k, int kind, int v1, int v2 = 0, int duration = 3, int side = SIDE_SELF,
                    int targets = 1, int trigger = TRIG_ALWAYS, int triggerValue = 0) {
    b.skillKind[k] = static_cast<int16_t>(kind);
    b.skillValue1[k] = static_cast<int16_t>(v1);
    b.skillValue2[k] = static_cast<int16_t>(v2);
    b.skillDuration[k] = static_cast<int16_t>(duration);
    b.skillTargetSide[k] = static_cast<int16_t>(side);
    b.skillTargetCnt[k] = static_cast<int16_t>(targets);
    b.skillTrigger[k] = static_cast<int16_t>(trigger);
    b.skillTriggerValue[k] = static_cast<int16_t>(triggerValue);
  }
  // An effect file of `frames` frames with the given durations (the last repeats), `pictures` pictures.
  void WriteEffect(int id, std::vector<int> durations, int flagFrame = -1, int flag = 0) {
    // The list must hold at least one duration, because the last one is looked up at f - 1.
    DataFileWriter w;
    w.WriteShort(0);
    w.WriteShort(0);
    const int f = static_cast<int>(durations.size());
    w.WriteShort(static_cast<int16_t>(f));
    // One record more than the frame count is written, and it repeats the last duration. For {0,
    // 4, 1} the count is 3 and the records hold 0, 4, 1, 1.
    for (int i = 0; i <= f; ++i) {
      w.WriteShort(0);  // no pieces
      for (int v = 0; v < 5; ++v) w.WriteShort(0);
      w.WriteShort(static_cast<int16_t>(durations[std::min(i, f - 1)]));
      w.WriteShort(static_cast<int16_t>(i == flagFrame ? flag : 0));
    }
    w.WriteInt(0);
    char name[64];
    SkillEffectFileName(id, name, sizeof name);
    // The file name may carry a folder of its own, which does not exist yet in a fresh test
    // folder.
    fs::create_directories((dir_ / name).parent_path());
    ASSERT_TRUE(w.SaveTo((dir_ / name).string()));
  }
  // Frames of the engine's unit step until `done` holds (at most `limit`); the frames taken.
  template <typename F>
  int Frames(F done, int limit = 2000) {
    // The condition is checked before each step, so one that already holds gives 0. The result -1
    // means the limit ran out, which is why callers compare with 0 to see that the goal was
    // reached.
    for (int n = 0; n < limit; ++n) {
      if (done()) return n;
      g_BattleEngine.UpdateUnits();
      units_->SkillEffectProcess();
      // The skill step runs only while the engine is in its skill state, and after the unit and
      // picture steps of the same frame.
      if (g_BattleEngine.state == BST_SKILL) g_BattleEngine.SkillProcess();
    }
    return -1;
  }
  std::unique_ptr<CUnitCtrl> units_;
  fs::path dir_;
  std::string oldRoot_;
};

TEST_F(Skills, WhatEachKindStores) {
  struct Case {
    const char* what;
    int kind, v1, v2;
    int entry, stored, strength, second, place, picture;
  };
  // The caster in slot 5 has attack 100 (+50 % buffed in the regeneration case below).
  const Case cases[] = {
      {"attack then defence as two entries", SK_BUFF, 10, 20, 6, 1, 20, 0, 5, kPicBuff},
      {"a life buff is a pool of points", SK_BUFF, 2, 10, 6, 2, 50, 50, 5, kPicBuff},
      {"a life debuff", SK_DEBUFF, 2, 10, 6, 2, -50, 50, 5, kPicDebuff},
      {"damage over time in its own entry", SK_DOT, 10, 0, 3, 23, 10, 0, 3, 85},
      {"stun in its own entry", SK_STUN, 0, 0, 4, 31, 1, 0, 4, 93},
      {"taunt names its caster", SK_TAUNT, 0, 0, 1, 35, 6, 0, 1, kPicTaunt},
      {"immunity", SK_IMMUNE, 0, 0, 0, 29, 1, 0, 0, 91},
      {"a shield of 60 % of the caster's attack", SK_SHIELD, 60, 0, 6, 34, 60, 60, 5, 96},
      {"a guard's strength", SK_GUARD, 30, 0, 6, 33, 30, 0, 5, 95},
      {"a marker shows no picture", SK_MARKER, 0, 0, 6, 36, 1, 0, 5, -1},
  };
  for (const Case& c : cases) {
    units_->Init();
    // Init does not stand in for this: Put appends the enemy again for each row, so the count has
    // to go back to 0.
    g_TurnEnemyUnitSlotCnt[0] = 0;
    _BATTLEUNIT& t = Put(0);
    _BATTLEUNIT& caster = Put(5);
    // Four turns differ from the helper's default of three, so the check on effTurn shows that the
    // skill's own duration was carried over.
    Skill(caster, 1, c.kind, c.v1, c.v2, 4);
    units_->InsertSkillInfo(5, 1, 0);
    EXPECT_EQ(t.effKind[c.entry], c.stored) << c.what;
    EXPECT_EQ(t.effValue[c.entry], c.strength) << c.what;
    EXPECT_EQ(t.effValue2[c.entry], c.second) << c.what;
    EXPECT_EQ(t.effTurn[c.entry], 4) << c.what;
    EXPECT_EQ(t.effPic[c.place], c.picture) << c.what;
    // First value 10 stands for two stats at once. It fills two entries, stat 1 in entry 6 and
    // stat 0 in entry 7, each at the full 20 and not shared between them.
    if (c.kind == SK_BUFF && c.v1 == 10) {
      EXPECT_EQ(t.effKind[7], 0);
      EXPECT_EQ(t.effValue[7], 20);
      EXPECT_EQ(units_->GetTotalBuffValue(0, 0), 20);
      EXPECT_EQ(units_->GetTotalBuffValue(0, 1), 20);
    }
  }
}

TEST_F(Skills, RegenerationAndShieldsFollowTheCastersBuffedAttack) {
  _BATTLEUNIT& t = Put(0);
  _BATTLEUNIT& caster = Put(1, 100);
  // The buff is written straight into the caster's entry. Attack 100 becomes 150, so 40 %
  // regeneration stores 60 and a 60 % shield stores 90.
  caster.effKind[6] = 0;  // +50 % attack
  caster.effValue[6] = 50;
  Skill(caster, 1, SK_REGEN, 40);
  units_->InsertSkillInfo(1, 1, 0);
  EXPECT_EQ(units_->GetCurSkillEffect(0, SK_REGEN), 60);
  Skill(caster, 2, SK_SHIELD, 60);
  units_->InsertSkillInfo(1, 2, 0);
  EXPECT_EQ(units_->GetCurSkillEffect(0, SK_SHIELD), 90);
  // AccountHPBuff only returns what is left of the hit, here 100 - 90. The unit's life is still
  // 500 afterwards, so taking off the rest is up to the caller.
  EXPECT_EQ(units_->AccountHPBuff(0, 100), 10) << "the shield takes 90 of a 100 hit";
  EXPECT_EQ(t.hp, 500);
}

TEST_F(Skills, StackingAndExpiry) {
  _BATTLEUNIT& t = Put(0);
  _BATTLEUNIT& caster = Put(5);
  // Kinds with an entry of their own replace it: durations never add up.
  Skill(caster, 1, SK_STUN, 0, 0, 2);
  Skill(caster, 2, SK_STUN, 0, 0, 5);
  units_->InsertSkillInfo(5, 1, 0);
  units_->InsertSkillInfo(5, 2, 0);
  // Two turns followed by five give five and not seven.
  EXPECT_EQ(t.effTurn[4], 5);
  // Both kinds of damage over time share entry 3, so a unit carries one of them at a time and the
  // later one wins.
  Skill(caster, 1, SK_DOT, 10, 0, 3);
  Skill(caster, 2, SK_DOT2, 8, 0, 3);
  units_->InsertSkillInfo(5, 1, 0);
  units_->InsertSkillInfo(5, 2, 0);
  EXPECT_EQ(t.effKind[3], SK_DOT2 + kSkillEntryBase) << "the second damage over time replaced the first";
  EXPECT_EQ(units_->GetCurAppliedSkill(0, SK_DOT), 0);
  // Buffs stack until the free entries run out.
  Skill(caster, 1, SK_BUFF, 1, 5, 3);
  // Thirty casts are meant to be more than the free entries can take. Each one that fits adds 5,
  // and those beyond the last entry are dropped without touching the entries before them.
  for (int i = 0; i < 30; ++i) units_->InsertSkillInfo(5, 1, 0);
  EXPECT_EQ(units_->GetTotalBuffValue(0, 1), 5 * (kEffectEntries - kFirstFreeEntry));
  // Durations count down at the carrier's turn; an expired entry takes its picture with it.
  units_->Init();
  g_TurnEnemyUnitSlotCnt[0] = 0;
  _BATTLEUNIT& u = Put(0);
  _BATTLEUNIT& c2 = Put(5);
  Skill(c2, 1, SK_STUN, 0, 0, 2);
  Skill(c2, 2, SK_BUFF, 1, 10, 1);
  units_->InsertSkillInfo(5, 1, 0);
  units_->InsertSkillInfo(5, 2, 0);
  // One call stands for one turn of the carrier. The buff of one turn goes at the first call and
  // the stun of two turns at the second, each leaving -1 in its entry.
  units_->CtrlSkillEffectCool(0);
  EXPECT_EQ(u.effKind[6], -1) << "a one-turn buff is gone after one turn";
  EXPECT_EQ(u.effKind[4], SK_STUN + kSkillEntryBase);
  units_->CtrlSkillEffectCool(0);
  EXPECT_EQ(u.effKind[4], -1);
  EXPECT_EQ(u.effPic[4], -1);
}

// Readiness is measured by counting calls of CheckSkillCoolTime, one for each of the unit's turns,
// until skillReady is set.
TEST_F(Skills, CoolDowns) {
  struct Case {
    const char* what;
    int coolTime, formation, readyAtTurn;
  };
  // Formation 0 has no cool-down attribute; the first formation carrying kind 11 is looked up.
  int coolFormation = -1;
  // Either of a formation's two attributes may carry kind 11. The table is searched so that the
  // test does not depend on a fixed formation number.
  for (int f = 0; f < kFormationCount && coolFormation < 0; ++f)
    if (g_FomationAttr[f].kind1 == 11 || g_FomationAttr[f].kind2 == 11) coolFormation = f;
  ASSERT_GE(coolFormation, 0);
  const Case cases[] = {
      {"four turns", 4, 0, 4},
      {"none: ready every turn", 0, 0, 1},
      {"negative: ready every turn", -3, 0, 1},
      {"once: ready at once", 99, 0, 1},
      {"a cool-down formation takes a turn off", 4, coolFormation, 3},
  };
  for (const Case& c : cases) {
    units_->Init();
    _BATTLEUNIT& b = Put(0);
    g_PositionType = c.formation;
    Skill(b, 0, SK_BUFF, 1, 10);
    b.skillCoolTime[0] = static_cast<int16_t>(c.coolTime);
    int turn = 0;
    // The limit of 200 lets a skill that never becomes ready fail the comparison instead of
    // looping for ever; it lies well above the longest wait expected, 100.
    while (!b.skillReady[0] && turn < 200) {
      ++turn;
      units_->CheckSkillCoolTime(0);
    }
    EXPECT_EQ(turn, c.readyAtTurn) << c.what;
    if (c.coolTime == 99) {
      units_->UseSkill(0, 0);
      // 0 is the state in which the active sequence ends, so the second count runs with no skill
      // in progress.
      g_SkillState = 0;
      turn = 0;
      while (!b.skillReady[0] && turn < 200) {
        ++turn;
        units_->CheckSkillCoolTime(0);
      }
      EXPECT_EQ(turn, 100) << "after its one use it needs a hundred turns";
    }
  }
  g_PositionType = 0;
}

TEST_F(Skills, TargetsNeverExceedFiveOrTheCandidates) {
  _BATTLEUNIT& caster = Put(0);
  for (int s = 5; s < 8; ++s) Put(s);
  // The skill asks for nine targets and three foes stand, so three come back.
  Skill(caster, 0, SK_DEBUFF, 1, 10, 3, SIDE_FOES_WEIGHTED, 9);
  EXPECT_EQ(units_->GetSkillTarget(0, 0, -1), 3);
  // Each draw is 0, so the shuffle swaps position 0 with itself and the foes keep their order 5,
  // 6, 7.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(caster.target[i], 5 + i) << "three different targets";
  // 100 swaps of two positions, then one weighted draw per target.
  EXPECT_EQ(g_RandTable.Cursor(), 200 + 3);
  // Slots 1 to 4 get 400, 300, 200 and 100 life while the caster keeps 500. The two weakest are
  // therefore 4 and then 3.
  for (int s = 1; s < 5; ++s) Put(s, 100, 100, 500).hp = static_cast<int16_t>(500 - 100 * s);
  Skill(caster, 1, SK_REGEN, 10, 0, 2, SIDE_ALLIES, 2);
  const int before = g_RandTable.Cursor();
  ASSERT_EQ(units_->GetSkillTarget(0, 1, -1), 2);
  EXPECT_EQ(caster.target[0], 4) << "a heal reaches the weakest first";
  EXPECT_EQ(caster.target[1], 3);
  EXPECT_EQ(g_RandTable.Cursor(), before) << "sorting draws nothing";
}

TEST_F(Skills, ATauntPullsEverySkillTargetToItsCaster) {
  _BATTLEUNIT& caster = Put(5);
  Put(0);
  Put(1);
  _BATTLEUNIT& taunter = Put(2);
  Skill(taunter, 0, SK_TAUNT, 0, 0, 3, SIDE_FOES_WEIGHTED, 1);
  // The taunt is laid on the enemy directly, without a target search. From here on unit 5 carries
  // it and it names slot 2.
  units_->InsertSkillInfo(2, 0, 5);
  Skill(caster, 0, SK_DOT, 10, 0, 3, SIDE_FOES_WEIGHTED, 3);
  // The count stays at three, so the same unit fills all three target places and is hit three
  // times.
  ASSERT_EQ(units_->GetSkillTarget(5, 0, -1), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(caster.target[i], 2);
  Skill(caster, 1, SK_DEBUFF, 1, 10, 3, SIDE_FOES_WEIGHTED, 3);
  units_->GetSkillTarget(5, 1, -1);
  // Normal targets differ from each other, so the first two can both be 2 only if the taunt took
  // hold.
  EXPECT_NE(caster.target[0] == 2 && caster.target[1] == 2, true) << "a debuff is not pulled";
}

TEST_F(Skills, GuardsTakeSkillHitsForTheirSide) {
  _BATTLEUNIT& caster = Put(5, 200);
  _BATTLEUNIT& a = Put(0);
  _BATTLEUNIT& guard = Put(1, 100, 100, 800);
  // Effects other than plain stat changes are stored with kSkillEntryBase added, so a test that
  // writes an entry by hand has to add it too.
  guard.effKind[6] = SK_GUARD + kSkillEntryBase;
  guard.effValue[6] = 30;
  guard.effTurn[6] = 3;
  Table(99);  // every roll hits, no critical
  Skill(caster, 0, SK_DEBUFF, 1, 10, 3, 4, 1);
  caster.skillPower[0] = 100;
  units_->GetSkillTarget(5, 0, 0);
  // Overrides the chosen target, so that the skill is aimed at the unit without the guard effect
  // and the hit has to be passed on.
  caster.target[0] = 0;
  caster.targetCnt = 1;
  // Worked out against slot 1, the guard, because the guard takes the hit with its own defence. It
  // is taken before the hit as the base for the 70 % that remain after its strength of 30.
  const int full = units_->GetSkillDemage(5, 0, 1);
  units_->SkillDemageCtrl(5, 0);
  EXPECT_EQ(a.hp, 500) << "the guarded unit loses nothing";
  EXPECT_LT(guard.hp, 800);
  EXPECT_EQ(800 - guard.hp, full * 70 / 100) << "the guard takes the hit, 30 % lighter";
  EXPECT_EQ(guard.effPic[kPlaceOnce], kPicGuardHit);
}

TEST_F(Skills, DrainHealsTheCasterAndRegenerationHealsItsSide) {
  _BATTLEUNIT& caster = Put(0, 200);
  caster.hp = 100;
  caster.effKind[6] = SK_DRAIN + kSkillEntryBase;
  caster.effValue[6] = 50;
  _BATTLEUNIT& foe = Put(5, 100, 100, 2000);
  Table(99);
  Skill(caster, 0, SK_DEBUFF, 1, 10, 3, SIDE_FOES_WEIGHTED, 1);
  caster.skillPower[0] = 100;
  caster.target[0] = 5;
  caster.targetCnt = 1;
  // The damage is computed first, because the heal must equal half of it, rounded down: a hit of
  // 101 would give back 50.
  const int dmg = units_->GetSkillDemage(0, 0, 5);
  units_->SkillDemageCtrl(0, 0);
  EXPECT_LT(foe.hp, 2000);
  EXPECT_EQ(caster.hp, 100 + dmg * 50 / 100);
  // A heal skill on its own side: the regeneration it stores heals at once.
  _BATTLEUNIT& ally = Put(1);
  ally.hp = 200;
  Skill(caster, 1, SK_REGEN, 40, 0, 2, SIDE_ALLIES, 1);
  caster.target[0] = 1;
  caster.targetCnt = 1;
  units_->SkillDemageCtrl(0, 1);
  // The caster's attack is 200, so 40 % heals 80 at once, without waiting for the ally's next
  // turn.
  EXPECT_EQ(ally.hp, 200 + 80);
}

TEST_F(Skills, RevivePaths) {
  Table(99);
  // Its own death: it stands up again with half its life, once.
  _BATTLEUNIT& self = Put(0);
  // With TRIG_DEATH the last value chooses the path: 1 answers the unit's own death, 2 an ally's
  // death, and 0 is used below for the active skill.
  Skill(self, 1, SK_REVIVE, 50, 0, 0, SIDE_SELF, 1, TRIG_DEATH, 1);
  Put(5);
  g_BattleEngine.TurnInit();
  self.hp = 0;
  // Life 0 together with action 10 starts a death, the same pair a fatal script command leaves. It
  // also keeps the condition below from holding before the first step.
  self.nextAction = 10;
  EXPECT_GE(Frames([&] { return self.action == 0 && self.nextAction == -1; }), 0);
  EXPECT_EQ(self.id, 100);
  EXPECT_EQ(self.hp, 250);
  EXPECT_EQ(self.skillValue1[1], -1) << "used up";
  self.hp = 0;
  self.nextAction = 10;
  // An id of -1 marks an emptied slot. The revive's value is now -1, so nothing brings the unit
  // back this time.
  EXPECT_GE(Frames([&] { return self.id == -1; }), 0) << "the second death is final";

  // An ally's death brings a fallen ally back, with the revive picture.
  WriteEffect(kPicRevive, {20});
  g_SkillEffects.Load(kPicRevive, false);
  units_->Init();
  g_TurnEnemyUnitSlotCnt[0] = 0;
  _BATTLEUNIT& priest = Put(0);
  _BATTLEUNIT& fallen = Put(1);
  Skill(priest, 2, SK_REVIVE, 30, 0, 0, SIDE_ALLIES, 1, TRIG_DEATH, 2);
  Put(5);
  g_BattleEngine.TurnInit();
  fallen.hp = 0;
  fallen.nextAction = 10;
  EXPECT_GE(Frames([&] { return fallen.action == 0 && fallen.nextAction == -1; }), 0);
  EXPECT_EQ(fallen.id, 101);
  // 30 % of 500 life; the share comes from the skill of the unit that revives.
  EXPECT_EQ(fallen.hp, 150);
  EXPECT_EQ(fallen.effPic[kPlaceOnce], kPicRevive);

  // An active revive reaches an emptied slot and is not used up.
  units_->Init();
  g_TurnEnemyUnitSlotCnt[0] = 0;
  _BATTLEUNIT& healer = Put(0);
  _BATTLEUNIT& gone = Put(2);
  Put(5);
  // The slot is left as a finished death leaves it. Its startId still holds 102, the id the unit
  // has again after the revive.
  gone.id = -1;
  gone.hp = 0;
  Skill(healer, 0, SK_REVIVE, 40, 0, 0, SIDE_ALLIES, 1, TRIG_DEATH, 0);
  healer.skillReady[0] = 1;
  // Auto mode is switched on before the engine is asked to choose a skill for a player unit; the
  // enemy healer in the next test is asked without it.
  g_AutoMode = 1;
  g_BattleEngine.TurnInit();
  ASSERT_TRUE(g_BattleEngine.TurnSkills(0)) << "a fallen ally makes the revive usable";
  ASSERT_EQ(units_->GetSkillTarget(0, 0, -1), 1);
  EXPECT_EQ(healer.target[0], 2);
  units_->SkillDemageCtrl(0, 0);
  EXPECT_EQ(gone.id, 102);
  EXPECT_EQ(gone.hp, 200);
  // An active revive depends on its cool-down, so its value must stay; only the passive ones above
  // are set to -1 once spent.
  EXPECT_EQ(healer.skillValue1[0], 40);
  g_AutoMode = 0;
}

TEST_F(Skills, AHealIsUsedOnlyWhenItsSideIsBelowSeventyPercent) {
  struct Case {
    int life;  // of 500
    bool used;
  };
  // 70 % of 500 is 350, and the limit itself does not count: 350 is refused and 349 is enough. The
  // healer stays at full life, so one weakened ally decides.
  for (const Case c : {Case{351, false}, Case{350, false}, Case{349, true}, Case{100, true}}) {
    units_->Init();
    g_TurnEnemyUnitSlotCnt[0] = 0;
    _BATTLEUNIT& healer = Put(5);
    Put(6).hp = static_cast<int16_t>(c.life);
    Put(0);
    Skill(healer, 0, SK_REGEN, 40, 0, 2, SIDE_ALLIES, 2);
    healer.skillReady[0] = 1;
    // A skill queued for the previous case must not be waiting when the next one asks.
    g_BattleEngine.queueLen = g_BattleEngine.queuePos = 0;
    EXPECT_EQ(g_BattleEngine.TurnSkills(5), c.used) << c.life;
  }
}

TEST_F(Skills, APassiveWhosePictureHasNoFileDoesNotHoldTheBattle) {
  // The buff picture (80) has no file here: the wait for place 5 ends at once.
  _BATTLEUNIT& b = Put(0);
  Put(5);
  // Loading a missing file still takes a place in the store but gives it no frames, so the picture
  // has nothing to play.
  g_SkillEffects.Load(kPicBuff, false);
  Skill(b, 1, SK_BUFF, 1, 10, 3, SIDE_SELF, 1);
  g_BattleEngine.SetSkill(0, 1);
  EXPECT_EQ(g_BattleEngine.state, BST_SKILL);
  EXPECT_LE(Frames([] { return g_BattleEngine.state == BST_CHOOSE; }), 2);
  EXPECT_EQ(units_->GetTotalBuffValue(0, 1), 10);
  // Instant death without its picture: the unit still finishes dying.
  _BATTLEUNIT& foe = units_->m_Unit[5];
  foe.effKind[6] = SK_INSTANT_DEATH + kSkillEntryBase;
  foe.effValue[6] = 1;
  // The hit marks a death by skill through g_SkillDeath. The flag has to drop back to 0 once the
  // unit is gone, even though no picture ends to clear it.
  units_->AfterSkillHit(0, 5, 10, true);
  EXPECT_EQ(g_SkillDeath, 1);
  EXPECT_GE(Frames([&] { return foe.id == -1; }, 200), 0);
  EXPECT_EQ(g_SkillDeath, 0);
}

TEST_F(Skills, ThePictureOfAPassiveHoldsTheBattleUntilItEnds) {
  // A duration d lasts 2 * (d + 1) frames: 0 gives 2, 4 gives 10 and 1 gives 4, so the wait is 16.
  // The extra record the helper writes adds nothing.
  WriteEffect(kPicBuff, {0, 4, 1});  // 2 + 10 + 4 frames
  g_SkillEffects.Load(kPicBuff, false);
  _BATTLEUNIT& b = Put(0);
  Put(5);
  Skill(b, 1, SK_BUFF, 1, 10, 3, SIDE_SELF, 1);
  g_BattleEngine.SetSkill(0, 1);
  EXPECT_EQ(Frames([] { return g_BattleEngine.state == BST_CHOOSE; }), 2 + 10 + 4);
}

TEST_F(Skills, TheActiveSkillSequence) {
  WriteEffect(5, {0, 0, 0}, 1, 2);
  g_SkillEffects.Load(5, false);
  _BATTLEUNIT& user = Put(0, 300);
  _BATTLEUNIT& foe = Put(5, 100, 100, 5000);
  Table(99);
  // Position and home are the same at the start, so the check on x at the end shows that the user
  // came back after the skill.
  user.x = user.homeX = 100;
  user.y = user.homeY = 300;
  user.skillInPlace = 0;
  user.activeEffect = 5;
  Skill(user, 0, SK_DEBUFF, 1, 10, 3, SIDE_FOES_WEIGHTED, 1);
  user.skillPower[0] = 200;
  user.skillReady[0] = 1;
  // Starting the skill also spends it: the sequence goes to state 1 and skillReady drops to 0
  // before any frame has run.
  g_BattleEngine.SetSkill(0, 0);
  EXPECT_EQ(g_SkillState, 1);
  EXPECT_EQ(user.skillReady[0], 0);
  std::vector<int> seen;
  // The condition doubles as a recorder. It is called before each step, so state 1 is caught as
  // well, and a state is noted only when it differs from the last one.
  Frames([&] {
    if (seen.empty() || seen.back() != g_SkillState) seen.push_back(g_SkillState);
    return g_BattleEngine.state == BST_CHOOSE;
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_LT(foe.hp, 5000) << "the skill's damage landed";
  EXPECT_EQ(units_->GetTotalBuffValue(5, 1), -10);
  EXPECT_EQ(user.x, 100) << "the user went home";
  EXPECT_EQ(g_BattleEngine.skillFade, 0);
  // Without an effect file the sequence still ends.
  user.activeEffect = 77;
  g_BattleEngine.SetSkill(0, 0);
  EXPECT_GT(Frames([] { return g_BattleEngine.state == BST_CHOOSE; }), 0);
}

TEST_F(Skills, TheEffectStore) {
  WriteEffect(30, {0, 4, 2});
  WriteEffect(31, {1});
  const int place = g_SkillEffects.Load(30, false);
  EXPECT_EQ(g_SkillEffects.Load(30, false), place) << "an effect used twice is read once";
  EXPECT_EQ(g_SkillEffects.FileReads(), 1);
  EXPECT_EQ(g_SkillEffects.FrameCount(30), 3);
  EXPECT_EQ(g_SkillEffects.FrameTicks(30, 0), 2);
  EXPECT_EQ(g_SkillEffects.FrameTicks(30, 1), 10);
  // Positions in the store follow the order of loading, so even an effect without a file must take
  // one, or later effects would move.
  EXPECT_EQ(g_SkillEffects.Load(99, false), place + 1) << "a missing file still takes its place";
  EXPECT_EQ(g_SkillEffects.FrameCount(99), 0);
  // Ids outside the store's range get -1 and take no place.
  EXPECT_EQ(g_SkillEffects.Load(200, false), -1);
  EXPECT_EQ(g_SkillEffects.Load(-1, false), -1);
  // One frame loops on a place that repeats: frame 0 again and again.
  g_SkillEffects.Load(31, false);
  _BATTLEUNIT& b = Put(0);
  units_->InsertSkillEffect(0, 31, 2);
  // A single frame of duration 1 lasts 4 steps, so nine steps go past its end twice and the frame
  // number must still be 0.
  for (int n = 0; n < 9; ++n) {
    units_->SkillEffectProcess();
    EXPECT_EQ(b.effPicFrame[2], 0);
  }
  EXPECT_EQ(b.effPic[2], 31);
}
}  // namespace

namespace {
TEST_F(Skills, GroupSkillsRegisterOncePerSideAndEachWaveAnnouncesItsOwn) {
  // Gives a unit group skill `id` in slot 3 and names its partner by unit id, not by slot. A group
  // counts only if that partner stands on the same side.
  auto group = [](_BATTLEUNIT& b, int id, int partner) {
    Skill(b, 3, SK_BUFF, 1, 10, 99, SIDE_SELF, 1);
    b.groupSkill[0] = static_cast<int16_t>(id);
    b.groupPartner[0][0] = static_cast<int16_t>(partner);
  };
  _BATTLEUNIT& a = Put(0);
  _BATTLEUNIT& b = Put(1);
  _BATTLEUNIT& lonely = Put(2);
  group(a, 7, 101);
  group(b, 7, 100);
  group(lonely, 8, 999);
  Put(5);
  // The second wave: two enemies bound by group 9.
  for (int s : {10, 11}) {
    _BATTLEUNIT& e = Put(s);
    // Put has just listed the enemy in wave 0, so it is taken off that list and added to wave 1.
    --g_TurnEnemyUnitSlotCnt[0];
    g_TurnEnemyUnitSlot[1][g_TurnEnemyUnitSlotCnt[1]++] = s;
    group(e, 9, s == 10 ? 111 : 110);
  }
  g_EndTurn = 2;
  // An entry is empty when it holds -1, so the checks below can tell a registered group from an
  // untouched one.
  for (auto& block : g_GroupSkill)
    for (auto& entry : block)
      for (int32_t& v : entry) v = -1;
  RegisterGroupSkills();
  // The first index is 0 for the player's side and 1 + wave for the enemies, so the second wave is
  // found at 2. Within an entry, 5 holds the group's id and 3 the slot of its owner.
  EXPECT_EQ(g_GroupSkill[0][0][5], 7);
  EXPECT_EQ(g_GroupSkill[0][0][3], 0) << "owned by the first member";
  EXPECT_EQ(g_GroupSkill[0][1][5], -1) << "one entry for both members";
  EXPECT_EQ(lonely.skillKind[3], SK_NONE) << "a partner who is not there empties the slot";
  EXPECT_EQ(g_GroupSkill[1][0][5], -1);
  EXPECT_EQ(g_GroupSkill[2][0][5], 9);

  CBattleEngine& e = g_BattleEngine;
  e.TurnInit();
  auto announce = [&] {
    int n = 0;
    // The first pass runs whatever the check says, and the limit keeps an announcement that does
    // not end from hanging the test. The result is the number of frames shown.
    while (n < 2000 && (e.CheckShowGroupSkill() || n == 0)) {
      e.ProcessGroupSkill();
      units_->SkillEffectProcess();
      ++n;
    }
    return n;
  };
  EXPECT_GT(announce(), 100);
  EXPECT_EQ(units_->GetTotalBuffValue(0, 1), 10);
  EXPECT_EQ(units_->GetTotalBuffValue(1, 1), 10) << "both members apply their slot";
  EXPECT_EQ(units_->GetTotalBuffValue(2, 1), 0);
  // With no group left to show, further calls settle groupNoMore at 1, which the next wave has to
  // undo.
  for (int n = 0; n < 3; ++n) e.CheckShowGroupSkill();
  EXPECT_EQ(e.groupNoMore, 1);
  // The next wave announces its own group skill.
  g_CurTurn = 1;
  e.SetNextTurn();
  EXPECT_EQ(e.groupNoMore, 0);
  EXPECT_GT(announce(), 100);
  EXPECT_EQ(units_->GetTotalBuffValue(10, 1), 10);
  EXPECT_EQ(units_->GetTotalBuffValue(11, 1), 10);
}

TEST_F(Skills, AStrikeSkillDrawsItsChanceOnlyWhenReady) {
  _BATTLEUNIT& a = Put(0);
  Put(5);
  // The strike trigger's value is its chance in percent; at 100 a draw of 0 from this table
  // succeeds.
  Skill(a, 1, SK_DOT2, 6, 0, 3, SIDE_FOES_WEIGHTED, 1, TRIG_STRIKE, 100);
  units_->FireStrikeSkills(0, 5, 50);
  EXPECT_EQ(g_RandTable.Cursor(), 0) << "not ready: nothing drawn";
  a.skillReady[1] = 1;
  units_->FireStrikeSkills(0, 5, 50);
  EXPECT_EQ(units_->GetCurSkillEffect(5, SK_DOT2), 6) << "the unit just hit is poisoned";
  EXPECT_EQ(a.skillReady[1], 0);
  // One draw for the chance and two for each of the shuffle's 100 swaps make 201. No weighted draw
  // follows, because the target is the unit just hit.
  EXPECT_EQ(g_RandTable.Cursor(), 1 + 200) << "the chance, then the shuffle";
}
}  // namespace
