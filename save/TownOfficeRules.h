#pragma once
// The town office's six buildings without a screen: starting a job, collecting its result, the
// upgrade to level 10 and its price. Jobs run on g_InWorkState / g_InWorkTImer (counted down by
// the game timers and caught up from the save time at loading); levels are g_IncomeLevel.
#include <cstdint>

constexpr int kTownJobs = 6;
enum TownJob { kJobTalent = 0, kJobTraining = 1, kJobPatrol = 2, kJobMarket = 3, kJobFarm = 4, kJobWorkshop = 5 };
enum TownJobState { kJobIdle = 0, kJobWorking = 1, kJobFinished = 2 };
constexpr int kTownMaxLevel = 10;
constexpr int64_t kTownJobLength = 21600000;     // 6 hours
constexpr int64_t kMarketJobLength = 14400000;   // 4 hours
constexpr int64_t kTrainingBonusLength = 3600000;  // the training hall's one hour of extra experience

// Results by level 1..10 (index level - 1).
extern const int g_IncomeExp[10];    // percent of extra battle experience
extern const int g_IncomeDrink[10];  // brass of the market
extern const int g_IncomeFood[10];   // food of the farm
// Upgrade price by the current level 1..9: brass for levels 1..5, gold coins for 6..9.
extern const int g_IncomeCost[9];

// Gold coins of the patrol by level (a won town patrol pays the same).
extern int g_IncomePatrol[10];

// A building's level, read safely (a bad value counts as 1).
int TownLevel(int job);
int64_t TownJobLength(int job);

// Whether job j may start: idle, and for the training hall no bonus running.
bool CanStartTownJob(int job);
// Starts job j (timer, working state, the town-work counter) and saves the timers and missions.
bool StartTownJob(int job);

struct TownResult {
  int job = -1;
  bool success = false;  // the talent search may fail; every other job succeeds
  int amount = 0;        // gold coins, brass or food paid
  int unit = -1;         // the general found
  int item = -1;         // the item table index made
  int grade = -1;        // the grade drawn (general or item)
};
// The grade a talent-search roll r (0..99) gives at a level.
int TalentGrade(int level, int r);
// The item grade a workshop roll r (0..999) gives at a level.
int WorkshopGrade(int level, int r);
// Collects finished job j: resets it and gives its result (drawn with Lrand48), saving what
// changed. false when the job is not finished.
bool CollectTownJob(int job, TownResult* out);

enum UpgradeResult { kUpgraded = 0, kUpgradeMaxLevel = 1, kUpgradeNoBrass = 2, kUpgradeNoGold = 3, kUpgradeBadJob = 4 };
// Whether the price of the building's next level is in gold coins (levels 6..9) or brass.
bool UpgradePaidInGold(int job);
// The price of the next level, 0 at level 10.
int UpgradePrice(int job);
// Checks and takes the price, raises the level and saves "data".
int UpgradeTownBuilding(int job);
