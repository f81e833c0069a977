// The checks every battle kind passes before its own: a roster over its limit or a bag over its
// size refuses the seize, the boss raid, the duel and the town patrol as it refuses a stage, with
// nothing spent.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "battle/BattleGlobals.h"
#include "core/FrameGlobals.h"
#include "gfx/PopupCtrl.h"
#include "lobby/LobbyIds.h"
#include "lobby/bossraid/BossRaidWindow.h"
#include "lobby/seize/SeizeWindow.h"
#include "lobby/special/SpecialBattles.h"
#include "lobby/stagemap/StageMap.h"
#include "lobby/townoffice/TownOffice.h"
#include "save/DayChange.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/TownOfficeRules.h"

namespace {
// Start button of the shared battle popup. The duel and the town patrol both start through it;
// seize and boss raid have start ids of their own.
constexpr int kStart = 319;

class BattleStartLimits : public LobbyTest {
 public:
  using LobbyTest::Click;
  void SetUp() override {
    LobbyTest::SetUp();
    MakeReturningPlayer();
    for (int i = 0; i < 3; ++i) g_Inventory->SetSeizeParty(i, i);
    OpenLobby();
    // Reset after the lobby has opened, so any other value seen later comes from a click made by
    // the test.
    NextState = -1;
  }
};

TEST_F(BattleStartLimits, ARosterOrBagOverItsLimitRefusesEveryKindWithNothingSpent) {
  struct Kind {
    const char* name;
    void (*open)(BattleStartLimits&);
    int start;
    int* spent;  // what a start would take, or nullptr
  };
  const Kind kinds[] = {
      {"seize",
       [](BattleStartLimits& t) {
         t.Click(104);
         t.Click(special_ids::kSeize);
         t.ClosePopups();
         t.Click(seize_ids::kCityFirst);
       },
       seize_ids::kStart, &g_SeizeToken},
      {"boss raid", [](BattleStartLimits& t) { t.Click(104), t.Click(special_ids::kBoss); }, bossraid_ids::kStart,
       &g_BossToken},
      {"duel", [](BattleStartLimits& t) { t.Click(104), t.Click(special_ids::kPvp); }, kStart, &g_PvpToken},
      {"town patrol",
       [](BattleStartLimits& t) {
         // Set before the office opens, because the patrol button brings up the battle popup only
         // while the job is working.
         g_InWorkState[kJobPatrol] = kJobWorking;
         t.Click(103);
         t.Click(townoffice_ids::kPatrolBattle);
         // A failed ASSERT returns from this lambda only; the loop that called it carries on.
         ASSERT_TRUE(BattlePop().open);
       },
       kStart, &g_InWorkState[kJobPatrol]},
  };
  struct Limit {
    const char* name;
    void (*set)();
    const char* text;
  };
  // A bag size of -1 is below even an empty bag, so no items have to be added to go over it.
  const Limit limits[] = {
      {"roster", [] { g_Inventory->m_GetUnitMax = 2; }, "최대장수를 초과하여 배틀을 진행하실 수 없습니다."},
      {"bag", [] { g_totalInvenSize = -1; }, "최대 아이템 갯수를 초과하여 배틀을 진행하실 수"},
  };
  for (const Kind& k : kinds) {
    for (const Limit& l : limits) {
      SCOPED_TRACE(std::string(k.name) + ", " + l.name);
      // Each of the 4 x 2 combinations gets its own fixture, set up and torn down by hand on top
      // of the SetUp that gtest has already run.
      SetUp();
      k.open(*this);
      // Applied once the window is open, so the refusal has to come from the start click and not
      // from opening the window.
      l.set();
      const int before = *k.spent;
      Click(k.start);
      EXPECT_TRUE(Noticed(l.text));
      EXPECT_EQ(NextState, -1);
      EXPECT_EQ(*k.spent, before);
      TearDown();
    }
  }
  // The last round tore its fixture down, so this one is built for gtest's own TearDown.
  SetUp();
}

TEST_F(BattleStartLimits, ThePatrolIsOfferedOnlyWhileItRunsAndStartsTheThiefBattle) {
  Click(103);
  Click(townoffice_ids::kPatrolBattle);
  EXPECT_FALSE(BattlePop().open) << "no patrol out";
  g_InWorkState[kJobPatrol] = kJobWorking;
  lobby->Process();
  Click(townoffice_ids::kPatrolBattle);
  ASSERT_TRUE(BattlePop().open);
  EXPECT_EQ(lobby->Ctrl()->GetEnable(townoffice_ids::kStartFirst), 0) << "the office rests under the popup";
  Click(lobby_ctrl::kBack);
  EXPECT_FALSE(BattlePop().open);
  EXPECT_EQ(lobby->TopOverlay(), 103) << "the back key closed only the popup";
  Click(townoffice_ids::kPatrolBattle);
  for (int& p : g_Inventory->m_Party) p = -1;
  Click(kStart);
  EXPECT_EQ(NextState, -1) << "no battle without a party";
  ClosePopups();
  // One general in slot 2, with the other slots still -1, is enough for a start.
  g_Inventory->m_Party[2] = 0;
  Click(kStart);
  EXPECT_EQ(NextState, PROC_GAME);
  EXPECT_EQ(g_BattleType, BATTLE_THIEF);
  EXPECT_EQ(g_InWorkState[kJobPatrol], kJobWorking) << "the job ends when the battle returns";
}
}  // namespace
