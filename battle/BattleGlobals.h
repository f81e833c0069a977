#pragma once
// Battle parameters that the lobby sets before a battle and the battle preparation reads, and the
// battle-wide tables the preparation fills.
#include <cstdint>

#include "battle/BattleUnit.h"

class Sprite;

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

extern int g_BattleType;
extern int g_Pvp;            // real-time match against another player
extern int g_StageNum;       // stage 1..10 of the current page
extern int g_SelectLevel;    // difficulty 0 easy, 1 normal, 2 hard
extern int g_PassStar;       // tutorial battle: active skills ready at once
extern int g_AutoMode;       // 0 manual, 1 automatic
extern int g_PositionType;   // the player's formation number (0..15)
extern int g_RoundCount;
extern int g_WantedTab;
extern int g_SelectThief;
extern int g_WantedState;

// Slots of each wave's enemies and their number.
extern int32_t g_TurnEnemyUnitSlot[kWaveCount][kWaveSize];
extern int g_TurnEnemyUnitSlotCnt[kWaveCount];

// Group skills: block 0 the player's, block w + 1 enemy wave w; each entry three partner ids, owner
// slot, owner group 0..2 and group-skill id (-1 = free).
constexpr int kGroupSkillBlocks = 6;
constexpr int kGroupSkillEntries = 20;
extern int32_t g_GroupSkill[kGroupSkillBlocks][kGroupSkillEntries][6];

// Map decoration pictures of the current map.
constexpr int kMapObjCount = 30;
extern Sprite* g_ImageMapObj[kMapObjCount];

// Values of the player's units before grade scaling, and their equipment sums, per place.
extern int g_tmpatk[kPlayerSlots], g_tmpdef[kPlayerSlots], g_tmphp[kPlayerSlots], g_tmptp[kPlayerSlots];
extern int g_itemATK[kPlayerSlots], g_itemDEF[kPlayerSlots], g_itemHP[kPlayerSlots], g_itemCRI[kPlayerSlots];
extern int g_itemCRIDmg[kPlayerSlots], g_itemAvoid[kPlayerSlots], g_itemHit[kPlayerSlots];
extern int g_itemReattack[kPlayerSlots];
extern int g_itemATKRate[kPlayerSlots], g_itemDefRate[kPlayerSlots], g_itemHPRate[kPlayerSlots];
extern int g_itemTPRate[kPlayerSlots];
