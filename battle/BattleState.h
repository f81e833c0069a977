#pragma once
// Every battle-wide value of the rules in one place (g_Battle): what the lobby chose for the next
// battle, the loaded definition, the team tables the preparation fills, and the counters of the
// battle under way. The module's names for them (BattleGlobals.h, BattleInfo.h) are references
// into this one struct, so a battle can be reset as a whole and its rule state compared.
// Pictures, positions and animation are not here; the battle units live in g_UnitCtrl.
#include <cstdint>

#include "battle/BattleUnit.h"

// Battle kinds.
enum {
  BATTLE_STAGE = 0,
  BATTLE_SEIZE = 1,
  BATTLE_THIEF = 2,
  BATTLE_WANTED = 3,
  BATTLE_MTOM = 4,
  BATTLE_PVP = 5,
  BATTLE_QUEST = 6,
  BATTLE_EMPEROR = 7,
  BATTLE_BOSS = 8,
  BATTLE_TUTORIAL = 9,
};

constexpr int kBattleTitleSize = 100;
constexpr int kBattleDescSize = 400;
constexpr int kCaptureCount = 5;
constexpr int kDropCount = 5;
constexpr int kItemGroupCount = 10;
constexpr int kItemGroupMax = 30;
constexpr int kVsInfoCount = 10;
constexpr int kVsUnits = 3;
constexpr int kGroupSkillBlocks = 6;
constexpr int kGroupSkillEntries = 20;

// The loaded battle definition: title, map, cost, description, captures, rewards, and the five
// enemy waves with their formation, units, levels, grade and allowed passives.
struct BATTLEINFO {
  char title[kBattleTitleSize];
  int16_t map;   // 0 = chosen 1..5 when the battle starts
  int16_t food;  // food needed to start
  char desc[kBattleDescSize];
  int16_t captureId[kCaptureCount];
  int16_t captureWeight[kCaptureCount];
  int16_t exp;
  int16_t coin;
  int16_t itemGroup[kDropCount];  // 1-based into g_ItemGroup
  int16_t itemWeight[kDropCount];
  int16_t formation[kWaveCount];
  int16_t unitId[kWaveCount][kWaveSize];  // 0 = place empty
  int16_t unitLv[kWaveCount][kWaveSize];
  int16_t rounds;
  int16_t sameRound[kWaveCount];
  int16_t grade[kWaveCount];
  int16_t passive[kWaveCount];  // 0 none, 1 passive 1 only, 2 or more both
};

// One 1 vs 1 opponent.
struct _VSINFO {
  int32_t unitNum[kVsUnits];
  int32_t level[kVsUnits];
  int32_t grade[kVsUnits];
  int32_t reserved;
  int32_t avgLevel;
};

// The rewards chosen when a battle starts and paid at victory (0 = none).
struct BattleRewards {
  int32_t captureId = 0;
  int32_t captureGrade = 0;
  int32_t itemId = 0;
};

struct BattleState {
  // Gives every value its start value.
  void Reset() { *this = BattleState{}; }

  // --- chosen by the lobby (or a headless run) before the battle
  int battleType = BATTLE_STAGE;
  int pvp = 0;           // real-time match against another player
  int stageNum = 1;      // stage 1..10 of the current page
  int selectLevel = 0;   // difficulty 0 easy, 1 normal, 2 hard
  int autoMode = 0;      // 0 manual, 1 automatic
  int positionType = 0;  // the player's formation number (0..15)
  int wantedTab = 0;
  int selectThief = 0;
  int wantedState = 0;
  int mtomSlot = 0;  // the chosen 1 vs 1 opponent
  _VSINFO vsInfo[kVsInfoCount] = {};
  // Battle input style: the stored game mode (start value 1) and what it selects.
  int gameType = 1;
  int noCombo = 0;
  int gameUIType = 0;
  int targetType = 0;

  // --- the definition and what the preparation fills
  BATTLEINFO info = {};
  int istu = 0;      // the file is one of the first ten easy stages of world 1
  int passStar = 0;  // tutorial battle: active skills ready at once
  int32_t turnEnemyUnitSlot[kWaveCount][kWaveSize] = {};
  int turnEnemyUnitSlotCnt[kWaveCount] = {};
  // Group skills: block 0 the player's, block w + 1 enemy wave w; each entry three partner ids,
  // owner slot, owner group 0..2 and group-skill id (-1 = free).
  int32_t groupSkill[kGroupSkillBlocks][kGroupSkillEntries][6] = {};
  // Values of the player's units before grade scaling, and their equipment sums, per place.
  int tmpatk[kPlayerSlots] = {}, tmpdef[kPlayerSlots] = {}, tmphp[kPlayerSlots] = {}, tmptp[kPlayerSlots] = {};
  int itemATK[kPlayerSlots] = {}, itemDEF[kPlayerSlots] = {}, itemHP[kPlayerSlots] = {};
  int itemCRI[kPlayerSlots] = {}, itemCRIDmg[kPlayerSlots] = {}, itemAvoid[kPlayerSlots] = {};
  int itemHit[kPlayerSlots] = {}, itemReattack[kPlayerSlots] = {};
  int itemATKRate[kPlayerSlots] = {}, itemDefRate[kPlayerSlots] = {}, itemHPRate[kPlayerSlots] = {};
  int itemTPRate[kPlayerSlots] = {};
  BattleRewards rewards;

  // --- the battle under way
  int roundCount = 0;
  int comboCnt = 0;       // hits in the current combo
  int roundShowTime = 0;  // set while the round banner shows
  int turnBack = 0;       // a pending turn-back request
  int curTurn = 0;        // current wave, from 0
  int endTurn = 0;        // waves with at least one enemy
  int setNext = 0;        // wave outcome: 0 none, 1 wave cleared, 2 player side down, 3 walk-in, 4 walked in
  int attackerIdx = -1;   // slot acting now, -1 none
  int attackTime = 0;     // frames since a player unit reached its target, 0 = not running
  int lastKill = 0;       // the last enemy fell
  int lastKillProc = 0;   // its 40-frame timer
  int skillDeath = 0;
  int skillState = 0;     // above 0 while a skill is being shown
  int skillTargetInput = 0;  // manual skill: 0 none, 2 waiting for an ally pick, 3 for an opponent pick
  int skillTargetIdx = -1;   // the picked slot, -1 none
  int roundPass = 0;      // no round banner for the next wave
  int mState = 0;         // rounds passed in a 1 vs 1
  int vsScore = 0;        // 1 vs 1 won
  int gameStartUp = 0;    // real-time match: start received
  int userTurn = 0;       // player turns passed while a script holds at a turn
  int bossTotalDamage = 0;  // boss raid: damage dealt to the enemies
  int outcome = 0;        // how the battle ended: 0 not yet, 1 victory, 2 defeat, 3 quit, 4 did not start

  // --- options and the return code, kept across battles
  int speedMode = 1;   // 1 or 2
  int skipResult = 0;  // the result panel continues by itself
  int playState = 0;   // what the lobby comes back from: 100 + kind
  int worldClear = 0;  // announcement for the stage map: 1 new world, 2 normal, 3 hard, 100 all cleared
};

extern BattleState g_Battle;
