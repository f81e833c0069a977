#include "battle/BattleGlobals.h"

int g_BattleType = BATTLE_STAGE;
int g_Pvp = 0;
int g_StageNum = 1;
int g_SelectLevel = 0;
int g_PassStar = 0;
int g_AutoMode = 0;
int g_PositionType = 0;
int g_RoundCount = 0;
int g_WantedTab = 0;
int g_SelectThief = 0;
int g_WantedState = 0;

int32_t g_TurnEnemyUnitSlot[kWaveCount][kWaveSize] = {};
int g_TurnEnemyUnitSlotCnt[kWaveCount] = {};
int32_t g_GroupSkill[kGroupSkillBlocks][kGroupSkillEntries][6] = {};
Sprite* g_ImageMapObj[kMapObjCount] = {};

int g_tmpatk[kPlayerSlots] = {}, g_tmpdef[kPlayerSlots] = {}, g_tmphp[kPlayerSlots] = {}, g_tmptp[kPlayerSlots] = {};
int g_itemATK[kPlayerSlots] = {}, g_itemDEF[kPlayerSlots] = {}, g_itemHP[kPlayerSlots] = {},
    g_itemCRI[kPlayerSlots] = {};
int g_itemCRIDmg[kPlayerSlots] = {}, g_itemAvoid[kPlayerSlots] = {}, g_itemHit[kPlayerSlots] = {};
int g_itemReattack[kPlayerSlots] = {};
int g_itemATKRate[kPlayerSlots] = {}, g_itemDefRate[kPlayerSlots] = {}, g_itemHPRate[kPlayerSlots] = {};
int g_itemTPRate[kPlayerSlots] = {};
