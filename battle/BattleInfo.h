#pragma once
// The loaded battle definition (g_BattleInfo): title, map, cost, description, captures, rewards,
// the five enemy waves with their formation, units, levels, grade and allowed passives.
// Also the item groups that the drop entries name and the 1 vs 1 opponents.
#include <cstdint>

#include "battle/BattleUnit.h"

constexpr int kBattleTitleSize = 100;
constexpr int kBattleDescSize = 400;
constexpr int kCaptureCount = 5;
constexpr int kDropCount = 5;
constexpr int kItemGroupCount = 10;
constexpr int kItemGroupMax = 30;
constexpr int kVsInfoCount = 10;
constexpr int kVsUnits = 3;

struct BATTLEINFO {
  char title[kBattleTitleSize];
  int16_t map;             // 0 = chosen 1..5 when the battle starts
  int16_t food;            // food needed to start
  char desc[kBattleDescSize];
  int16_t captureId[kCaptureCount];
  int16_t captureWeight[kCaptureCount];
  int16_t exp;
  int16_t coin;
  int16_t itemGroup[kDropCount];   // 1-based into g_ItemGroup
  int16_t itemWeight[kDropCount];
  int16_t formation[kWaveCount];
  int16_t unitId[kWaveCount][kWaveSize];  // 0 = place empty
  int16_t unitLv[kWaveCount][kWaveSize];
  int16_t rounds;
  int16_t sameRound[kWaveCount];
  int16_t grade[kWaveCount];
  int16_t passive[kWaveCount];     // 0 none, 1 passive 1 only, 2 or more both
};

extern BATTLEINFO g_BattleInfo;
// Set by CBattleCtrl::Load: the file is one of the first ten easy stages of world 1.
extern int g_istu;

// Item groups 1..10 (index 0..9): their item numbers and counts.
extern const int g_ItemGroupCnt[kItemGroupCount];
extern const int g_ItemGroup[kItemGroupCount][kItemGroupMax];

// One 1 vs 1 opponent.
struct _VSINFO {
  int32_t unitNum[kVsUnits];
  int32_t level[kVsUnits];
  int32_t grade[kVsUnits];
  int32_t reserved;
  int32_t avgLevel;
};
extern _VSINFO g_VSInfo[kVsInfoCount];
extern int g_MtomSlot;  // the chosen opponent
