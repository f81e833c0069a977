/*
 * Runs the wanted hunt directly on global counters. SearchWanted trades a ticket for an event,
 * which the picture and text lookups describe and ApplyWantedEvent turns into a gain or loss. A
 * found target changes nothing there; instead CountWantedCatch adds to the tally that
 * RecruitWanted later spends. Region and target are range-checked before they index a table or
 * counter, and changes stay in memory when g_SaveCalls is null.
 */
#include "save/WantedRules.h"

#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

// One pair per region, indexed by region * kWantedTargets + target: region 2, target 1 reads index
// 5, unit 13.
const int g_WantedList[kWantedRegions * kWantedTargets] = {223, 124, 222, 16, 221, 13, 213, 9, 200, 4, 121, 17};

namespace {
constexpr int kEasy = 0, kNormal = 1;
// The event numbers have gaps, so the draw picks a position in this array and not a number. Adding
// an entry changes the odds of all the others.
constexpr int kEvents[] = {kWantedFound, kWantedFood, kWantedTreasure, kWantedRumour, kWantedFunds};
// These amounts are also written out in the texts of WantedEventResult; change both together.
constexpr int kFood = 10, kTreasure = 1, kRumour = 10, kFunds = 1000;

bool Valid(int region, int target) {
  return region >= 0 && region < kWantedRegions && target >= 0 && target < kWantedTargets;
}
bool StageOpen(int difficulty, int world) { return g_ClearInfo[difficulty][world][0] >= 1; }
// Gives a pointer to the live counter, so callers can raise or spend catches through it. Null
// means the region or target is out of range.
int* Catches(int region, int target) {
  if (!Valid(region, target)) return nullptr;
  return target == 0 ? &g_CatchCnt1[region] : &g_CatchCnt2[region];
}
void Save(void (CSaveCalls::*save)()) {
  if (g_SaveCalls) (g_SaveCalls->*save)();
}
}  // namespace

bool WantedRegionOpen(int region) { return region >= 0 && region < kWantedRegions && StageOpen(kEasy, region); }

bool WantedTargetOpen(int region, int target) {
  if (!Valid(region, target) || !WantedRegionOpen(region)) return false;
  // The region check above has already required the easy stage, so the first target needs nothing
  // more.
  return target == 0 || StageOpen(kNormal, region);
}

int WantedUnit(int region, int target) { return Valid(region, target) ? g_WantedList[region * kWantedTargets + target] : -1; }

int WantedCatches(int region, int target) {
  const int* n = Catches(region, target);
  return n ? *n : 0;
}

bool WantedCanRecruit(int region, int target) { return WantedCatches(region, target) >= kWantedCatchesToRecruit; }

int SearchWanted() {
  if (g_WantedCnt <= 0) return kWantedNone;
  // The ticket is spent and passed to the save call before the draw, so the cost does not depend
  // on which event comes up.
  --g_WantedCnt;
  Save(&CSaveCalls::SaveSeizeOpen);
  // The cast to unsigned keeps the index from going negative. A draw of 12 gives 12 % 5 = 2, which
  // is kWantedTreasure.
  const int event = kEvents[static_cast<uint32_t>(Lrand48()) % (sizeof kEvents / sizeof kEvents[0])];
  LOG_INFO("WANTED", "search: event %d, %d tickets left", event, g_WantedCnt);
  return event;
}

int WantedEventPicture(int event) {
  switch (event) {
    case kWantedFound: return 3;
    case kWantedFood: return 4;
    case kWantedTreasure: return 5;
    case kWantedRumour: return 8;
    case kWantedFunds: return 10;
    default: return -1;
  }
}

const char* WantedEventNotice(int event) {
  switch (event) {
    case kWantedFound: return "<R>  <R>                         현상범을 발견했습니다!";
    case kWantedFood:
      return "<R>  <R>              병사들이 숨겨진 식량을 발견하였습니다!<R>              (현상범은 발견하지 못했습니다)";
    case kWantedTreasure:
      return "<R>  <R>              병사들이 숨겨진 보물을 발굴하였습니다!<R>              (현상범은 발견하지 못했습니다)";
    case kWantedRumour:
      return "<R>  <R>              병사들에게 나쁜 소문이 퍼져나갑니다!<R>             (현상범은 발견하지 못했습니다)";
    case kWantedFunds:
      return "<R>  <R>                주민들이 군자금을 모아 주었습니다!<R>                (현상범은 발견하지 못했습니다)";
    default: return nullptr;
  }
}

// kWantedFound gets nullptr here although it has an announcement, because it gives nothing by
// itself.
const char* WantedEventResult(int event) {
  switch (event) {
    case kWantedFood: return "<R> <R>                       식량이 10 증가하였습니다!";
    case kWantedTreasure: return "<R> <R>                       금화가 1 증가하였습니다.";
    case kWantedRumour: return "<R> <R>                      민심이 10 하향되었습니다.";
    case kWantedFunds: return "<R> <R>                     엽전이 1000 증가하였습니다!";
    default: return nullptr;
  }
}

bool ApplyWantedEvent(int event) {
  switch (event) {
    case kWantedFood:
      if (g_Enc) g_Enc->_ADD(&g_Token, kFood);
      Save(&CSaveCalls::SaveData);
      break;
    case kWantedTreasure:
      if (g_Enc) g_Enc->_ADD(&g_Jewel, kTreasure);
      Save(&CSaveCalls::SaveData);
      break;
    case kWantedRumour:
      // Popularity stops at 0: 25 becomes 15, while 10 or 7 becomes 0.
      g_Popular = g_Popular > kRumour ? g_Popular - kRumour : 0;
      Save(&CSaveCalls::SaveQuestInfo);
      break;
    case kWantedFunds:
      if (g_Enc) g_Enc->_ADD(&g_Gold, kFunds);
      // The brass also counts towards an achievement, which is raised before the save call.
      RaiseAchievement(kAchBrassWon, kFunds);
      Save(&CSaveCalls::SaveData);
      break;
    default: return false;
  }
  LOG_INFO("WANTED", "event %d given", event);
  return true;
}

bool CountWantedCatch(int region, int target) {
  int* n = Catches(region, target);
  if (!n) {
    LOG_WARN("WANTED", "catch for region %d target %d ignored", region, target);
    return false;
  }
  ++*n;
  Save(&CSaveCalls::SaveData);
  LOG_INFO("WANTED", "region %d target %d caught: %d catches", region, target, *n);
  return true;
}

int RecruitWanted(int region, int target) {
  int* n = Catches(region, target);
  if (!n || *n < kWantedCatchesToRecruit || !g_Inventory) return -1;
  const int unit = WantedUnit(region, target);
  // Whether the insert worked is read from the roster count. An unchanged count is taken as no
  // room, and the function returns before any catches are spent.
  const int before = g_Inventory->m_GetUnitCnt;
  g_Inventory->InsertGetUnit(unit, -1);
  if (g_Inventory->m_GetUnitCnt == before) {
    LOG_INFO("WANTED", "general %d not recruited: no room", unit);
    return -1;
  }
  *n -= kWantedCatchesToRecruit;
  // Both saves follow the deduction, so they see the new general and the reduced tally together.
  // Surplus catches remain: 7 become 2.
  Save(&CSaveCalls::SaveParty);
  Save(&CSaveCalls::SaveData);
  LOG_INFO("WANTED", "region %d target %d: general %d recruited, %d catches left", region, target, unit, *n);
  return unit;
}
