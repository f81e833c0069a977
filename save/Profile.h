#pragma once
// The player's profile globals: rank, currencies, stage progress, counters, seize state, quests,
// shop, created-general steps, timers, missions, flags and account texts.
#include <cstdint>

#include "save/Encryption.h"

// rank
extern int g_UserLv;
extern int g_UserExp;
// currencies (protected numbers, read and changed only through g_Enc)
extern _ENUMBER g_Gold;
extern _ENUMBER g_Jewel;
extern _ENUMBER g_Token;
extern _ENUMBER g_MAXToken;
extern _ENUMBER g_HonnerPoint;
extern _ENUMBER g_MiJu;
extern _ENUMBER g_UpStone;
extern _ENUMBER g_Key;
extern int g_VsToken;
// stages: [difficulty][world][stage]
extern int g_ClearInfo[3][10][10];
extern int g_ClearStar[3][10][10];
extern uint8_t g_GetStar[10][3][3];
extern int g_CurPlayPage;
extern int g_CurPlayIdx;
// formations
extern int g_ForamtionLv[16];
extern int g_SelectFormationIdx;
// counters
extern int g_CatchCnt1[6];
extern int g_CatchCnt2[6];
extern int g_totalInvenSize;
extern int g_IncomeLevel[6];
// seize
extern int g_SeizeInfo[10][10];
extern int g_CurSeizeIdx;
extern int g_DiceCount;
extern int g_WantedCnt;
extern int g_enemyLife[10][5];
extern int g_myLife[5];
// people's quest
extern int g_PeopleAgree;
extern int g_QuestIndex;
extern int g_QuestTalk;
extern int16_t g_PeopleQuestMon;
extern int16_t g_PeopleQuestDay;
extern int16_t g_PeopleQuestHour;
extern int64_t g_PeopleQuestTime;
extern int g_Popular;
extern int g_PeopleQuestSet;
extern int g_GetPeopleReward;  // tier of the last daily popularity reward, 0 none
// shop
extern int g_SellCreateDay;
extern int g_SellCreateHour;
extern int g_SellList[12];
extern int g_SellState[12];
extern int g_SellPrice[12];
extern int g_SellType[12];
extern int g_SellItemOption[12];
extern int g_SellItemOptionValue[12];
extern int g_SetItemList;  // set when the shop must draw a new list
extern int g_ShopTimer;    // milliseconds to the end of the shop list's six-hour period
// created general
extern uint8_t g_MakeGeneral;
extern int g_GeneralPoint;
extern uint8_t g_GeneralSelectAttr;
extern int g_GeneralSelectAttrIdx;
extern int g_GeneralSelectCountryIdx;
extern int g_GeneralSelectType;
extern int g_GeneralActiveSkillIdx;
extern int g_SelectGeneralslot;
extern int g_GeneralStep;
extern int g_FreeSkillPoint;
extern int g_GeneralValue[6];
extern int g_GeneralBaseValue[6];
extern int g_GeneralPassiveSkillIdx[2];
extern uint8_t g_GeneralSkillPop[3];
extern int g_NewUnitCount;
// timers (milliseconds left)
extern int64_t g_TokenTimer;
extern int64_t g_IncomeBuffTimer;
extern int64_t g_GetChaTimer;
extern int64_t g_WantedTimer;  // refills the wanted searches while there are none
extern int64_t g_SeizeTimer;   // milliseconds to the next day change (the seize tickets' refill)
constexpr int64_t kWantedPeriod = 60000;
extern int64_t g_InWorkTImer[6];
extern int g_InWorkState[6];  // 0 idle, 1 working, 2 finished
// missions
extern int g_daySuccCnt[8];
extern int g_AchSuccCnt[13];
extern int g_AchGrade[13];
extern uint8_t g_SaveAchieve;  // set when a mission counter changed; the lobby then saves the missions
// flags
extern int g_FirstGame;
extern uint8_t g_Tutorial;
extern int g_GameSwitch[10];
extern int g_ScriptIdxSlot[3][10][10];
// account
extern char g_Id[100];
extern char g_Pass[100];
extern char g_NickName[100];

// Gives every profile global its new-game value (currencies, level 1, bag 100, first stage open,
// full carried lives, daily counts). Saves loaded afterwards overwrite them.
void InitProfile();
