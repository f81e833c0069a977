// Battle definition files: round trip through writer and reader, the early-tutorial level rule,
// waves in the battle slots, the 1 vs 1 opponents and damaged values.
#include <gtest/gtest.h>

#include <cstring>

#include "BattleFixture.h"
#include "battle/BattleGlobals.h"
#include "battle/BattlePrepare.h"

namespace {

// Each test writes a record with SaveBattle and reads it back through CBattleCtrl::Load into the
// global g_BattleInfo. The path is part of the input: Load picks special rules from it, such as
// lowered levels for early tutorial stages or replaced units for 1 vs 1 files.
class BattleFile : public BattleWorld {
 protected:
  // A stage with two waves: wave 0 units 10 and 20, wave 1 units 20, 10, 20.
  BATTLEINFO TwoWaves() {
    BATTLEINFO b;
    // Unset fields must be zero, because the round trip test compares the whole record byte by
    // byte.
    std::memset(&b, 0, sizeof(b));
    std::strcpy(b.title, "황건적 토벌");
    std::strcpy(b.desc, "마을을 지켜라");
    b.map = 3;
    b.food = 5;
    b.captureId[0] = 10;
    b.captureWeight[0] = 40;
    b.exp = 120;
    b.coin = 300;
    b.itemGroup[0] = 2;
    b.itemWeight[0] = 60;
    b.itemGroup[4] = 7;
    // A negative weight shows whether the sign survives the file.
    b.itemWeight[4] = -1;
    b.formation[0] = 3;
    b.formation[1] = 15;
    const int16_t ids[2][3] = {{10, 20, 0}, {20, 10, 20}};
    for (int w = 0; w < 2; ++w)
      for (int p = 0; p < 3; ++p) {
        b.unitId[w][p] = ids[w][p];
        // Levels differ by wave and place, so a mix-up shows: wave 1, place 1 gets 2 + 1 + 1 = 4.
        // An empty place (id 0) keeps level 0.
        b.unitLv[w][p] = ids[w][p] ? static_cast<int16_t>(2 + p + w) : 0;
      }
    b.rounds = 2;
    b.sameRound[1] = 0;
    b.grade[0] = 1;
    b.grade[1] = 4;
    b.passive[0] = 0;
    b.passive[1] = 2;
    return b;
  }
};

TEST_F(BattleFile, RoundTripKeepsEveryField) {
  const BATTLEINFO b = TwoWaves();
  SaveBattle(b, "battledata/world2/normal/4.btl");
  CBattleCtrl::Load(&g_BattleInfo, "battledata/world2/normal/4.btl");
  EXPECT_EQ(g_istu, 0);
  // Comparing all bytes also covers fields that have no check of their own here.
  EXPECT_EQ(std::memcmp(&g_BattleInfo, &b, sizeof(b)), 0);
  EXPECT_STREQ(g_BattleInfo.title, "황건적 토벌");
}

TEST_F(BattleFile, MissingFileLeavesTheRecordZero) {
  // Leftovers from an earlier battle are put in first, so the test fails if Load merely returns
  // and keeps the old record.
  g_BattleInfo.map = 4;
  g_BattleInfo.unitId[0][0] = 10;
  CBattleCtrl::Load(&g_BattleInfo, "battledata/world9/hard/9.btl");
  BATTLEINFO zero;
  std::memset(&zero, 0, sizeof(zero));
  EXPECT_EQ(std::memcmp(&g_BattleInfo, &zero, sizeof(zero)), 0);
}

TEST_F(BattleFile, EarlyTutorialStagesLowerLevelsToTwoThirds) {
  BATTLEINFO b = TwoWaves();
  b.unitLv[0][0] = 2;  // (2 * 2) / 3 = 1
  b.unitLv[0][1] = 1;  // 0, raised to 1
  // Wave 1 is lowered as well: (9 * 2) / 3 = 6.
  b.unitLv[1][0] = 9;  // 6
  SaveBattle(b, "battledata/world1/easy/3.btl");
  SaveBattle(b, "battledata/world1/easy/11.btl");
  SaveBattle(b, "battledata/world2/easy/3.btl");

  CBattleCtrl::Load(&g_BattleInfo, "battledata/world1/easy/3.btl");
  EXPECT_EQ(g_istu, 1);
  EXPECT_EQ(g_BattleInfo.unitLv[0][0], 1);
  EXPECT_EQ(g_BattleInfo.unitLv[0][1], 1);
  EXPECT_EQ(g_BattleInfo.unitLv[1][0], 6);

  // The same record under a later stage and under another world keeps its levels. Both are loaded
  // after the tutorial file, so g_istu has to go back to 0 with each load.
  for (const char* other : {"battledata/world1/easy/11.btl", "battledata/world2/easy/3.btl"}) {
    SCOPED_TRACE(other);
    CBattleCtrl::Load(&g_BattleInfo, other);
    EXPECT_EQ(g_istu, 0);
    EXPECT_EQ(g_BattleInfo.unitLv[0][0], 2);
    EXPECT_EQ(g_BattleInfo.unitLv[1][0], 9);
  }
}

// Waves are packed one after another: the two units of wave 0 take slots 5 and 6, the three of
// wave 1 take 7, 8 and 9.
TEST_F(BattleFile, TwoWavesFillSlotsFromFiveAndEmptyWavesAddNothing) {
  SaveBattle(TwoWaves(), "battledata/seize/s1.btl");
  CBattleCtrl::Load(&g_BattleInfo, "battledata/seize/s1.btl");
  PlaceEnemyWaves();
  EXPECT_EQ(g_TurnEnemyUnitSlotCnt[0], 2);
  EXPECT_EQ(g_TurnEnemyUnitSlotCnt[1], 3);
  for (int w = 2; w < kWaveCount; ++w) EXPECT_EQ(g_TurnEnemyUnitSlotCnt[w], 0);
  EXPECT_EQ(g_TurnEnemyUnitSlot[0][0], 5);
  EXPECT_EQ(g_TurnEnemyUnitSlot[0][1], 6);
  EXPECT_EQ(g_TurnEnemyUnitSlot[1][0], 7);
  EXPECT_EQ(g_TurnEnemyUnitSlot[1][2], 9);
  EXPECT_EQ(units->m_Unit[6].id, 20);
  // formPos counts inside the wave, so the third unit of wave 1 has 2 although it sits in slot 9.
  EXPECT_EQ(units->m_Unit[9].formPos, 2);
  EXPECT_EQ(units->m_Unit[10].id, -1);
  // wave 1 is grade 4 with both passives: unit 10 at level 4 (place 1) has 100*3.8 + 380*0.2*3
  EXPECT_EQ(units->m_Unit[8].atk, 608);
  EXPECT_EQ(units->m_Unit[8].skillKind[2], 3);
  EXPECT_EQ(units->m_Unit[5].skillKind[1], 0);  // wave 0 allows no passives
  EXPECT_EQ(units->m_Unit[5].voiceSlot, 15);
}

TEST_F(BattleFile, OneVsOneTakesTheChosenOpponentsGenerals) {
  BATTLEINFO b = TwoWaves();
  SaveBattle(b, "battledata/mtm/m1.btl");
  SaveBattle(b, "battledata/wanted/w1_1.btl");
  g_MtomSlot = 2;
  g_VSInfo[2] = {{20, 10, 20}, {7, 8, 9}, {}, 0, 8};
  CBattleCtrl::Load(&g_BattleInfo, "battledata/mtm/m1.btl");
  // The opponent's three generals are spread over waves 0 to 2, one at place 0 of each, not lined
  // up in a single wave.
  for (int w = 0; w < 3; ++w) {
    EXPECT_EQ(g_BattleInfo.unitId[w][0], g_VSInfo[2].unitNum[w]);
    EXPECT_EQ(g_BattleInfo.unitLv[w][0], g_VSInfo[2].level[w]);
  }
  EXPECT_EQ(g_BattleInfo.unitId[1][1], 10);  // other places keep the file's units
  CBattleCtrl::Load(&g_BattleInfo, "battledata/wanted/w1_1.btl");
  // g_MtomSlot still names an opponent here, yet the file's own unit 10 stays: the replacement
  // depends on the path.
  EXPECT_EQ(g_BattleInfo.unitId[0][0], 10);
}

TEST_F(BattleFile, DamagedValuesAreHeldInTheirTables) {
  BATTLEINFO b = TwoWaves();
  b.unitId[0][1] = 77;      // not in the unit table
  b.unitId[0][2] = 20;
  b.unitLv[0][2] = 3;
  // Level 0 on a place that holds a unit is raised to 1 by the load.
  b.unitLv[0][0] = 0;
  b.unitLv[1][1] = 30000;
  // A formation outside the table falls back to 0 from either side, while a grade goes to the
  // nearest end: 6 becomes 5 and -2 becomes 0.
  b.formation[0] = 16;
  b.formation[1] = -1;
  b.grade[0] = 6;
  b.grade[1] = -2;
  SaveBattle(b, "battledata/boss/boss1.btl");
  CBattleCtrl::Load(&g_BattleInfo, "battledata/boss/boss1.btl");
  EXPECT_EQ(g_BattleInfo.unitId[0][1], 0);
  EXPECT_EQ(g_BattleInfo.unitLv[0][0], 1);
  EXPECT_EQ(g_BattleInfo.unitLv[1][1], kUnitLevelMax);
  EXPECT_EQ(g_BattleInfo.formation[0], 0);
  EXPECT_EQ(g_BattleInfo.formation[1], 0);
  EXPECT_EQ(g_BattleInfo.grade[0], 5);
  EXPECT_EQ(g_BattleInfo.grade[1], 0);
  PlaceEnemyWaves();
  // Place 1 was cleared on loading, so only units 10 and 20 of the three places are counted.
  EXPECT_EQ(g_TurnEnemyUnitSlotCnt[0], 2);
  EXPECT_EQ(units->m_Unit[6].id, 20);
  EXPECT_EQ(units->m_Unit[6].formPos, 1);  // the place of the dropped unit is taken up

  // a file cut short reads the rest as zero
  DataFileWriter w;
  w.WriteString("짧은 파일");
  // The map follows the title directly, so this 2 becomes the map and the unit ids after it find
  // no data.
  w.WriteShort(2);
  std::filesystem::create_directories(dir / "battledata");
  ASSERT_TRUE(w.SaveTo((dir / "battledata/t1.btl").string()));
  CBattleCtrl::Load(&g_BattleInfo, "battledata/t1.btl");
  EXPECT_EQ(g_BattleInfo.map, 2);
  EXPECT_EQ(g_BattleInfo.unitId[0][0], 0);
}

}  // namespace
