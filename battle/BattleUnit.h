#pragma once
// One battle unit: a full copy of the unit information record, whose attack, defence, life, turn
// speed and critical hold the unit's battle values (life = current life), followed by its battle
// state. Thirty of them live in g_UnitCtrl: 0..4 the player's formation places, 5..29 the enemies.
#include <cstdint>

#include "data/UnitInfo.h"

constexpr int kBattleSlots = 30;
constexpr int kPlayerSlots = 5;
constexpr int kEnemySlotFirst = 5;
constexpr int kWaveCount = 5;
constexpr int kWaveSize = 5;
constexpr int kMovePathMax = 50;
constexpr int kUnitTargetMax = 5;
constexpr int kEffectEntries = 30;
constexpr int kEffectPlaces = 6;
constexpr int kGradeCount = 6;      // grades 0..5
constexpr int kUnitLevelMax = 99;   // levels are held in 1..99

struct _BATTLEUNIT : _UNITINFO {
  int32_t maxHp;
  int32_t action;        // 0 idle, 1 strike, 2 hit, 3 run, 4 pushed, 5 return, 6 formation move, 9 skill, 10 dying
  int32_t nextAction;    // -1 none
  int32_t frame;
  int32_t tick;
  int32_t picSet;
  int16_t x, y;
  int16_t homeX, homeY;
  int16_t facing;
  uint8_t player;        // 1 player side, 0 enemy
  float movePath[kMovePathMax + 1][2];
  int32_t moveLen;
  int32_t moveStep;
  float moveSpeed;
  int32_t target[kUnitTargetMax];
  int32_t targetCnt;
  int32_t hitDone;
  int32_t scriptSlot;
  int32_t emoticon[3];   // picture, timer, state
  int32_t switched;
  int32_t hidden;
  uint8_t invincible;
  int32_t scriptMove[2]; // target, speed
  int16_t effKind[kEffectEntries];   // -1 free
  int16_t effTurn[kEffectEntries];
  int16_t effValue[kEffectEntries];
  int16_t effValue2[kEffectEntries];
  int32_t effPic[kEffectPlaces];     // -1 none
  int32_t effPicFrame[kEffectPlaces];
  int32_t effPicTime[kEffectPlaces];
  int32_t banner[2];     // picture (100 skill name, else formation picture + 1), timer
  uint8_t skillReady[kUnitSkillSlots];
  int16_t skillTurnCnt[kUnitSkillSlots];  // turns counted by skills that fire every n-th turn
  int32_t level;
  int32_t lastAttacker;
  int32_t startId;
  int32_t formPos;       // enemies: place 0..4 in their wave's formation
  int16_t bonusCriDmg, bonusHit, bonusCounter, bonusAvoid;  // option bonuses (stat kinds 4, 6, 7, 5)
  int16_t passive1Open, passive2Open;
  int32_t eliminated;
  int16_t voiceSlot;
};

// Ability totals of one owned general for the hero screens.
struct _UNITABILITY {
  int32_t atk;
  int32_t def;
  int32_t hp;
  int32_t cri;
  int32_t criDmg;   // option sums of kinds 4, 5, 6, 7
  int32_t avoid;
  int32_t hit;
  int32_t counter;
  int32_t tp;
};

// Picture set of each unit type (index into the unit table; -1 = not loaded) and the sets in use.
// A set is three sheets: stand, attack and damage, in sprites 88 + set, 119 + set and 150 + set.
constexpr int kPicSetMax = 31;
constexpr int kPicStandSlot = 88;
constexpr int kPicAttackSlot = 119;
constexpr int kPicDamageSlot = 150;
struct UnitPicSets {
  UnitPicSets() { Reset(); }
  void Reset() {
    for (int16_t& s : set) s = -1;
    count = 0;
  }
  int16_t set[kUnitInfoMax];
  int count;
};
