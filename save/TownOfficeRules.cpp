/*
 * Runs the town's building jobs from start to payout, and raises the buildings. A job moves from
 * idle to working here, is collected once its state reads finished, and then returns to idle.
 * Collecting reads the building's level, which selects either a fixed income or the odds of a
 * random general or item. Upgrades change only that stored level, so a raise made while a job is
 * running already counts when the job is collected.
 */
#include "save/TownOfficeRules.h"

#include "data/ItemInfo.h"
#include "data/UnitList.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"
#include "save/SummonRules.h"

int g_IncomePatrol[10] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const int g_IncomeExp[10] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
const int g_IncomeDrink[10] = {2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000};
const int g_IncomeFood[10] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
// The price falls from 30000 to 40 because the currency changes there: the first five entries are
// brass and the last four gold coins. UpgradePaidInGold must switch at the same level.
const int g_IncomeCost[9] = {2500, 5000, 10000, 20000, 30000, 40, 60, 80, 100};

namespace {
constexpr int kItemPictureLimit = 1000;  // icon items (1000 and up) are never made

bool ValidJob(int job) { return job >= 0 && job < kTownJobs; }
int Roll(int n) { return static_cast<int>(Lrand48() % n); }

// A random table entry of the grade among the items with a picture below 1000, or -1.
int DrawWorkshopItem(int grade) {
  if (!g_Inventory) return -1;
  const CInventory& inv = *g_Inventory;
  int count = 0;
  for (int i = 0; i < inv.m_ItemInfoCnt && i < kItemInfoMax; ++i)
    if (inv.m_ItemInfo[i].num[kItemNumId] < kItemPictureLimit && inv.m_ItemInfo[i].num[kItemNumGrade] == grade) ++count;
  if (count == 0) return -1;
  int pick = Roll(count);
  // Skips what the first pass did not count, so the roll always lands on a counted entry.
  for (int i = 0; i < inv.m_ItemInfoCnt && i < kItemInfoMax; ++i) {
    if (inv.m_ItemInfo[i].num[kItemNumId] >= kItemPictureLimit || inv.m_ItemInfo[i].num[kItemNumGrade] != grade) continue;
    if (pick-- == 0) return i;
  }
  return -1;
}

void TalentSearch(int level, TownResult& r) {
  // The roll is 0 to 99 and the limit is included. Level 1 has a limit of 83, so 84 rolls in 100
  // succeed; from level 7 the limit is 101 and the search cannot fail on the roll.
  r.success = Roll(100) <= level * 3 + 80;
  if (!r.success) return;
  r.grade = TalentGrade(level, Roll(100));
  const int slot = DrawSummonGeneral(r.grade);
  // The draw returns a table index, which is turned into a unit number here before the general is
  // added.
  r.unit = slot >= 0 && slot < kUnitInfoMax ? g_LoadUnitInfo[slot] : -1;
  if (r.unit < 0 || !g_Inventory) {
    LOG_WARN("TOWN", "no general of grade %d to find", r.grade);
    r.success = false;
    return;
  }
  g_Inventory->InsertGetUnit(r.unit, -1);
  g_SaveCalls->SaveParty();
}

void Workshop(int level, TownResult& r) {
  r.grade = WorkshopGrade(level, Roll(1000));
  r.item = DrawWorkshopItem(r.grade);
  if (r.item < 0 || !g_Inventory) {
    LOG_WARN("TOWN", "no item of grade %d to make", r.grade);
    return;
  }
  // The number of used slots before and after shows whether the item was kept.
  const int before = g_Inventory->GetUsedItemSlots();
  g_Inventory->InsertItem_Slot(r.item, 1, -1, -1);
  // A full bag keeps nothing: the result says so rather than naming an item that is not there.
  r.success = g_Inventory->GetUsedItemSlots() != before;
  if (!r.success) LOG_WARN("TOWN", "item %d not kept: the bag is full", r.item);
  g_SaveCalls->SaveInventory();
}
}  // namespace

int TownLevel(int job) {
  if (!ValidJob(job)) return 1;
  const int level = g_IncomeLevel[job];
  // A level outside 1 to 10 counts as 1, so that level - 1 is a valid index into the income
  // tables.
  return level < 1 || level > kTownMaxLevel ? 1 : level;
}

int64_t TownJobLength(int job) { return job == kJobMarket ? kMarketJobLength : kTownJobLength; }

bool CanStartTownJob(int job) {
  if (!ValidJob(job) || g_InWorkState[job] != kJobIdle) return false;
  // A new training job must wait for the bonus to run out, since collecting sets the bonus timer
  // afresh instead of adding to it.
  return job != kJobTraining || g_IncomeBuffTimer <= 0;
}

bool StartTownJob(int job) {
  if (!CanStartTownJob(job)) return false;
  g_InWorkTImer[job] = TownJobLength(job);
  g_InWorkState[job] = kJobWorking;
  RaiseAchievement(kAchTownWork);
  g_SaveCalls->SaveTimerInfo();
  g_SaveCalls->SaveMission();
  LOG_INFO("TOWN", "job %d started", job);
  return true;
}

int TalentGrade(int level, int r) {
  switch (level) {
    case 1: return r < 70 ? 0 : r < 90 ? 1 : 2;
    case 2: return r < 60 ? 0 : r < 90 ? 1 : 2;
    // The test for 99 has to come before the fallback: rolls 90 to 98 give grade 2 and only 99
    // gives grade 3.
    case 3: return r < 60 ? 0 : r < 90 ? 1 : r == 99 ? 3 : 2;
    case 4: return r < 50 ? 0 : r < 90 ? 1 : r == 99 ? 3 : 2;
    case 5: return r < 70 ? 1 : r < 90 ? 2 : 3;
    case 6: return r < 60 ? 1 : r < 90 ? 2 : 3;
    case 7:
    case 8: return r < 50 ? 1 : r < 88 ? 2 : 3;
    default: return r < 40 ? 1 : r < 85 ? 2 : r == 99 ? 4 : 3;
  }
}

int WorkshopGrade(int level, int r) {
  // Level 1 gives grade 0 for rolls 0 to 699, grade 1 up to 899, grade 2 up to 989 and grade 3
  // above. Level 2 moves only the first limit, to 599.
  if (level <= 2) return r <= (level == 2 ? 599 : 699) ? 0 : r < 900 ? 1 : r > 989 ? 3 : 2;
  // Grade 4 first appears here, for rolls 998 and 999 alone.
  if (level <= 4) return r <= (level == 4 ? 499 : 599) ? 0 : r <= 899 ? 1 : r <= 989 ? 2 : r <= 997 ? 3 : 4;
  if (level <= 8) {
    // The grade 1 limit falls from 699 at level 5 to 599 at levels 6 and 7, then 499 at level 8,
    // which leaves more rolls for grade 2.
    const int top = level == 5 ? 699 : level == 8 ? 499 : 599;
    return r <= top ? 1 : r <= 899 ? 2 : r <= 989 ? 3 : 4;
  }
  return r <= (level == 9 ? 699 : 599) ? 2 : r <= 899 ? 3 : 4;
}

bool CollectTownJob(int job, TownResult* out) {
  if (!ValidJob(job) || g_InWorkState[job] != kJobFinished || !g_Enc) return false;
  // The job is reset before its result is given, so a second call finds it idle and pays nothing.
  g_InWorkState[job] = kJobIdle;
  g_InWorkTImer[job] = 0;
  const int level = TownLevel(job);
  TownResult r;
  r.job = job;
  // Success is assumed here; the talent search and the workshop replace it with their own outcome.
  r.success = true;
  switch (job) {
    case kJobTalent: TalentSearch(level, r); break;
    case kJobTraining: g_IncomeBuffTimer = kTrainingBonusLength; break;
    case kJobPatrol:
      r.amount = g_IncomePatrol[level - 1];
      g_Enc->_ADD(&g_Jewel, r.amount);
      g_SaveCalls->SaveData();
      break;
    case kJobMarket:
      r.amount = g_IncomeDrink[level - 1];
      g_Enc->_ADD(&g_Gold, r.amount);
      RaiseAchievement(kAchBrassWon, r.amount);
      g_SaveCalls->SaveData();
      g_SaveCalls->SaveMission();
      break;
    case kJobFarm:
      r.amount = g_IncomeFood[level - 1];
      g_Enc->_ADD(&g_Token, r.amount);
      g_SaveCalls->SaveData();
      break;
    // ValidJob has limited the job to 0..5, so only the workshop reaches this case.
    default: Workshop(level, r); break;
  }
  g_SaveCalls->SaveTimerInfo();  // after the result: the training hall's bonus is kept with the timers
  LOG_INFO("TOWN", "job %d collected at level %d: success %d amount %d unit %d item %d; brass %d gold %d food %d", job,
           level, r.success ? 1 : 0, r.amount, r.unit, r.item, g_Enc->GetValue(&g_Gold), g_Enc->GetValue(&g_Jewel),
           g_Enc->GetValue(&g_Token));
  if (out) *out = r;
  return true;
}

bool UpgradePaidInGold(int job) { return TownLevel(job) >= 6; }

int UpgradePrice(int job) {
  const int level = TownLevel(job);
  // The table has no entry for the top level, so 0 is returned before it is indexed.
  return level >= kTownMaxLevel ? 0 : g_IncomeCost[level - 1];
}

int UpgradeTownBuilding(int job) {
  if (!ValidJob(job) || !g_Enc) return kUpgradeBadJob;
  if (TownLevel(job) >= kTownMaxLevel) return kUpgradeMaxLevel;
  const bool gold = UpgradePaidInGold(job);
  _ENUMBER* purse = gold ? &g_Jewel : &g_Gold;
  // Currency and price both depend on the current level, so they are read before it is raised.
  const int price = UpgradePrice(job);
  if (g_Enc->GetValue(purse) < price) {
    LOG_INFO("TOWN", "building %d not raised: %d %s needed, %d held", job, price, gold ? "gold" : "brass",
             g_Enc->GetValue(purse));
    return gold ? kUpgradeNoGold : kUpgradeNoBrass;
  }
  g_Enc->_ADD(purse, -price);
  // Counting from TownLevel rather than the stored number also repairs a bad value: a stored 0 is
  // read as 1 and becomes 2.
  g_IncomeLevel[job] = TownLevel(job) + 1;
  g_SaveCalls->SaveData();
  LOG_INFO("TOWN", "building %d raised to level %d for %d %s; %d left", job, g_IncomeLevel[job], price,
           gold ? "gold" : "brass", g_Enc->GetValue(purse));
  return kUpgraded;
}
