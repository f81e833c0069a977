#pragma once
// Daily missions and achievements: their tables, the one way actions raise their counters, and
// the claims. Daily counters stop at their goal and read -100 once claimed (until the day change);
// an achievement's goal and reward double with every claim, and a claim keeps the surplus.
#include <cstdint>

constexpr int kDayMissionCount = 8;
constexpr int kAchievementCount = 13;
constexpr int kAchievementsListed = 11;  // the last two belong to friend features and are not shown
constexpr int kDayMissionClaimed = -100;

enum DayMission {
  kDayStageBattle = 0,    // a campaign stage battle starts
  kDayVideo = 1,          // a rewarded video ends; a PvP match starts
  kDayOneVsOne = 2,       // a 1 vs 1 match starts
  kDaySeize = 3,          // a seize battle starts
  kDayDice = 4,           // a die is thrown
  kDayGeneralEnhance = 5, // a general enhancement is tried
  kDayItemEnhance = 6,    // an item enhancement is tried, successful or not
  kDayHonourDraw = 7,     // an honour draw in the hotel
};

enum Achievement {
  kAchKills = 0,          // a fallen enemy leaves the field of a stage battle
  kAchDice = 1,           // a die is thrown
  kAchVideo = 2,          // a rewarded video ends; a PvP match starts
  kAchSeize = 3,          // nothing raises it
  kAchTownWork = 4,       // a town-office job starts; a seize battle starts
  kAchTenDraw = 5,        // a ten-general draw
  kAchCombine = 6,        // a combination
  kAchTranscend = 7,      // a transcendence
  kAchItemGained = 8,     // an item enters the bag
  kAchItemEquipped = 9,   // an item is equipped
  kAchBrassWon = 10,      // brass won, by the amount
  kAchFriendGeneral = 11, // nothing raises it
  kAchHonourSent = 12,    // nothing raises it
};

// Reward kinds: what a claim adds to.
enum MissionRewardKind { kRewardJewel = 0, kRewardGold = 1, kRewardToken = 2, kRewardDice = 3, kRewardHonour = 4 };

extern const char* const g_strDaytitle[kDayMissionCount];
extern const char* const g_strDayExplain[kDayMissionCount];
extern const int g_dayRequestCnt[kDayMissionCount];
extern const int g_dayRewardType[kDayMissionCount];
extern const int g_dayRewardValue[kDayMissionCount];
extern const char* const g_strAchtitle[kAchievementCount];
extern const char* const g_strAchExplain[kAchievementCount];
extern const char* const g_strAchExplain2[kAchievementCount];
extern const int g_AchBaseValue[kAchievementCount];
extern const int g_AchType[kAchievementCount];
extern const int g_AchRewardValue[kAchievementCount];

// An action was done `amount` times (brass: the amount won). Out-of-range numbers and amounts
// below 1 are ignored; the lobby saves the missions on its next frame.
void RaiseDayMission(int mission, int amount = 1);
void RaiseAchievement(int achievement, int amount = 1);

// The current goal and reward of an achievement (base x 2^grade, held within 32 bits).
int AchievementGoal(int achievement);
int AchievementReward(int achievement);
bool DayMissionDone(int mission);     // reached its goal and not claimed yet
bool AchievementDone(int achievement);

struct MissionReward {
  int kind = 0;
  int amount = 0;
};
// Pays a finished mission or achievement and queues the sections it changed; false (nothing
// changes) when the row is not finished.
bool ClaimDayMission(int mission, MissionReward* paid);
bool ClaimAchievement(int achievement, MissionReward* paid);
