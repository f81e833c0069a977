/*
 * Applies the resets of a new calendar day and pays for the popularity gathered before it.
 * RunDayChange clears and saves the day's state, then calls PayPeopleReward last. That order
 * matters: the reward dice are added to the fresh count of 5, and the SaveQuestInfo call in
 * PayPeopleReward also stores the cleared request state.
 */
#include "save/DayChange.h"

#include <cstring>

#include "core/Presentation.h"
#include "save/CitizenRequestRules.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SectionCodec.h"
#include "save/Util.h"

int g_SeizeToken = kSeizeTokens;
int g_BossToken = kBossTokens;
int g_PvpToken = kPvpTokens;

namespace {
constexpr int kPeopleRewardSlot = 86;
}  // namespace

void RefillDailyTickets() {
  g_SeizeToken = kSeizeTokens;
  g_BossToken = kBossTokens;
  g_PvpToken = kPvpTokens;
}

int PayPeopleReward(CFileManager& m) {
  const int tier = PeopleRewardTier(g_Popular);
  if (tier > 0) {
    // The tables are indexed by tier. Popularity 85 is tier 4 and pays 4 dice, 5000 brass, 100
    // honour and 10 food.
    static const int kGold[6] = {0, 0, 1000, 3000, 5000, 8000};
    static const int kHonour[6] = {0, 0, 0, 50, 100, 200};
    static const int kFood[6] = {0, 0, 0, 0, 10, 30};
    static const int kJewel[6] = {0, 0, 0, 0, 0, 10};
    g_GetPeopleReward = tier;
    g_DiceCount += tier;
    if (kGold[tier]) g_Enc->_ADD(&g_Gold, kGold[tier]);
    if (kHonour[tier]) g_Enc->_ADD(&g_HonnerPoint, kHonour[tier]);
    if (kFood[tier]) g_Enc->_ADD(&g_Token, kFood[tier]);
    if (kJewel[tier]) g_Enc->_ADD(&g_Jewel, kJewel[tier]);
    Pictures().LoadSprite(kPeopleRewardSlot, "lobby/peoplereward");
    m.SaveSeizeOpen();
  }
  // Cleared at every tier, so a second call pays nothing until popularity is earned again.
  g_Popular = 0;
  m.SaveQuestInfo();
  m.SaveData();
  return tier;
}

int RunDayChange(CFileManager& m) {
  std::memset(g_SeizeInfo, 0, sizeof g_SeizeInfo);
  g_SeizeInfo[0][0] = 1;
  if (g_Inventory) g_Inventory->ResetSeizeDay();
  g_DiceCount = 5;
  g_VsToken = 10;
  g_WantedCnt = 5;
  for (auto& city : g_enemyLife)
    for (int& life : city) life = -1;
  RefillDailyTickets();
  m.SaveParty();
  m.SaveSeizeOpen();
  m.SaveSeizeInfo();
  g_PeopleQuestSet = 0;
  g_PeopleAgree = 0;
  g_PeopleQuestMon = g_PeopleQuestDay = g_PeopleQuestHour = 0;
  // The daily missions belong to the new day.
  std::memset(g_daySuccCnt, 0, sizeof g_daySuccCnt);
  CUtil& u = SaveUtil();
  // Refreshes the date fields read below; the mission section is saved with this day as its own.
  u.GetDate();
  m.m_MissionMonth = u.m_Month;
  m.m_MissionDay = u.m_Day;
  m.SaveMission();
  return PayPeopleReward(m);
}
