// Battle and hero-screen abilities of owned generals, enemies from waves, grade locks and the
// formation bonuses, against values worked out by hand from the rules.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "BattleFixture.h"
#include "battle/BattleGlobals.h"
#include "battle/Formation.h"
#include "battle/UnitAbility.h"
#include "save/Profile.h"

namespace {

struct ItemRow {
  int num, level, optKind, optValue;
  std::vector<int> jewels;
};

struct GeneralCase {
  const char* what;
  int grade, level, enhance;
  std::vector<ItemRow> items;
  // battle slot values
  int atk, def, hp, tp, cri;
  int criDmg, hit, counter, avoid;
  // hero screen turn speed (grows with the level)
  int heroTp;
};

// Unit 10: A 100, D 80, L 500, T 50, C 10.
const GeneralCase kGenerals[] = {
    {"grade 0 level 1, nothing: the catalogue values", 0, 1, 0, {}, 100, 80, 500, 50, 10, 0, 0, 0, 0, 50},
    {"grade 2 scaling: 2.0 / 2.0 / 1.7 / 1.6 / 3", 2, 1, 0, {}, 200, 160, 850, 80, 30, 0, 0, 0, 0, 80},
    // 100*1.4 = 140, +140*0.2*4 = 252; 80*1.4 = 112, +89.6 = 201.6; 500*1.3 = 650, +520 = 1170;
    // turn speed 50*1.3 = 65 in battle, 65 + 65*0.2*4 = 117 on the hero screen
    {"level growth 20 % per level above 1", 1, 5, 0, {}, 252, 201, 1170, 65, 20, 0, 0, 0, 0, 117},
    {"enhancement 3: x1.3 before scaling", 0, 1, 3, {}, 130, 104, 650, 50, 10, 0, 0, 0, 0, 50},
    // weapon 30 at item level 3: +trunc(30*0.15*2) = 9; armour 40 at level 1: +0;
    // helmet 50 at level 5: +trunc(50*0.1*4) = 20
    {"item bonuses with their level bonus",
     0, 1, 0,
     {{1, 3, -1, 0, {}}, {101, 1, -1, 0, {}}, {201, 5, -1, 0, {}}},
     139, 120, 570, 50, 10, 0, 0, 0, 0, 50},
    {"options: critical adds, the other four go to the bonus fields",
     0, 1, 0,
     {{1, 1, 3, 5, {}}, {101, 1, 4, 12, {}}, {201, 1, 6, 7, {}}},
     130, 120, 550, 50, 15, 12, 7, 0, 0, 50},
    {"options: counter and evasion", 0, 1, 0, {{1, 1, 7, 4, {}}, {101, 1, 5, 9, {}}},
     130, 120, 500, 50, 10, 0, 0, 4, 9, 50},
    // jewels 500 attack +2 %, 507 defence +6 %, 514 life +10 %, 519 turn speed +10 %
    {"jewel percentages", 0, 1, 0, {{1, 1, -1, 0, {500, 507}}, {201, 1, -1, 0, {514, 519}}},
     132, 84, 605, 55, 10, 0, 0, 0, 0, 55},
    // A 120 D 96 L 600; atk 120*2.8 + 336*0.2*9 = 940.8; def 268.8 + 483.84 = 752.64; life 1320 + 2376;
    // then (940 + 39) * 1.02 = 998.58, (752 + 48) * 1.06 = 848, 3696 + 50; turn speed 95 * 1.1 = 104.5,
    // hero 95 + 171 = 266 * 1.1 = 292.6; critical 10 * 4 + 5
    {"everything at once: grade 3, level 10, enhancement 2",
     3, 10, 2,
     {{1, 3, 3, 5, {500}}, {101, 2, -1, 0, {507}}, {201, 1, 7, 4, {519}}},
     998, 848, 3746, 104, 45, 0, 0, 4, 0, 292},
};

class Ability : public BattleWorld {};

TEST_F(Ability, GeneralsInBattleAndOnTheHeroScreen) {
  for (const GeneralCase& c : kGenerals) {
    SCOPED_TRACE(c.what);
    inv->Init();
    const int g = Own(10, c.grade, c.level, c.enhance);
    for (const ItemRow& it : c.items) Equip(g, it.num, it.level, it.optKind, it.optValue, it.jewels);

    ASSERT_EQ(units->LoadPlayerUnit(2, g), 1);
    const _BATTLEUNIT& b = units->m_Unit[2];
    EXPECT_EQ(b.id, 10);
    EXPECT_EQ(b.atk, c.atk);
    EXPECT_EQ(b.def, c.def);
    EXPECT_EQ(b.hp, c.hp);
    EXPECT_EQ(b.maxHp, c.hp);  // a fresh unit starts at full life, equipment included
    EXPECT_EQ(b.tp, c.tp);
    EXPECT_EQ(b.cri, c.cri);
    EXPECT_EQ(b.bonusCriDmg, c.criDmg);
    EXPECT_EQ(b.bonusHit, c.hit);
    EXPECT_EQ(b.bonusCounter, c.counter);
    EXPECT_EQ(b.bonusAvoid, c.avoid);
    EXPECT_EQ(b.player, 1);
    EXPECT_EQ(b.level, c.level);

    _UNITABILITY a;
    ASSERT_EQ(units->GetTotalAbility(g, &a), 1);
    EXPECT_EQ(a.atk, c.atk);
    EXPECT_EQ(a.def, c.def);
    EXPECT_EQ(a.hp, c.hp);
    EXPECT_EQ(a.cri, c.cri);
    EXPECT_EQ(a.criDmg, c.criDmg);
    EXPECT_EQ(a.avoid, c.avoid);
    EXPECT_EQ(a.hit, c.hit);
    EXPECT_EQ(a.counter, c.counter);
    EXPECT_EQ(a.tp, c.heroTp);
  }
}

TEST_F(Ability, InformationDisplayKeepsTheValuesBeforeScaling) {
  const int g = Own(10, 3, 10, 2);
  Equip(g, 1, 3, 3, 5, {500});
  Equip(g, 201, 1, 7, 4, {519});
  ASSERT_EQ(units->LoadPlayerUnit(1, g), 1);
  EXPECT_EQ(g_tmpatk[1], 120);
  EXPECT_EQ(g_tmpdef[1], 96);
  EXPECT_EQ(g_tmphp[1], 600);
  EXPECT_EQ(g_tmptp[1], 50);
  EXPECT_EQ(g_itemATK[1], 39);
  EXPECT_EQ(g_itemHP[1], 50);
  EXPECT_EQ(g_itemCRI[1], 5);
  EXPECT_EQ(g_itemReattack[1], 4);
  EXPECT_EQ(g_itemATKRate[1], 2);
  EXPECT_EQ(g_itemTPRate[1], 10);
}

TEST_F(Ability, GradeLocksEmptyThePassivesBelowGradesThreeAndFive) {
  struct {
    int grade, kind1, kind2, open1, open2;
  } rows[] = {{2, 0, 0, 0, 0}, {3, 2, 0, 1, 0}, {4, 2, 0, 1, 0}, {5, 2, 3, 1, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.grade);
    inv->Init();
    ASSERT_EQ(units->LoadPlayerUnit(0, Own(10, r.grade, 1, 0)), 1);
    const _BATTLEUNIT& b = units->m_Unit[0];
    EXPECT_EQ(b.skillKind[0], 1);
    EXPECT_EQ(b.skillKind[1], r.kind1);
    EXPECT_EQ(b.skillKind[2], r.kind2);
    EXPECT_EQ(b.passive1Open, r.open1);
    EXPECT_EQ(b.passive2Open, r.open2);
  }
}

TEST_F(Ability, EnemiesScaleByWaveGradeAndLevelAndKeepTheAllowedPassives) {
  // grade 2, level 3: 200 + 200*0.2*2 = 280; 160 + 64 = 224; 850 + 340 = 1190; 50*1.6; 10*3
  ASSERT_EQ(units->LoadEnemyUnit(7, 10, 3, 2, 1, 0, 2), 1);
  const _BATTLEUNIT& b = units->m_Unit[7];
  EXPECT_EQ(b.atk, 280);
  EXPECT_EQ(b.def, 224);
  EXPECT_EQ(b.hp, 1190);
  EXPECT_EQ(b.maxHp, 1190);
  EXPECT_EQ(b.tp, 80);
  EXPECT_EQ(b.cri, 30);
  EXPECT_EQ(b.player, 0);
  EXPECT_EQ(b.formPos, 2);
  EXPECT_EQ(b.skillKind[1], 2);  // passives 1: the first passive only
  EXPECT_EQ(b.skillKind[2], 0);
  EXPECT_GT(b.x, 400);           // enemies stand on the right

  ASSERT_EQ(units->LoadEnemyUnit(8, 10, 1, 0, 0, 0, 0), 1);
  EXPECT_EQ(units->m_Unit[8].skillKind[1], 0);
  ASSERT_EQ(units->LoadEnemyUnit(9, 10, 1, 0, 2, 0, 0), 1);
  EXPECT_EQ(units->m_Unit[9].skillKind[2], 3);
}

TEST_F(Ability, BadLevelsAndGradesAreHeldInTheirTables) {
  // level 0 counts as 1, grade -3 as 0, grade 9 as 5
  ASSERT_EQ(units->LoadEnemyUnit(5, 10, 0, -3, 0, 0, 0), 1);
  EXPECT_EQ(units->m_Unit[5].atk, 100);
  EXPECT_EQ(units->m_Unit[5].level, 1);
  ASSERT_EQ(units->LoadEnemyUnit(6, 10, 1, 9, 0, 0, 0), 1);
  EXPECT_EQ(units->m_Unit[6].atk, 500);
  // level 30,000 is held at 99 and the battle values saturate instead of wrapping
  ASSERT_EQ(units->LoadEnemyUnit(7, 10, 30000, 5, 0, 0, 0), 1);
  EXPECT_EQ(units->m_Unit[7].level, kUnitLevelMax);
  EXPECT_EQ(units->m_Unit[7].atk, 10300);  // 500 + 500*0.2*98
  EXPECT_EQ(units->m_Unit[7].hp, 32767);   // 1750 + 1750*0.2*98 = 36,050 does not fit the life field
  EXPECT_EQ(units->m_Unit[7].maxHp, 32767);
  // a general pointing at a unit that is not in the table leaves its slot empty
  const int g = Own(10, 0, 1, 0);
  inv->GetUnit(g)->unitNum = 77;
  EXPECT_EQ(units->LoadPlayerUnit(3, g), 0);
  EXPECT_EQ(units->m_Unit[3].id, -1);
  _UNITABILITY a;
  EXPECT_EQ(units->GetTotalAbility(g, &a), 0);
  EXPECT_EQ(a.atk, 0);
  EXPECT_EQ(units->LoadPlayerUnit(3, 55), 0);  // not an owned general
  EXPECT_EQ(units->LoadEnemyUnit(10, 77, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(units->m_Unit[10].id, -1);
}

TEST_F(Ability, LoadFallsBackToUnit100AndSharesPictureSets) {
  EXPECT_EQ(units->Load(5, 10), 1);   // a new picture set
  EXPECT_EQ(units->Load(6, 10), 0);   // the same unit type shares it
  EXPECT_EQ(units->Load(7, 555), 1);  // unknown id: unit 100
  EXPECT_EQ(units->m_Unit[7].id, 100);
  EXPECT_EQ(units->m_Unit[5].picSet, units->m_Unit[6].picSet);
  EXPECT_NE(units->m_Unit[5].picSet, units->m_Unit[7].picSet);
  EXPECT_EQ(units->m_Unit[5].maxHp, 500);
  EXPECT_EQ(units->m_Unit[5].effKind[29], -1);
  EXPECT_EQ(units->m_Unit[5].skillReady[0], 0);
  g_PassStar = 1;  // tutorial: the active skill is ready at once
  units->Load(8, 20);
  EXPECT_EQ(units->m_Unit[8].skillReady[0], 1);
  EXPECT_EQ(units->m_Unit[8].skillCoolCnt[0], 4);
  EXPECT_EQ(units->Load(30, 10), 0);
  units->Init();
  EXPECT_EQ(units->m_Unit[5].id, -1);
  EXPECT_EQ(units->m_PicSets.count, 0);
}

TEST_F(Ability, FormationBonuses) {
  g_ForamtionLv[1] = 2;
  struct {
    const char* what;
    int own, opp, kind;
    bool player;
    int bonus;
  } rows[] = {
      {"class 2 adds the formation level + 1 to attack, plus its attack 5", 1, 0, 0, true, 8},
      {"enemies get no class bonus", 1, 0, 0, false, 5},
      {"second attribute, positive", 4, 0, 6, false, 5},
      {"own negative second value counts when the opponent's second names the kind", 6, 9, 0, false, 5},
      {"a negative value itself adds nothing", 6, 0, 1, false, 0},
      {"formation outside the table counts as formation 0", 99, -4, 0, false, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(GetFormationBonus(r.own, r.opp, r.kind, r.player), r.bonus);
  }
  // regeneration, cool-down and invincible turns count in either attribute
  EXPECT_EQ(GetFormationSpecial(12, 10), 10);
  EXPECT_EQ(GetFormationSpecial(14, 11), 1);
  EXPECT_EQ(GetFormationSpecial(15, 12), 1);
  EXPECT_EQ(GetFormationSpecial(0, 10), 0);
  EXPECT_EQ(GetFormationSpecial(4, 6), 0);  // only kinds 10..12
}

TEST_F(Ability, PlayerUnitsStandAtTheirFormationPlaces) {
  g_PositionType = 8;
  ASSERT_EQ(units->LoadPlayerUnit(4, Own(20, 0, 1, 0)), 1);
  EXPECT_EQ(units->m_Unit[4].x, static_cast<int16_t>(g_Position[8][4][0]));
  EXPECT_EQ(units->m_Unit[4].y, static_cast<int16_t>(g_Position[8][4][1]));
  EXPECT_EQ(g_PositionTargetInfo[0][0], 1);
  EXPECT_EQ(g_PositionTargetInfo[0][4], 3);
}

}  // namespace
