// The lobby and battle loadings: their length in frames and the battle preparation (team, map,
// script path, units placed).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BattleFixture.h"
#include "battle/BattleGlobals.h"
#include "battle/BattlePrepare.h"
#include "save/Profile.h"
#include "shell/LoadManager.h"
#include "core/FrameGlobals.h"

namespace {

// Drives CLoadManager directly, with g_ProcState choosing the loading: 1 for the lobby, 2 for the
// battle. That state is global, so it is put back to 0 after each test.
class Loading : public BattleWorld {
 protected:
  void TearDown() override {
    g_ProcState = 0;
    BattleWorld::TearDown();
  }
  // Runs one loading frame by frame; returns the frames until the done flag.
  int FramesOf(int state, CLoadManager* lm) {
    g_ProcState = state;
    int frames = 0;
    // The limit of 100 turns a loading that never finishes into a wrong frame count instead of a
    // hang.
    while (!lm->IsDone() && frames < 100) {
      lm->Process();
      ++frames;
    }
    return frames;
  }
};

TEST_F(Loading, LobbyTakes31FramesAndBattle41) {
  CLoadManager lobby;
  EXPECT_EQ(FramesOf(1, &lobby), 31);
  CLoadManager battle;
  EXPECT_EQ(FramesOf(2, &battle), 41);
  // g_ProcState is 2 by now, yet the finished lobby loader stays at step 31.
  lobby.Process();  // nothing more after the done step
  EXPECT_EQ(lobby.GetStep(), 31);
}

TEST_F(Loading, BattleLoadingPlacesTheMainPartyAndTheWaves) {
  const int a = Own(10, 0, 1, 0), b = Own(20, 0, 1, 0);
  inv->SetParty(0, b);
  inv->SetParty(3, a);
  g_BattleInfo.unitId[0][0] = 20;
  g_BattleInfo.unitLv[0][0] = 1;
  g_BattleInfo.unitId[1][0] = 10;
  g_BattleInfo.unitLv[1][0] = 1;
  CLoadManager lm;
  FramesOf(2, &lm);
  // team holds general indices, not unit numbers, and -1 for an empty place.
  EXPECT_EQ(lm.team[0], b);
  EXPECT_EQ(lm.team[3], a);
  EXPECT_EQ(lm.team[1], -1);
  EXPECT_EQ(units->m_Unit[0].id, 20);
  EXPECT_EQ(units->m_Unit[1].id, -1);
  EXPECT_EQ(units->m_Unit[3].id, 10);
  EXPECT_EQ(units->m_Unit[3].homeX, units->m_Unit[3].x);
  EXPECT_EQ(units->m_Unit[5].id, 20);
  // Wave 0 has a single unit in slot 5, so wave 1 starts right behind it in slot 6.
  EXPECT_EQ(units->m_Unit[6].id, 10);
  EXPECT_EQ(g_TurnEnemyUnitSlot[1][0], 6);
  EXPECT_EQ(g_GroupSkill[0][0][5], -1);
}

TEST_F(Loading, TeamByBattleKind) {
  const int a = Own(10, 0, 1, 0), b = Own(20, 0, 1, 0);
  inv->SetParty(0, a);
  inv->SetSeizeParty(2, b);
  inv->SetSelect3(1, b);
  // Left unset on purpose of the checks below: the -1 entries have to be written by GetBattleTeam
  // itself.
  int team[5];
  g_BattleType = BATTLE_SEIZE;
  GetBattleTeam(team);
  EXPECT_EQ(team[2], b);
  EXPECT_EQ(team[0], -1);
  g_BattleType = BATTLE_MTOM;
  GetBattleTeam(team);
  EXPECT_EQ(team[1], b);
  // The 1 vs 1 selection covers places 0 to 2 only, so the last two are empty.
  EXPECT_EQ(team[3], -1);
  EXPECT_EQ(team[4], -1);
  g_BattleType = BATTLE_BOSS;
  GetBattleTeam(team);
  // Boss battles use the main party.
  EXPECT_EQ(team[0], a);
}

TEST_F(Loading, SeizeBattlesCarryLives) {
  const int a = Own(10, 0, 1, 0), b = Own(20, 0, 1, 0);
  inv->SetSeizeParty(0, a);
  inv->SetSeizeParty(1, b);
  // Seize life is kept per general index, not per party place.
  inv->SetSeizeLife(a, 123);
  inv->SetSeizeLife(b, 0);
  g_BattleType = BATTLE_SEIZE;
  g_CurSeizeIdx = 4;
  // In this table -1 means not fought yet, 0 fallen, and a positive number the life left.
  for (int i = 0; i < 5; ++i) g_enemyLife[4][i] = -1;
  g_enemyLife[4][1] = 0;
  g_enemyLife[4][0] = 77;
  for (int p = 0; p < 2; ++p) {
    g_BattleInfo.unitId[0][p] = 10;
    g_BattleInfo.unitLv[0][p] = 1;
  }
  g_BattleInfo.unitId[0][2] = 20;
  g_BattleInfo.unitLv[0][2] = 1;
  CLoadManager lm;
  FramesOf(2, &lm);
  EXPECT_EQ(units->m_Unit[0].hp, 123);
  EXPECT_EQ(units->m_Unit[1].id, -1);  // fell in the last seize battle
  EXPECT_EQ(units->m_Unit[5].hp, 77);
  EXPECT_EQ(units->m_Unit[6].id, -1);
  // The fallen enemy leaves slot 6 empty and the unit at place 2 keeps slot 7. Unknown units
  // dropped from a file differ: there the next unit moves up.
  EXPECT_EQ(units->m_Unit[7].hp, 300);  // -1: full life
}

TEST_F(Loading, StageScriptPathUsesTheVariantOfItsStage) {
  g_BattleType = BATTLE_STAGE;
  g_SelectLevel = 1;
  g_CurPlayPage = 1;
  g_StageNum = 3;
  std::memset(g_ScriptIdxSlot, 0, sizeof(g_ScriptIdxSlot));
  g_ScriptIdxSlot[1][1][2] = 7;  // entry 112 = 1 * 100 + 1 * 10 + 3 - 1
  EXPECT_EQ(std::string(MakeBattleScriptPath()), "battledata/world2/normal/3_7.sct");

  struct {
    int kind, wantedState;
    const char* path;
  } rows[] = {
      {BATTLE_SEIZE, 0, "battledata/seize/s3_0.sct"},   {BATTLE_WANTED, 0, "battledata/wanted/w2_4_0.sct"},
      {BATTLE_WANTED, 7, "battledata/t1_0.sct"},        {BATTLE_QUEST, 0, "battledata/t1_0.sct"},
      {BATTLE_MTOM, 0, "battledata/mtm/m1_0.sct"},      {BATTLE_BOSS, 0, "battledata/boss/boss3_0.sct"},
  };
  // The seize index and the wanted tab count from 0 but the paths from 1, so 2 gives s3 and 1
  // gives w2. The thief number 4 is used as it stands.
  g_CurSeizeIdx = 2;
  g_WantedTab = 1;
  g_SelectThief = 4;
  for (const auto& r : rows) {
    g_BattleType = r.kind;
    g_WantedState = r.wantedState;
    EXPECT_EQ(std::string(MakeBattleScriptPath()), r.path);
  }
  g_WantedState = 0;
  g_BattleType = BATTLE_TUTORIAL;
  // Both flags start at the opposite of what is expected, because building the tutorial path also
  // sets g_PassStar and switches g_AutoMode off.
  g_AutoMode = 1;
  g_PassStar = 0;
  EXPECT_EQ(std::string(MakeBattleScriptPath()), "battledata/tuto0_0.sct");
  EXPECT_EQ(g_PassStar, 1);
  EXPECT_EQ(g_AutoMode, 0);
  // g_Pvp wins over the battle type, which is still the tutorial, and its path has no variant
  // number.
  g_Pvp = 1;
  EXPECT_EQ(std::string(MakeBattleScriptPath()), "battledata/pvp.sct");
  g_Pvp = 0;
  g_BattleType = BATTLE_STAGE;
  g_StageNum = 11;  // outside the table: variant 0
  EXPECT_EQ(std::string(MakeBattleScriptPath()), "battledata/world2/normal/11_0.sct");
  g_StageNum = 1;
}

TEST_F(Loading, MapZeroIsChosenAndWrittenBack) {
  bool seen[7] = {};
  // With an even choice among five maps, 200 draws miss one with a chance of about 5 * 0.8^200,
  // practically zero.
  for (int i = 0; i < 200; ++i) {
    g_BattleInfo.map = 0;
    const int map = ChooseBattleMap();
    // These two checks stop the test before map is used as an index into seen.
    ASSERT_GE(map, 1);
    ASSERT_LE(map, 5);
    EXPECT_EQ(g_BattleInfo.map, map);
    seen[map] = true;
  }
  for (int m = 1; m <= 5; ++m) EXPECT_TRUE(seen[m]) << m;
  g_BattleInfo.map = 6;
  // Map 6 is accepted when the record names it, although the draws above must stay within 1 to 5.
  EXPECT_EQ(ChooseBattleMap(), 6);
  g_BattleInfo.map = 40;  // outside the maps: chosen like 0
  EXPECT_LE(ChooseBattleMap(), 5);
  g_Pvp = 1;
  g_BattleInfo.map = 6;
  // In a real-time match even the valid map 6 gives way to one of at most 3.
  for (int i = 0; i < 50; ++i) ASSERT_LE(ChooseBattleMap(), 3);
  g_Pvp = 0;

  // the battle loading does the same in its first step
  g_BattleInfo.map = 0;
  CLoadManager lm;
  g_ProcState = 2;
  // A single Process call is enough, so the map is settled before any later step reads it.
  lm.Process();
  EXPECT_GE(g_BattleInfo.map, 1);
  EXPECT_LE(g_BattleInfo.map, 5);
}

}  // namespace
