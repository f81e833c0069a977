/*
 * Provides the storage behind the player's progress and the routine that puts a new game's values
 * into it. The static initialisers apply at program start, while InitProfile can set its values
 * again later. Plain numbers are assigned directly, whereas the protected currencies go through
 * g_Enc.
 */
#include "save/Profile.h"

#include <cstring>

int g_UserLv = 1;
int g_UserExp = 0;
// Zero bytes are only the storage's initial state; the starting amounts arrive through g_Enc in
// InitProfile.
_ENUMBER g_Gold = {};
_ENUMBER g_Jewel = {};
_ENUMBER g_Token = {};
_ENUMBER g_MAXToken = {};
_ENUMBER g_HonnerPoint = {};
_ENUMBER g_MiJu = {};
_ENUMBER g_UpStone = {};
_ENUMBER g_Key = {};
int g_VsToken = 10;
int g_ClearInfo[3][10][10] = {};
int g_ClearStar[3][10][10] = {};
uint8_t g_GetStar[10][3][3] = {};
int g_CurPlayPage = 0;
int g_CurPlayIdx = 0;
int g_ForamtionLv[16] = {};
int g_SelectFormationIdx = 0;
int g_CatchCnt1[6] = {};
int g_CatchCnt2[6] = {};
int g_totalInvenSize = 100;
int g_IncomeLevel[6] = {};
int g_SeizeInfo[10][10] = {};
int g_CurSeizeIdx = 0;
int g_DiceCount = 5;
int g_WantedCnt = 5;
int g_enemyLife[10][5] = {};
int g_myLife[5] = {};
int g_PeopleAgree = 0;
int g_QuestIndex = 0;
int g_QuestTalk = 0;
int16_t g_PeopleQuestMon = 0;
int16_t g_PeopleQuestDay = 0;
int16_t g_PeopleQuestHour = 0;
int64_t g_PeopleQuestTime = 0;
int g_Popular = 0;
int g_PeopleQuestSet = 0;
int g_GetPeopleReward = 0;
int g_SellCreateDay = 0;
int g_SellCreateHour = 0;
int g_SellList[12] = {};
int g_SellState[12] = {};
int g_SellPrice[12] = {};
int g_SellType[12] = {};
int g_SellItemOption[12] = {};
int g_SellItemOptionValue[12] = {};
int g_SetItemList = 0;
int g_ShopTimer = 0;
uint8_t g_MakeGeneral = 0;
int g_GeneralPoint = 0;
uint8_t g_GeneralSelectAttr = 0;
int g_GeneralSelectAttrIdx = 0;
int g_GeneralSelectCountryIdx = 0;
int g_GeneralSelectType = 0;
int g_GeneralActiveSkillIdx = 0;
int g_SelectGeneralslot = 0;
int g_GeneralStep = 0;
int g_FreeSkillPoint = 0;
int g_GeneralValue[6] = {};
int g_GeneralBaseValue[6] = {};
int g_GeneralPassiveSkillIdx[2] = {};
uint8_t g_GeneralSkillPop[3] = {};
int g_NewUnitCount = 0;
int64_t g_TokenTimer = 0;
int64_t g_IncomeBuffTimer = 0;
int64_t g_GetChaTimer = 0;
// Starts with a whole period left, 60000 milliseconds or one minute, unlike the other timers,
// which start at 0.
int64_t g_WantedTimer = kWantedPeriod;
int64_t g_SeizeTimer = 0;
int64_t g_InWorkTImer[6] = {};
int g_InWorkState[6] = {};
int g_daySuccCnt[8] = {};
int g_AchSuccCnt[13] = {};
int g_AchGrade[13] = {};
uint8_t g_SaveAchieve = 0;
int g_FirstGame = 1;
uint8_t g_Tutorial = 0;
int g_GameSwitch[10] = {};
int g_ScriptIdxSlot[3][10][10] = {};
char g_Id[100] = {};
char g_Pass[100] = {};
char g_NickName[100] = {};

namespace {
// T is deduced from both the array and the value, so their types must match: -1 suits an int
// array, but an int64_t array needs an int64_t value.
template <typename T, size_t N>
void Fill(T (&a)[N], T v) {
  for (auto& e : a) e = v;
}
}  // namespace

// Call it before loading saves, since running it afterwards would replace loaded progress in
// memory. It marks no section for saving.
void InitProfile() {
  g_UserLv = 1;
  g_UserExp = 0;
  // g_Enc must already point to a live object here. Maximum and current tokens both get 30, so the
  // player starts full.
  g_Enc->SetValue(&g_MAXToken, 30);
  g_Enc->SetValue(&g_Token, 30);
  g_Enc->SetValue(&g_Jewel, 0);
  g_Enc->SetValue(&g_Gold, 1500);
  g_Enc->SetValue(&g_HonnerPoint, 0);
  g_Enc->SetValue(&g_Key, 3);
  g_Enc->SetValue(&g_MiJu, 1);
  g_Enc->SetValue(&g_UpStone, 0);
  g_VsToken = 10;
  std::memset(g_ClearInfo, 0, sizeof(g_ClearInfo));
  // Must follow the memset, which would otherwise close the first stage again.
  g_ClearInfo[0][0][0] = 1;
  std::memset(g_ClearStar, 0, sizeof(g_ClearStar));
  std::memset(g_GetStar, 0, sizeof(g_GetStar));
  g_CurPlayPage = 0;
  g_CurPlayIdx = 0;
  std::memset(g_ForamtionLv, 0, sizeof(g_ForamtionLv));
  g_SelectFormationIdx = 0;
  std::memset(g_CatchCnt1, 0, sizeof(g_CatchCnt1));
  std::memset(g_CatchCnt2, 0, sizeof(g_CatchCnt2));
  g_totalInvenSize = 100;
  std::memset(g_SeizeInfo, 0, sizeof(g_SeizeInfo));
  g_SeizeInfo[0][0] = 1;
  g_CurSeizeIdx = 0;
  g_DiceCount = 5;
  g_WantedCnt = 5;
  // The reference keeps each row an array of five; a copy would decay to a pointer and Fill could
  // not deduce its length.
  for (auto& point : g_enemyLife) Fill(point, -1);
  std::memset(g_myLife, 0, sizeof(g_myLife));
  std::memset(g_InWorkTImer, 0, sizeof(g_InWorkTImer));
  std::memset(g_InWorkState, 0, sizeof(g_InWorkState));
  std::memset(g_ScriptIdxSlot, 0, sizeof(g_ScriptIdxSlot));
  g_FirstGame = 1;
  // Drops a pending mission save left from earlier play.
  g_SaveAchieve = 0;
}
