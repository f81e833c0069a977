/*
 * Trains generals in four ways: enhancing, promoting, combining and transcending. TrainPickRefusal
 * vets each pick, and TrainPrice and TrainChance report the cost and odds. TrainStart then checks
 * again, takes payment and settles the outcome, and TrainApply changes the roster using that
 * outcome. Generals are named by roster index, so deleting one can shift the others; TrainApply
 * takes the target by pointer and updates it.
 */
#include "save/TrainingRules.h"

#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/RosterRules.h"
#include "save/SaveCalls.h"

// Rows are the target's enhancement 0 to 4, columns its grade 0 to 5. A grade 3 general at
// enhancement 2 costs 3300 brass.
const int g_EnforecePrice[5][6] = {
    {500, 800, 1200, 1500, 1800, 2300},    {750, 1200, 1800, 2200, 2700, 3400},
    {1100, 1800, 2700, 3300, 4000, 5100},  {1600, 2700, 4000, 5000, 6000, 7700},
    {2500, 4100, 6000, 7500, 9000, 11600},
};
// Success in percent, with the target's grade as row and the material's as column. A grade 3
// target with grade 1 material has 25, and with its own grade or better 100.
const int g_EnforceRate[6][6] = {
    {100, 100, 100, 100, 100, 100}, {50, 100, 100, 100, 100, 100}, {25, 50, 100, 100, 100, 100},
    {10, 25, 50, 100, 100, 100},    {3, 10, 25, 50, 100, 100},    {1, 3, 10, 25, 50, 100},
};
// Indexed by the grade before promotion, as is the stone table below: going from grade 0 to 1
// takes 11000 brass and 10 stones.
const int g_UpStarPrice[5] = {11000, 23000, 45000, 80000, 120000};
const int g_UpStarStoneCnt[5] = {10, 25, 50, 80, 120};
const int g_Combine[5] = {3000, 6000, 12000, 24000, 48000};
// Rows are the grade, columns the enhancement steps beyond kEnhanceMax. Grade 2 with one step
// beyond costs 17000.
const int g_ExtraUp[6][5] = {
    {4000, 6000, 9000, 13500, 20200},       {6000, 9600, 15300, 24500, 39300},
    {10000, 17000, 28900, 49100, 83500},    {15000, 27000, 48600, 87480, 157400},
    {22000, 41800, 79400, 150800, 286700},  {30000, 60000, 120000, 240000, 480000},
};

namespace {
const char* const kNotMaxEnhance = "<R>  <R>               최대 강화에 도달하지 못한 장수입니다.";
const char* const kNotMaxEnhance2 = "<R>  <R>                최대 강화에 도달하지 못한 장수입니다.";
const char* const kTopGrade = "<R>  <R>                    이미 최대 등급의 장수입니다.";
const char* const kSameGrade = "<R>  <R>                 같은 등급끼리만 합성이 가능합니다.";
const char* const kPromotedFull =
    "<R>  <R>                           최대 진급상태입니다.<R>                           장수 초월을 해보세요!";
const char* const kSameUnit = "<R>  <R>                 같은 장수 일때만 초월이 가능합니다.";
const char* const kPartyMaterial = "<R>  <R>           등록 중인 장수는 재료로 사용 할수 없습니다.";
const char* const kAlreadyPicked = "<R>  <R>                       이미 선택하신 장수입니다.";
const char* const kNoMoreEnhance = "<R>  <R>                       더이상 강화할수 없습니다. ";
const char* const kPromoteFull = "<R>  <R>        최대 진급상태입니다. 장수 초월을 해보세요!";
const char* const kPromoteLevel = "<R>  <R>     최대 레벨까지 올린 장수만 진급을 할수 있습니다!";
const char* const kNoStones = "<R>  <R>            진화석이 부족합니다. 진화할 수 없습니다. ";
const char* const kTranscendFull = "<R>  <R>                       이미 최대 초월단계입니다!";
const char* const kEnhanceWon = "<R>  <R>                축하합니다! 강화에 성공하였습니다.";
const char* const kEnhanceLost = "<R>  <R>                죄송합니다. 강화에 실패하였습니다.";
const char* const kPromoteWon = "<R>  <R>                축하합니다! 진급에 성공하셨습니다.";
const char* const kCombineWon = "<R>  <R>                축하합니다! 합성에 성공하셨습니다.";
const char* const kTranscendWon = "<R>  <R>                축하합니다! 초월에 성공하셨습니다.";

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The unit's natural grade (the highest grade promotion reaches); 0 for a unit not in the table.
int NaturalGrade(int unitNum) {
  const int slot = g_UnitTable ? g_UnitTable->FindUnitInfoSlot(unitNum) : -1;
  // An unknown unit gets 0, which no grade from 0 up is below, so it is refused promotion.
  return slot >= 0 ? g_UnitTable->m_UnitInfo[slot].stars : 0;
}

// Without the encryption object the purse reads as 0, so the brass checks refuse before anything
// is taken.
int Brass() { return g_Enc ? g_Enc->GetValue(&g_Gold) : 0; }
void PayBrass(int price) {
  if (g_Enc) g_Enc->_ADD(&g_Gold, -price);
}

// Deletes the material and keeps *target naming the same general.
void ConsumeMaterial(int* target, int material) {
  if (!g_Inventory->GetUnit(material)) return;
  g_Inventory->DeleteGetUnit(material);
  // Deleting an earlier entry moves the target down by one: with target 7 and material 3, the
  // target becomes 6.
  if (material < *target) --*target;
}

// A random catalogue general whose natural grade is `grade`, or -1 when there is none.
int DrawCombinedUnit(int grade) {
  if (!g_UnitTable) return -1;
  // The array has room for the whole table and the loop stops at the same limit, so it cannot
  // overflow.
  int candidates[kUnitInfoMax];
  int n = 0;
  for (int i = 0; i < g_OrgLoadUnit && i < kUnitInfoMax; ++i) {
    const _UNITINFO& u = g_UnitTable->m_UnitInfo[i];
    if (u.id > 0 && u.stars == grade) candidates[n++] = u.id;
  }
  if (n == 0) return -1;
  return candidates[Lrand48() % n];
}
}  // namespace

const char* TrainPickRefusal(int kind, int which, int general, int other) {
  // Returns the message to show, or null when the pick is accepted. The order of the checks
  // decides which message appears when several apply.
  const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(general) : nullptr;
  if (!u) return kAlreadyPicked;
  // The other pick may still be empty, in which case the comparisons with it are skipped.
  const _GETUNIT* o = g_Inventory->GetUnit(other);
  switch (kind) {
    case kTrainCombine:
      if (u->enhance != kEnhanceMax) return kNotMaxEnhance;
      if (u->grade >= 5) return kTopGrade;
      if (o && o->grade != u->grade) return kSameGrade;
      break;
    case kTrainPromote:
      if (u->enhance != kEnhanceMax) return kNotMaxEnhance2;
      if (u->grade >= NaturalGrade(u->unitNum)) return kPromotedFull;
      break;
    case kTrainTranscend:
      // Pick 0 is the target and pick 1 the material; only the target has to be fully enhanced.
      if (which == 0 && u->enhance != kEnhanceMax) return kNotMaxEnhance2;
      if (o && o->unitNum != u->unitNum) return kSameUnit;
      break;
    default: break;
  }
  // The material is deleted during training, so a general in the party cannot be used as one.
  if (which == 1 && InParty(general)) return kPartyMaterial;
  if (general == other) return kAlreadyPicked;
  return nullptr;
}

int TrainPrice(int kind, int target, int material) {
  const _GETUNIT* t = g_Inventory ? g_Inventory->GetUnit(target) : nullptr;
  if (!t) return 0;
  // The grade is used as a table index, so it is held to 0..5.
  const int grade = Clamp(t->grade, 0, 5);
  switch (kind) {
    case kTrainEnhance:
      // A price of -1 means the general can go no further this way, while 0 means there is nothing
      // to charge yet, such as when no material is chosen.
      if (t->enhance >= kEnhanceMax) return -1;
      return g_Inventory->GetUnit(material) ? g_EnforecePrice[Clamp(t->enhance, 0, 4)][grade] : 0;
    case kTrainPromote: return grade >= 5 ? -1 : g_UpStarPrice[grade];
    case kTrainCombine:
      if (grade >= 5) return -1;
      return g_Inventory->GetUnit(material) ? g_Combine[grade] : 0;
    case kTrainTranscend:
      if (t->enhance < kEnhanceMax || !g_Inventory->GetUnit(material)) return 0;
      return g_ExtraUp[grade][Clamp(t->enhance - kEnhanceMax, 0, 4)];
    default: return 0;
  }
}

int TrainChance(int target, int material) {
  const _GETUNIT* t = g_Inventory ? g_Inventory->GetUnit(target) : nullptr;
  const _GETUNIT* m = g_Inventory ? g_Inventory->GetUnit(material) : nullptr;
  if (!t || !m) return 0;
  return g_EnforceRate[Clamp(t->grade, 0, 5)][Clamp(m->grade, 0, 5)];
}

TrainStartResult TrainStart(int kind, int target, int material, int* forceSet) {
  TrainStartResult r;
  _GETUNIT* t = g_Inventory ? g_Inventory->GetUnit(target) : nullptr;
  const bool needsMaterial = kind != kTrainPromote;
  // The picks are checked again here, before any payment. Promotion uses no material, so its
  // second pick is ignored.
  if (!t || (needsMaterial && (!g_Inventory->GetUnit(material) || material == target))) {
    LOG_WARN("TRAIN", "start refused: picks %d and %d", target, material);
    return r;
  }
  const int grade = Clamp(t->grade, 0, 5);
  switch (kind) {
    case kTrainEnhance: {
      if (t->enhance >= kEnhanceMax) {
        r.notice = kNoMoreEnhance;
        return r;
      }
      const int price = g_EnforecePrice[Clamp(t->enhance, 0, 4)][grade];
      if (Brass() < price) {
        r.shortage = 2;
        return r;
      }
      // The roll is 0 to 99, so a chance of 25 wins on 0 to 24 and a chance of 100 always wins.
      r.success = Lrand48() % 100 < TrainChance(target, material);
      // The forced win comes after the roll, so a random number is used up either way. The flag is
      // cleared and works once.
      if (forceSet && *forceSet) {
        r.success = true;
        *forceSet = 0;
      }
      // The price is taken whether the enhancement won or lost.
      PayBrass(price);
      RaiseDayMission(kDayGeneralEnhance);
      break;
    }
    case kTrainPromote: {
      if (t->grade >= NaturalGrade(t->unitNum) || grade >= 5) {
        r.notice = kPromoteFull;
        return r;
      }
      if (t->enhance <= 4) {
        r.notice = kPromoteLevel;
        return r;
      }
      // Stones and brass are both checked before either is taken, so a refusal costs nothing.
      const int stones = g_Enc ? g_Enc->GetValue(&g_UpStone) : 0;
      if (stones < g_UpStarStoneCnt[grade]) {
        r.notice = kNoStones;
        return r;
      }
      if (Brass() < g_UpStarPrice[grade]) {
        r.shortage = 2;
        return r;
      }
      if (g_Enc) g_Enc->_ADD(&g_UpStone, -g_UpStarStoneCnt[grade]);
      PayBrass(g_UpStarPrice[grade]);
      break;
    }
    case kTrainCombine: {
      if (grade >= 5) {
        r.notice = kTopGrade;
        return r;
      }
      if (Brass() < g_Combine[grade]) {
        r.shortage = 2;
        return r;
      }
      PayBrass(g_Combine[grade]);
      RaiseAchievement(kAchCombine);
      break;
    }
    case kTrainTranscend: {
      // The level cap is the measure of progress here: once it reaches kLevelCapMax, transcending
      // is refused.
      if (t->maxLevel > kLevelCapMax - 1) {
        r.notice = kTranscendFull;
        return r;
      }
      const int price = g_ExtraUp[grade][Clamp(t->enhance - kEnhanceMax, 0, 4)];
      if (Brass() < price) {
        r.shortage = 2;
        return r;
      }
      PayBrass(price);
      RaiseAchievement(kAchTranscend);
      // The cap is raised together with the payment rather than in TrainApply. A step that would
      // pass kLevelCapMax stops at it.
      t->maxLevel = static_cast<int16_t>(t->maxLevel + kLevelCapStep > kLevelCapMax ? kLevelCapMax
                                                                                   : t->maxLevel + kLevelCapStep);
      g_Inventory->GetUnitChanged();
      break;
    }
    default: return r;
  }
  // Refusals have returned by now, so this save covers only a training that was paid for.
  if (g_SaveCalls) g_SaveCalls->SaveData();
  r.started = true;
  return r;
}

const char* TrainApply(int kind, int* target, int material, bool success) {
  if (!target || !g_Inventory) return nullptr;
  _GETUNIT* t = g_Inventory->GetUnit(*target);
  if (!t) return nullptr;
  const char* notice = nullptr;
  switch (kind) {
    case kTrainEnhance:
      // The target is changed before the material is deleted, since the deletion can move roster
      // entries and t is not used after it.
      if (success && t->enhance < kEnhanceMax) ++t->enhance;
      notice = success ? kEnhanceWon : kEnhanceLost;
      ConsumeMaterial(target, material);
      break;
    case kTrainPromote:
      if (t->grade < 5) ++t->grade;
      // Enhancement starts again from 0, so the general must be enhanced back to at least 5 before
      // TrainStart allows another promotion.
      t->enhance = 0;
      notice = kPromoteWon;
      break;
    case kTrainCombine: {
      // The new grade is worked out while the old general still exists: two of grade 2 make one of
      // grade 3.
      const int grade = Clamp(t->grade + 1, 0, 5);
      // Both are consumed; the new general joins the roster, not the party.
      ConsumeMaterial(target, material);
      // ConsumeMaterial has already corrected the index, so this removes the target and not its
      // neighbour.
      g_Inventory->DeleteGetUnit(*target);
      *target = -1;
      const int unit = DrawCombinedUnit(grade);
      if (unit < 0) {
        LOG_WARN("TRAIN", "no general of grade %d to combine into", grade);
      } else {
        const int before = g_Inventory->m_GetUnitCnt;
        const int slot = g_Inventory->InsertGetUnit(unit, grade);
        // Only a larger roster proves the general was added. Otherwise the target stays -1, which
        // tells the caller that no general is selected.
        if (g_Inventory->m_GetUnitCnt > before) *target = slot;
      }
      notice = kCombineWon;
      break;
    }
    case kTrainTranscend:
      // TrainStart has already raised the level cap, so only the material is left to remove.
      notice = kTranscendWon;
      ConsumeMaterial(target, material);
      break;
    default: return nullptr;
  }
  g_Inventory->GetUnitChanged();
  return notice;
}
