/*
 * Holds the choices for a player-made general in shared globals and finally turns them into a unit
 * table record and an owned general. PrepareNewGeneral draws a fresh start, the point functions
 * and MakeSkill change it, and CheckNewGeneralStep repairs values that came from a save.
 * SetNewGeneral ends the work: it has BuildNewGeneral write the record behind the last loaded one,
 * then hands the new number to the inventory. The class matters most, since the base values and
 * the skill templates must both fit it.
 */
#include "save/NewGeneral.h"

#include <cstdio>
#include <cstring>

#include "data/UnitInfo.h"
#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

char g_GeneralName[kNewGeneralNameSize] = {};
int g_NewGeneralStepRead = 0;

// One row per class. BuildNewGeneral reads columns 0..4 as life, attack, defence, tp and cri;
// column 5 is only stored and compared.
const int kNewGeneralClassBase[kNewGeneralClasses][6] = {
    {139, 54, 24, 6, 3, 0}, {160, 26, 32, 4, 3, 0}, {151, 40, 28, 4, 3, 0}, {181, 30, 22, 5, 3, 0}};

namespace {
constexpr int kPointValues = 3;  // life, attack and defence take points

// An out-of-range class falls back to 0, so the result can index kNewGeneralClassBase directly.
int ClassOf() { return g_GeneralSelectType >= 0 && g_GeneralSelectType < kNewGeneralClasses ? g_GeneralSelectType : 0; }

// Maps 0 to the active skill and 1 and 2 to the passive places 0 and 1. It returns a reference, so
// the same call reads and writes; k must be 0..2.
int& TemplateSlot(int k) { return k == 0 ? g_GeneralActiveSkillIdx : g_GeneralPassiveSkillIdx[k - 1]; }

// Taking the smaller count leaves out the player-made generals, which SetNewGeneral appends at or
// after g_OrgLoadUnit. The upper bound keeps MakeSkill's array from overflowing.
int CatalogueCount() {
  const int n = g_OrgLoadUnit < g_LoadUnitCount ? g_OrgLoadUnit : g_LoadUnitCount;
  return n < 0 ? 0 : n > kUnitInfoMax ? kUnitInfoMax : n;
}

bool IsTemplate(int index) {
  if (!g_UnitTable || index < 0 || index >= CatalogueCount()) return false;
  const _UNITINFO& u = g_UnitTable->m_UnitInfo[index];
  // Table classes start at 1 and the selection at 0, hence the + 1. Player-made generals also have
  // five stars, so only the index bound above keeps them out.
  return u.iconKind == ClassOf() + 1 && u.stars > 4;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// One saved number checked; a bad one is logged and replaced.
void Check(int& v, int lo, int hi, int def, const char* what) {
  if (InRange(v, lo, hi)) return;
  LOG_WARN("SAVE", "newgeneralstep: %s %d outside %d..%d; %d taken", what, v, lo, hi, def);
  v = def;
}

// Points spent plus points left must equal kNewGeneralPoints: with 30 in all, 10, 12 and 5 spent
// must leave 3. Values 3..5 take no points and must be 0.
bool PointsConsistent() {
  int sum = 0;
  for (int k = 0; k < 6; ++k) {
    if (g_GeneralValue[k] < 0 || g_GeneralValue[k] > kNewGeneralPoints || (k >= kPointValues && g_GeneralValue[k] != 0))
      return false;
    sum += g_GeneralValue[k];
  }
  return g_GeneralPoint >= 0 && sum + g_GeneralPoint == kNewGeneralPoints;
}

int Random(int n) { return static_cast<int>(Lrand48() % n); }
}  // namespace

// Uses the selected class, so set the class first. It also takes back all spent points, which
// ResetGeneralValues does without touching the bases.
void SetBasePointValue() {
  g_GeneralPoint = kNewGeneralPoints;
  std::memset(g_GeneralValue, 0, sizeof g_GeneralValue);
  for (int k = 0; k < 6; ++k) g_GeneralBaseValue[k] = kNewGeneralClassBase[ClassOf()][k];
}

// Moves one point from the pool to a value, and MinGeneralValue moves it back, so the total
// checked by PointsConsistent stays the same.
bool AddGeneralValue(int k) {
  if (k < 0 || k >= kPointValues || g_GeneralPoint <= 0) return false;
  ++g_GeneralValue[k];
  --g_GeneralPoint;
  return true;
}

bool MinGeneralValue(int k) {
  if (k < 0 || k >= kPointValues || g_GeneralValue[k] <= 0) return false;
  --g_GeneralValue[k];
  ++g_GeneralPoint;
  return true;
}

void ResetGeneralValues() {
  g_GeneralPoint = kNewGeneralPoints;
  std::memset(g_GeneralValue, 0, sizeof g_GeneralValue);
}

void MakeSkill() {
  int templates[kUnitInfoMax];
  int n = 0;
  for (int i = 0; i < CatalogueCount(); ++i)
    if (IsTemplate(i)) templates[n++] = i;
  if (n == 0) LOG_WARN("NEWGEN", "no catalogue general of class %d has more than four stars", ClassOf());
  // The three draws are independent, so one general may serve several places. With no candidate
  // the places get -1, which also avoids a division by zero in Random.
  for (int k = 0; k < 3; ++k) TemplateSlot(k) = n > 0 ? templates[Random(n)] : -1;
}

int NewGeneralSkillTemplate(int k) {
  if (k < 0 || k > 2) return -1;
  const int t = TemplateSlot(k);
  // Tested again because a template drawn for one class stops fitting when the class changes.
  return IsTemplate(t) ? t : -1;
}

void PrepareNewGeneral() {
  g_GeneralStep = 0;
  g_MakeGeneral = 0;
  g_GeneralName[0] = '\0';
  g_FreeSkillPoint = kNewGeneralFreeRedraws;
  g_GeneralSelectAttr = 0;
  g_GeneralSelectAttrIdx = Random(kNewGeneralAttrs);
  g_GeneralSelectCountryIdx = Random(kNewGeneralFactions);
  // The class must be drawn before SetBasePointValue and MakeSkill below, which both depend on it.
  g_GeneralSelectType = Random(kNewGeneralClasses);
  g_SelectGeneralslot = Random(kNewGeneralPictures);
  std::memset(g_GeneralSkillPop, 0, sizeof g_GeneralSkillPop);
  SetBasePointValue();
  MakeSkill();
}

void CheckNewGeneralStep() {
  Check(g_GeneralStep, 0, 3, 0, "step");
  Check(g_GeneralSelectCountryIdx, 0, kNewGeneralFactions - 1, 0, "faction");
  Check(g_GeneralSelectAttrIdx, 0, kNewGeneralAttrs - 1, 0, "attribute");
  // The class is repaired before the bases and templates are compared, since both comparisons use
  // it.
  Check(g_GeneralSelectType, 0, kNewGeneralClasses - 1, 0, "class");
  Check(g_SelectGeneralslot, 0, kNewGeneralPictures - 1, 0, "picture");
  Check(g_FreeSkillPoint, 0, kNewGeneralFreeRedraws, 0, "free redraws");
  g_MakeGeneral = g_GeneralStep > 0 ? 1 : 0;
  bool basesMatch = true;
  for (int k = 0; k < 6; ++k) basesMatch = basesMatch && g_GeneralBaseValue[k] == kNewGeneralClassBase[ClassOf()][k];
  // Either mismatch discards the whole distribution, so the player gets all points back to spend
  // again.
  if (!basesMatch || !PointsConsistent()) {
    LOG_WARN("SAVE", "newgeneralstep: points and values do not add up; the class's bases and 30 points taken");
    SetBasePointValue();
  }
  bool skills = true;
  for (int k = 0; k < 3; ++k) skills = skills && IsTemplate(TemplateSlot(k));
  if (!skills) {
    LOG_WARN("SAVE", "newgeneralstep: skill templates do not fit class %d; drawn again", ClassOf());
    MakeSkill();
  }
  // A name is plain text of one field: cut at a whole character, without ';'.
  g_GeneralName[kNewGeneralNameSize - 1] = '\0';
  for (char& c : g_GeneralName)
    if (c == ';') c = ' ';
}

void BuildNewGeneral(_UNITINFO* out) {
  _UNITINFO& u = *out;
  // Clearing first means that a skill place without a valid template stays zero, as the loop below
  // skips it.
  std::memset(&u, 0, sizeof u);
  u.id = static_cast<int16_t>(kNewGeneralFirstUnit + g_NewUnitCount);
  u.cls = static_cast<int16_t>(g_GeneralSelectCountryIdx + 1);
  std::snprintf(u.name, sizeof u.name, "%s", g_GeneralName);
  u.iconKind = static_cast<int16_t>(ClassOf() + 1);
  u.baseGrade = 2;
  u.stars = 5;
  u.attr = static_cast<int16_t>(g_GeneralSelectAttrIdx);
  // Base plus spent points: class 0 with 10 points in life gets 139 + 10 = 149.
  u.hp = static_cast<int16_t>(g_GeneralBaseValue[0] + g_GeneralValue[0]);
  u.atk = static_cast<int16_t>(g_GeneralBaseValue[1] + g_GeneralValue[1]);
  u.def = static_cast<int16_t>(g_GeneralBaseValue[2] + g_GeneralValue[2]);
  u.tp = static_cast<int16_t>(g_GeneralBaseValue[3] + g_GeneralValue[3]);
  u.cri = static_cast<int16_t>(g_GeneralBaseValue[4] + g_GeneralValue[4]);
  u.graphicsId = kNewGeneralFirstUnit + g_SelectGeneralslot;
  for (int k = 0; k < 3; ++k) {
    const int t = NewGeneralSkillTemplate(k);
    if (t < 0) continue;
    // Place k takes the k-th skill of its own template, so the three skills can come from three
    // generals. A valid t also proves that g_UnitTable is set.
    const _UNITINFO& s = g_UnitTable->m_UnitInfo[t];
    u.skillKind[k] = s.skillKind[k];
    u.skillValue1[k] = s.skillValue1[k];
    u.skillValue2[k] = s.skillValue2[k];
    u.skillTrigger[k] = s.skillTrigger[k];
    u.skillTriggerValue[k] = s.skillTriggerValue[k];
    u.skillDuration[k] = s.skillDuration[k];
    u.skillTargetCnt[k] = s.skillTargetCnt[k];
    u.skillCoolTime[k] = s.skillCoolTime[k];
    u.skillTargetSide[k] = s.skillTargetSide[k];
    u.skillPower[k] = s.skillPower[k];
    for (int line = 0; line < 3; ++line) std::memcpy(u.skillText[3 * k + line], s.skillText[3 * k + line], kUnitSkillTextSize);
    if (k == 0) {
      u.skillNameImg = s.skillNameImg;
      u.activeEffect = s.activeEffect;
      u.skillInPlace = s.skillInPlace;
    }
  }
}

int SetNewGeneral() {
  if (!g_UnitTable || !g_Inventory) return -1;
  const int index = g_LoadUnitCount;
  // New generals must follow the original ones without a gap: 200 original and 3 new records mean
  // that the next index is 203.
  if (index < g_OrgLoadUnit || index >= kUnitInfoMax || g_OrgLoadUnit + g_NewUnitCount != index) {
    LOG_WARN("NEWGEN", "unit table holds %d of %d records; the general is not created", index, kUnitInfoMax);
    return -1;
  }
  // Tested before the table changes, because InsertGetUnit would refuse at this same limit and
  // leave a record that nobody owns.
  if (g_Inventory->m_GetUnitCnt >= kGetUnitHardLimit) {
    LOG_WARN("NEWGEN", "roster full (%d generals); the general is not created", g_Inventory->m_GetUnitCnt);
    return -1;
  }
  // The record is built before g_NewUnitCount rises, because its id is derived from that count. It
  // must also be in the table before InsertGetUnit, which looks the number up there and copies the
  // base grade and cls from it.
  BuildNewGeneral(&g_UnitTable->m_UnitInfo[index]);
  g_LoadUnitInfo[index] = g_UnitTable->m_UnitInfo[index].id;
  ++g_LoadUnitCount;
  ++g_NewUnitCount;
  g_Inventory->InsertGetUnit(g_UnitTable->m_UnitInfo[index].id, -1);
  if (g_SaveCalls) {
    g_SaveCalls->SaveNewGen();
    g_SaveCalls->SaveParty();
  }
  LOG_INFO("NEWGEN", "general %d (%s) created at table index %d", g_UnitTable->m_UnitInfo[index].id,
           g_UnitTable->m_UnitInfo[index].name, index);
  return index;
}
