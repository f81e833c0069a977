// The script engine on scripts built in the test and a field of hand-built units: conditions,
// command groups, the dialogue and g_Skip, kill counts, the control gate, bounds of file arguments,
// life changes; and two whole battles of the built game data that run their own scripts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SimWorld.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattleScript.h"
#include "battle/RulesReset.h"
#include "battle/UnitCtrl.h"
#include "platform/Files.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
// Builds a script in memory: entries in order, each followed by its commands.
class ScriptBuilder {
 public:
  // The value-initialised data must start with its counts at 0, because Entry and Cmd use them as
  // the next free index.
  ScriptBuilder() : d_(std::make_unique<_SCRIPTDATA>()) {}
  // A new entry starts with an empty command range, first equal to end, and Cmd then moves end on.
  // An entry with two commands at the start of a script holds the range 0 to 2, and the entry
  // after it starts at 2. Nothing here checks the size of the array.
  ScriptBuilder& Entry(int type, int v1 = 0, int v2 = 0, int v3 = 0) {
    _SCRIPTENTRY& e = d_->entry[d_->entryCount++];
    e.condType = static_cast<uint8_t>(type);
    e.cond[0] = static_cast<int16_t>(v1);
    e.cond[1] = static_cast<int16_t>(v2);
    e.cond[2] = static_cast<int16_t>(v3);
    e.first = e.end = static_cast<int16_t>(d_->commandCount);
    return *this;
  }
  // Adds the command to the entry opened last, so an Entry call has to come first: with no entry
  // the index below would be -1.
  ScriptBuilder& Cmd(int op, int a1 = 0, int a2 = 0, int a3 = 0, int group = 0, const char* text = nullptr) {
    _SCRIPTCOMMAND& c = d_->command[d_->commandCount++];
    c.op = static_cast<uint8_t>(op);
    c.arg[0] = static_cast<int16_t>(a1);
    c.arg[1] = static_cast<int16_t>(a2);
    c.arg[2] = static_cast<int16_t>(a3);
    c.group = static_cast<uint8_t>(group);
    if (text) {
      // The count goes up before it is used, so texts are numbered from 1 and no command is given
      // text 0. A text longer than the buffer is cut by snprintf.
      ++d_->textCount;
      std::snprintf(d_->text[d_->textCount], kScriptTextSize, "%s", text);
      c.text = static_cast<int16_t>(d_->textCount);
    }
    d_->entry[d_->entryCount - 1].end = static_cast<int16_t>(d_->commandCount);
    return *this;
  }
  // Tests often load from a temporary builder and run the script after it is gone, so they rely on
  // the engine holding the data itself.
  void Load() { g_Script.LoadData(*d_); }

 private:
  std::unique_ptr<_SCRIPTDATA> d_;
};

// These values are the engine's condition numbers, so the gaps matter: kEvent is 11, 12 has no
// name here, and kGate goes on from 13.
enum { kAtOnce = 1, kWaveCleared, kAllyFallen, kKills, kHasItem, kSwitch, kVictory, kDefeat, kTouchIn, kTouchOut,
       kEvent, kGate = 13, kWaveArrived, kUserTurn };
// Command numbers follow the same pattern. A new name must be put where its number falls, since
// one inserted in a run shifts the names after it up to the next explicit value.
enum { kName = 1, kDialogue, kEmoticon, kDirection, kMove, kSound, kItem, kAction, kDelay, kFade, kPlace = 13,
       kVariant = 16, kHand = 20, kClickArea = 23, kEventCmd, kLife, kNextWave, kInvincible, kMessage, kUiGate,
       kTouchBlock, kAttack, kSwitchCmd = 35, kSaveBlock };

// Fixture with two player units (script places 0 and 1) and three enemies without a script place:
// ids 403 and 408 in wave 0, id 410 in wave 1. The tests step the global script engine by hand,
// without the battle engine around it.
class Script : public ::testing::Test {
 protected:
  void SetUp() override {
    // The wave lists must be empty before Put appends to them. Table tests call SetUp again for
    // each case, so whatever an earlier case left has to go here.
    ResetRulesState();
    units_ = std::make_unique<CUnitCtrl>();
    g_UnitCtrl = units_.get();
    units_->Init();
    for (int s : {0, 1}) Put(s, 100 + s, 0, s);
    Put(5, 403, 0, -1);
    Put(6, 408, 0, -1);
    Put(7, 410, 1, -1);
    g_EndTurn = 2;
  }
  void TearDown() override {
    // The global only borrows the object that units_ owns, so it is cleared before the fixture
    // frees or replaces that object.
    g_UnitCtrl = nullptr;
    ResetRulesState();
  }
  // Fills one slot with a living unit at 300 of 500 life. The wave matters only for enemies, which
  // are also appended to that wave's list, so putting the same enemy slot twice would list it
  // twice.
  _BATTLEUNIT& Put(int slot, int id, int wave, int scriptId) {
    _BATTLEUNIT& b = units_->m_Unit[slot];
    b.id = b.startId = static_cast<int16_t>(id);
    b.hp = 300;
    b.maxHp = 500;
    b.player = slot < kPlayerSlots ? 1 : 0;
    b.nextAction = -1;
    b.scriptSlot = scriptId;
    if (!b.player) g_TurnEnemyUnitSlot[wave][g_TurnEnemyUnitSlotCnt[wave]++] = slot;
    return b;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) g_Script.Process();
  }
  std::unique_ptr<CUnitCtrl> units_;
};

// Each row gets a fresh field, a script with one entry of the given kind, and a state change. The
// entry must fire exactly when the row says so, which covers near misses as well as hits.
TEST_F(Script, EachConditionFiresOnlyWhenItsStateHolds) {
  struct Case {
    const char* name;
    int type, v1, v2, v3;
    std::function<void()> state;
    bool fires;
  };
  // Rows worth knowing: an ally condition with first value 10 counts the fallen, and a unit counts
  // with hp 0 as well as with id -1. Switch 12 is compared with 0, so a stray zero read from
  // beyond the table would show up as a false hit.
  const Case cases[] = {
      {"at once", kAtOnce, 0, 0, 0, [] {}, true},
      {"wave 1 cleared", kWaveCleared, 1, 0, 0, [] { g_CurTurn = 1, g_SetNext = 1; }, true},
      {"another wave cleared", kWaveCleared, 0, 0, 0, [] { g_CurTurn = 1, g_SetNext = 1; }, false},
      {"place 1 fallen", kAllyFallen, 1, 0, 0, [] { g_UnitCtrl->m_Unit[1].id = -1; }, true},
      {"place 1 standing", kAllyFallen, 1, 0, 0, [] {}, false},
      {"two fallen counted", kAllyFallen, 10, 2, 0, [] { g_UnitCtrl->m_Unit[0].hp = 0, g_UnitCtrl->m_Unit[1].id = -1; },
       true},
      {"one fallen of two", kAllyFallen, 10, 2, 0, [] { g_UnitCtrl->m_Unit[0].hp = 0; }, false},
      {"three kills in wave 0", kKills, 0, 403, 3, [] { for (int i = 0; i < 3; ++i) g_Script.SetKillMonster(0, 403); }, true},
      {"two kills of three", kKills, 0, 403, 3, [] { for (int i = 0; i < 2; ++i) g_Script.SetKillMonster(0, 403); }, false},
      {"switch 4 is 2", kSwitch, 4, 2, 0, [] { g_GameSwitch[4] = 2; }, true},
      {"switch 4 is 1", kSwitch, 4, 2, 0, [] { g_GameSwitch[4] = 1; }, false},
      {"switch outside the ten", kSwitch, 12, 0, 0, [] {}, false},
      {"defeat", kDefeat, 0, 0, 0, [] { g_SetNext = 2; }, true},
      {"wave 1 walked in", kWaveArrived, 1, 0, 0, [] { g_CurTurn = 1, g_SetNext = 4; }, true},
      {"wave 1 still walking", kWaveArrived, 1, 0, 0, [] { g_CurTurn = 1, g_SetNext = 3; }, false},
      {"victory waits for WinCheck", kVictory, 0, 0, 0, [] { g_SetNext = 1; }, false},
      {"a turn waits for its check", kUserTurn, 0, 0, 0, [] {}, false},
  };
  for (const Case& c : cases) {
    // For the first row this repeats the call googletest has already made, and TearDown also runs
    // once more after the loop. Both therefore have to bear being repeated.
    SetUp();
    ScriptBuilder().Entry(c.type, c.v1, c.v2, c.v3).Cmd(kEventCmd, 9).Load();
    // The state is set after Load, so nothing that loading resets can undo it before the first
    // frame looks at the conditions.
    c.state();
    Frames(2);
    EXPECT_EQ(g_Script.Fired(0), c.fires) << c.name;
    // Checked apart from Fired: an entry may be marked as fired only if its commands ran too, and
    // a refused entry must leave the event value alone.
    EXPECT_EQ(g_Script.EventValue() == 9, c.fires) << c.name << ": its block ran";
    TearDown();
  }
}

// Three entries that ordinary frames alone do not set off: one needs CheckTurnCondition, one needs
// WinCheck, and one needs an event value together with a player action.
TEST_F(Script, TurnsVictoryAndTheManualActionFireFromTheirOwnCalls) {
  ScriptBuilder()
      .Entry(kUserTurn, 1).Cmd(kEventCmd, 2)
      .Entry(kVictory).Cmd(kDelay, 0)
      .Entry(kEvent, 2).Cmd(kDelay, 0)
      .Load();
  EXPECT_EQ(g_Script.CheckTurnCondition(), 0) << "g_UserTurn is 0";
  g_UserTurn = 1;
  EXPECT_EQ(g_Script.CheckTurnCondition(), 1);
  EXPECT_EQ(g_Script.CheckTurnCondition(), 0) << "fires once";
  Frames(1);  // the turn block sets event 2
  g_Script.WinCheck();
  EXPECT_TRUE(g_Script.Fired(1));
  Frames(1);
  EXPECT_FALSE(g_Script.Fired(2)) << "no manual action yet";
  // The event value has been 2 since the turn block ran, so this call is the last thing the third
  // entry was waiting for.
  g_Script.SetLastAction(2);
  Frames(1);
  EXPECT_TRUE(g_Script.Fired(2));
  EXPECT_EQ(g_Script.EventValue(), 0) << "the event is used up";
}

TEST_F(Script, AGroupRunsTogetherAndTheBlockGoesOnWhenAllOfItIsDone) {
  // A one-second delay beside a hand that goes after 60 frames, then an event.
  ScriptBuilder().Entry(kAtOnce).Cmd(kDelay, 1, 0, 0, 1).Cmd(kHand, 100, 100, 1, 2).Cmd(kEventCmd, 5).Load();
  // The steps add up to 1, 59 and 62 frames. At 59 the 60-frame delay still holds the block at
  // command 0. By 62 the delay and the hand are done and the event command has had its turn.
  Frames(1);
  EXPECT_TRUE(g_Script.isRun());
  EXPECT_TRUE(g_Script.Hand(0).shown) << "the hand came with the delay's first frame";
  Frames(58);
  EXPECT_EQ(g_Script.CurrentCommand(), 0);
  EXPECT_EQ(g_Script.EventValue(), 0);
  Frames(3);
  EXPECT_EQ(g_Script.EventValue(), 5);
  EXPECT_FALSE(g_Script.isRun());
  EXPECT_FALSE(g_Script.Hand(0).shown);
}

TEST_F(Script, AnEntryThatHoldsWhileABlockRunsWaitsForIt) {
  ScriptBuilder().Entry(kAtOnce).Cmd(kDelay, 1).Entry(kSwitch, 3, 1).Cmd(kEventCmd, 7).Load();
  Frames(2);
  // The condition becomes true during the other entry's delay. Twelve frames in, nothing has
  // happened yet. After 72 the delay is over and the waiting entry has run, so it was held back
  // and not lost.
  g_GameSwitch[3] = 1;
  g_Script.WinCheck();  // nothing of that kind: no effect
  Frames(10);
  EXPECT_EQ(g_Script.EventValue(), 0) << "the delay's block still runs";
  Frames(60);
  EXPECT_EQ(g_Script.EventValue(), 7);
}

TEST_F(Script, ADialogueTypesOutThenWaitsForATouchOrGoesByWithSkip) {
  ScriptBuilder().Entry(kAtOnce).Cmd(kDialogue, 0, 1, 0, 0, "가나다").Cmd(kEventCmd, 1).Load();
  Frames(2);
  ASSERT_TRUE(g_Script.Talking());
  EXPECT_EQ(g_Script.SpeakerRight(), 1);
  EXPECT_LT(g_Script.TextShown(), g_Script.TextLength());
  // TextShown counts bytes. Each of these Korean characters takes three bytes in UTF-8, so the
  // whole text is 9 and a count such as 4 would cut a character in half.
  EXPECT_EQ(g_Script.TextShown() % 3, 0) << "whole characters only";
  g_Script.TouchIn(400, 240);  // shows the text whole
  EXPECT_EQ(g_Script.TextShown(), 9);
  // Five frames with the whole text on show prove that the dialogue does not close by itself; only
  // the second touch ends it.
  Frames(5);
  EXPECT_TRUE(g_Script.Talking());
  g_Script.TouchIn(400, 240);  // finishes it
  Frames(1);
  EXPECT_FALSE(g_Script.Talking());
  Frames(1);  // one group a frame: the next command follows
  EXPECT_EQ(g_Script.EventValue(), 1);

  ScriptBuilder().Entry(kAtOnce).Cmd(kDialogue, 0, 0, 0, 0, "라마바").Cmd(kEventCmd, 2).Load();
  g_Skip = 1;
  Frames(1);
  EXPECT_TRUE(g_Script.Talking()) << "set up on the first frame";
  Frames(1);
  EXPECT_FALSE(g_Script.Talking()) << "gone on the next";
  Frames(1);
  EXPECT_EQ(g_Script.EventValue(), 2);
}

TEST_F(Script, KillsAreCountedPerWaveForFiveDifferentUnits) {
  ScriptBuilder().Entry(kKills, 1, 403, 2).Cmd(kEventCmd, 3).Load();
  g_Script.SetKillMonster(0, 403);
  g_Script.SetKillMonster(0, 403);
  // The current wave now matches the entry's wave 1, so the two kills booked under wave 0 are the
  // only reason it must not fire.
  g_CurTurn = 1;
  Frames(1);
  EXPECT_FALSE(g_Script.Fired(0)) << "the kills were in wave 0";
  g_Script.SetKillMonster(1, 403);
  Frames(1);
  EXPECT_FALSE(g_Script.Fired(0));
  g_Script.SetKillMonster(1, 403);
  Frames(1);
  EXPECT_TRUE(g_Script.Fired(0));
  EXPECT_EQ(g_Script.KillCount(0, 403), 2);
  // Six different ids, 500 to 505, go into wave 2 with one kill each. The first five use up the
  // places, so 504 is counted and 505 is not.
  for (int id = 500; id < 506; ++id) g_Script.SetKillMonster(2, id);
  EXPECT_EQ(g_Script.KillCount(2, 504), 1);
  EXPECT_EQ(g_Script.KillCount(2, 505), 0) << "a sixth unit is not counted";
  g_Script.SetKillMonster(9, 403);  // a wave outside the table is ignored
  EXPECT_EQ(g_Script.KillCount(9, 403), 0);
}

TEST_F(Script, TheGateLetsOnlyItsControlThroughAndFiresItsEntries) {
  // The third value of a gate entry tells the cases apart: 0 fires when another control is
  // refused, 1 when control 8 is let through.
  ScriptBuilder()
      .Entry(kAtOnce).Cmd(kUiGate, 8, 0)
      .Entry(kGate, 8, 0, 0).Cmd(kEventCmd, 1)
      .Entry(kGate, 8, 0, 1).Cmd(kDelay, 0)
      .Load();
  EXPECT_EQ(g_Script.CheckUICtrl(2), 1) << "no gate yet";
  Frames(1);
  EXPECT_EQ(g_Script.CheckUICtrl(2), 0);
  Frames(1);
  EXPECT_EQ(g_Script.EventValue(), 1) << "the refusal's entry ran";
  EXPECT_FALSE(g_Script.Fired(2));
  EXPECT_EQ(g_Script.CheckUICtrl(8), 1);
  // No frame is stepped in between: the accepted press fires its entry inside CheckUICtrl and
  // removes the gate in the same call.
  EXPECT_TRUE(g_Script.Fired(2));
  EXPECT_EQ(g_Script.GateControl(), -1);
  EXPECT_EQ(g_Script.CheckUICtrl(2), 1) << "the gate is gone";

  // The skill-button gate follows the acting unit.
  ScriptBuilder().Entry(kAtOnce).Cmd(kUiGate, kScriptUiGateSkill, 0).Load();
  Frames(1);
  // Buttons are numbered from 3 by place, so with unit 1 acting the gate lets 3 + 1 = 4 through
  // and refuses 3.
  g_AttackerIdx = 1;
  EXPECT_EQ(g_Script.CheckUICtrl(3), 0) << "place 0's button";
  EXPECT_EQ(g_Script.CheckUICtrl(4), 1) << "place 1's button";
}

TEST_F(Script, ClickAreasFireTheirInsideOrOutsideEntry) {
  ScriptBuilder()
      .Entry(kAtOnce).Cmd(kClickArea, 4, 0, 0, 0, "100;100;200;200;")
      .Entry(kTouchOut, 4).Cmd(kEventCmd, 1)
      .Entry(kTouchIn, 4).Cmd(kEventCmd, 2)
      .Load();
  Frames(1);
  // A touch outside leaves the area in place, which is why the second touch can still hit it. The
  // touch inside then removes it.
  g_Script.TouchIn(100, 150);  // on the edge: outside
  Frames(1);
  EXPECT_EQ(g_Script.EventValue(), 1);
  g_Script.TouchIn(150, 150);
  Frames(1);
  EXPECT_EQ(g_Script.EventValue(), 2);
  EXPECT_EQ(g_Script.ClickArea(4), -1);
}

TEST_F(Script, AnArgumentOutsideItsTableFinishesTheCommandAtOnce) {
  struct Case {
    const char* name;
    int op, a1, a2, a3;
    const char* text;
  };
  // Some rows go just past a table, such as switch 10 of ten, and others name something that is
  // not there, such as unit 42. Either way the command has to end without effect, or the block
  // would hang.
  const Case cases[] = {
      {"name: no such wave", kName, 7, 0, 12, nullptr},     {"name: no such place", kName, 0, 4, 12, nullptr},
      {"sound slot", kSound, 5, 0, 1, nullptr},              {"switch", kSwitchCmd, 10, 1, 0, nullptr},
      {"negative switch", kSwitchCmd, -1, 1, 0, nullptr},    {"save block", kSaveBlock, 7, 1, 0, nullptr},
      {"party speaker", kDialogue, -6, 0, 0, "x"},           {"empty party place", kDialogue, -4, 0, 0, "x"},
      {"variant of no stage", kVariant, 2, 0, 0, nullptr},   {"hand picture 0", kHand, 10, 10, 0, nullptr},
      {"message picture", kMessage, 0, 0, 0, nullptr},       {"fade mode", kFade, 12, 0, 0, nullptr},
      {"a unit nobody named", kMove, 42, 10, 0, nullptr},    {"attack of nobody", kAttack, 0, 42, 0, nullptr},
      {"click area text", kClickArea, 1, 0, 0, "1;2;3"},     {"next wave backwards", kNextWave, 0, 0, 0, nullptr},
      {"unknown command", 99, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    // Set after SetUp, because the reset comes first there. The variant row depends on there being
    // no stage.
    g_StageNum = 0;
    ScriptBuilder().Entry(kAtOnce).Cmd(c.op, c.a1, c.a2, c.a3, 0, c.text).Load();
    Frames(2);
    EXPECT_FALSE(g_Script.isRun()) << c.name;
    EXPECT_FALSE(g_Script.Talking()) << c.name;
    EXPECT_FALSE(g_Script.Hand(0).shown) << c.name;
    EXPECT_EQ(g_Script.ClickArea(4), -1) << c.name;
    EXPECT_EQ(g_SaveBlock[7], 0) << c.name;
    TearDown();
  }
  // An eleventh hand is refused; the ten stay.
  ScriptBuilder b;
  b.Entry(kAtOnce);
  // The commands have no group, so they run one a frame and eleven frames are enough. The ten
  // hands kept have x 0 to 90; the refused one would have had 100.
  for (int i = 0; i < 11; ++i) b.Cmd(kHand, 10 * i, 10, 2);
  b.Load();
  Frames(11);
  EXPECT_FALSE(g_Script.isRun());
  for (int i = 0; i < kScriptHands; ++i) EXPECT_EQ(g_Script.Hand(i).x, 10 * i);
}

TEST_F(Script, LifeStaysWithinItsBoundsAndNoneLeftMeansDeath) {
  // Expected life: 300 + 1000 is capped at the maximum of 500, 300 - 120 gives 180, and 3 + 5
  // gives 8.
  ScriptBuilder().Entry(kAtOnce).Cmd(kLife, 0, 1000).Cmd(kLife, 1, -120).Cmd(kLife, 10, 5).Load();
  // Enemies start without a script place, so this one is given number 10 for the life command to
  // find it.
  g_UnitCtrl->m_Unit[6].scriptSlot = 10;
  g_UnitCtrl->m_Unit[6].hp = 3;
  Frames(3);
  EXPECT_FALSE(g_Script.isRun());
  EXPECT_EQ(g_UnitCtrl->m_Unit[0].hp, 500) << "capped at maximum life";
  EXPECT_EQ(g_UnitCtrl->m_Unit[1].hp, 180);
  EXPECT_EQ(g_UnitCtrl->m_Unit[6].hp, 8);

  // 20 - 50 would be -30; life stops at 0, and the unit is also told to die, since a bare 0 would
  // leave it standing.
  ScriptBuilder().Entry(kAtOnce).Cmd(kLife, 10, -50).Load();
  g_UnitCtrl->m_Unit[6].scriptSlot = 10;
  g_UnitCtrl->m_Unit[6].hp = 20;
  Frames(1);
  EXPECT_EQ(g_UnitCtrl->m_Unit[6].hp, 0);
  EXPECT_EQ(g_UnitCtrl->m_Unit[6].nextAction, 10) << "dies as after a hit";
}

TEST_F(Script, SwitchesRecordTheTutorialAndStayInTheirTable) {
  // Switch 9 is the last of the ten, the upper edge that the command must still accept.
  ScriptBuilder().Entry(kAtOnce).Cmd(kSwitchCmd, 1, 1).Cmd(kSwitchCmd, 9, 4).Load();
  g_Tutorial = 1;
  Frames(2);
  EXPECT_EQ(g_GameSwitch[1], 1);
  EXPECT_EQ(g_GameSwitch[9], 4);
  EXPECT_EQ(g_Tutorial, 0) << "switch 1 = 1 ends the tutorial";
}

// Whole battles from the built data, fought automatically with their own scripts.
class ScriptedBattles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the world opens its own assets, so that TearDown can put the old root back for
    // tests that run later in the same process.
    oldRoot_ = FilesAssetRoot();
    ASSERT_TRUE(world_.Open(STONEHARBORS_ASSETS));
    ASSERT_TRUE(world_.SetParty({{100}, {202}, {204}}, 0));
  }
  void TearDown() override {
    FilesSetAssetRoot(oldRoot_);
    ResetRulesState();
  }
  SimWorld world_;
  std::string oldRoot_;
};

TEST_F(ScriptedBattles, TheNextWaveCommandBringsTheSecondWaveWithoutSkippingIt) {
  // World 1 easy stage 3: the first wave's leader falls, the script clears the wave and calls the
  // second, whose arrival the script hears.
  ASSERT_TRUE(world_.LoadBattle(BATTLE_STAGE, "battledata/world1/easy/3.btl", 0, 0, 3));
  const AutoBattleOutcome out = world_.Run(0);
  ASSERT_EQ(out.result, 1);
  EXPECT_EQ(g_Script.KillCount(0, 412), 1);
  EXPECT_TRUE(g_Script.Fired(1)) << "the leader's fall";
  EXPECT_TRUE(g_Script.Fired(2)) << "wave 2 walked in as the current wave";
  // An id that stands in several places of the wave is added once for each, so the sum can exceed
  // the real number of kills. It only serves to show that it is above 0.
  int secondWaveKills = 0;
  for (int i = 0; i < kWaveSize; ++i) secondWaveKills += g_Script.KillCount(1, g_BattleInfo.unitId[1][i]);
  EXPECT_GT(secondWaveKills, 0) << "the second wave was fought";
}

TEST_F(ScriptedBattles, TheTutorialPaysItsRewardAndEndsTheTutorial) {
  // Here the battle's own script sets the switches and gives the item, so the test covers the path
  // from the data file to the inventory and the battle result.
  ASSERT_TRUE(world_.LoadBattle(BATTLE_TUTORIAL, "battledata/tuto0.btl", 0, 0, 1));
  const AutoBattleOutcome out = world_.Run(0);
  ASSERT_EQ(out.result, 1);
  EXPECT_EQ(g_GameSwitch[0], 3);
  EXPECT_EQ(g_GameSwitch[1], 1);
  EXPECT_EQ(g_Tutorial, 0);
  EXPECT_EQ(g_Inventory->GetItemCnt(1), 1) << "the tutorial's item";
  EXPECT_EQ(g_BattleEngine.result.itemPaid, 1);
}
}  // namespace
