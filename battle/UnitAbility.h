#pragma once
// The numeric rules that turn a general's catalogue values into abilities: grade tables, level
// growth, enhancement, equipment with item levels, options and jewels. Single-precision floats,
// truncated toward zero.
#include "battle/BattleUnit.h"

struct _GETUNIT;

// By grade 0..5.
extern const float LV_ATK[kGradeCount];
extern const float LV_DEF[kGradeCount];
extern const float LV_HP[kGradeCount];
extern const float LV_TP[kGradeCount];
extern const float LV_CRI[kGradeCount];

// Truncates toward zero; values beyond the int range saturate.
int TruncF(float v);
// trunc(value x percent / 100) in single precision.
int PercentOf(int value, int percent);
// trunc(base x t[g] + base x t[g] x 0.2 x (level - 1)); grade and level are clamped to their tables.
int GradeLevelScale(int base, const float* table, int grade, int level);
int ClampGrade(int grade);
int ClampLevel(int level);

// The equipment of one owned general summed over its three places.
struct _EQUIPSUM {
  int atk = 0, def = 0, hp = 0;  // item bonuses, each with the item's level bonus
  int opt[8] = {};               // option sums by kind 3..7
  int jewel[4] = {};             // jewel percentages: attack, defence, life, turn speed
};
void SumEquipment(const _GETUNIT& unit, _EQUIPSUM* out);

// A general's abilities before they go into a battle slot or a hero screen.
struct _GENERALABILITY {
  int baseAtk, baseDef, baseHp, baseTp;  // catalogue values after enhancement
  int atk, def, hp, maxHp, tp, cri;      // totals
  _EQUIPSUM equip;
};
// Battle (tpGrowth false) or hero-screen (tpGrowth true: turn speed grows with the level) values.
void ComputeGeneralAbility(const _UNITINFO& info, const _GETUNIT& unit, bool tpGrowth, _GENERALABILITY* out);
