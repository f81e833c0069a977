/*
 * Holds the formation tables and answers from them where a member stands, what a formation adds to
 * a stat and which special value it carries. The lookup functions pass each formation number
 * through ClampFormation first, so a bad one falls back to row 0 instead of reading outside the
 * tables. The built-in rows are expanded twice, into a constant copy and into the writable
 * g_FomationAttr that the bonus lookups read; InitFormationAttr copies the first over the second
 * and so drops any change made to it.
 */
#include "battle/Formation.h"

#include <cstring>

#include "platform/Log.h"
#include "save/Profile.h"

// The built-in formations, in number order.
#define BUILT_IN_FORMATIONS \
  {1, 0, -1, -1, 0, 0, "기본형", {30, 30, 20, 10, 10}}, \
  {2, 5, 0, -1, 5, 0, "어린", {20, 20, 20, 20, 20}}, \
  {3, 5, 1, -1, 5, 0, "방원", {30, 30, 15, 10, 15}}, \
  {4, 10, 2, -1, 1, 0, "추행", {23, 20, 20, 20, 17}}, \
  {2, 20, 0, 6, 10, 5, "봉시", {20, 20, 20, 20, 20}}, \
  {3, 20, 1, 7, 10, 5, "형액", {30, 25, 25, 10, 10}}, \
  {4, 30, 2, 1, 10, -5, "오행", {24, 21, 21, 17, 17}}, \
  {2, 60, 0, 3, 15, 8, "구행", {22, 22, 22, 22, 12}}, \
  {3, 60, 1, 5, 15, 8, "안행", {80, 85, 90, 95, 100}}, \
  {4, 100, 2, 0, 15, -10, "기행", {23, 23, 18, 18, 18}}, \
  {2, 150, 0, 4, 20, 10, "장사", {24, 24, 24, 18, 10}}, \
  {3, 150, 1, 8, 20, 10, "수진", {50, 35, 5, 5, 5}}, \
  {4, 200, 2, 10, 20, 10, "언월", {25, 25, 20, 15, 15}}, \
  {2, 300, 0, 2, 25, 10, "화진", {24, 24, 21, 21, 10}}, \
  {3, 300, 1, 11, 25, 1, "학익", {50, 15, 15, 10, 10}}, \
  {4, 500, 2, 12, 25, 1, "역행", {20, 20, 20, 20, 20}},

namespace {
const _FORMATIONATTR kBuiltIn[kFormationCount] = {BUILT_IN_FORMATIONS};
}  // namespace

// Starts out filled as well, so a lookup made before InitFormationAttr already finds the built-in
// rows.
_FORMATIONATTR g_FomationAttr[kFormationCount] = {BUILT_IN_FORMATIONS};

// Player side, facing right; rows at x 310 (front), 225 (middle) and 140 (back).
const float g_Position[kFormationCount][kFormationPlaces][2] = {
    {{310.0f, 210.0f}, {310.0f, 390.0f}, {225.0f, 300.0f}, {140.0f, 210.0f}, {140.0f, 390.0f}},  // 0
    {{310.0f, 300.0f}, {225.0f, 210.0f}, {225.0f, 390.0f}, {140.0f, 210.0f}, {140.0f, 390.0f}},  // 1
    {{310.0f, 210.0f}, {310.0f, 390.0f}, {225.0f, 210.0f}, {225.0f, 390.0f}, {140.0f, 300.0f}},  // 2
    {{310.0f, 300.0f}, {225.0f, 210.0f}, {225.0f, 390.0f}, {140.0f, 210.0f}, {140.0f, 390.0f}},  // 3
    {{310.0f, 210.0f}, {320.0f, 300.0f}, {310.0f, 390.0f}, {225.0f, 300.0f}, {140.0f, 300.0f}},  // 4
    {{310.0f, 210.0f}, {310.0f, 390.0f}, {225.0f, 210.0f}, {225.0f, 390.0f}, {140.0f, 300.0f}},  // 5
    {{310.0f, 300.0f}, {225.0f, 210.0f}, {225.0f, 390.0f}, {140.0f, 210.0f}, {140.0f, 390.0f}},  // 6
    {{310.0f, 210.0f}, {310.0f, 390.0f}, {225.0f, 300.0f}, {140.0f, 210.0f}, {140.0f, 390.0f}},  // 7
    {{310.0f, 210.0f}, {225.0f, 210.0f}, {140.0f, 300.0f}, {225.0f, 390.0f}, {310.0f, 390.0f}},  // 8
    {{310.0f, 300.0f}, {225.0f, 210.0f}, {235.0f, 300.0f}, {225.0f, 390.0f}, {140.0f, 300.0f}},  // 9
    {{310.0f, 210.0f}, {310.0f, 390.0f}, {225.0f, 210.0f}, {225.0f, 390.0f}, {140.0f, 300.0f}},  // 10
    {{310.0f, 210.0f}, {310.0f, 390.0f}, {225.0f, 300.0f}, {140.0f, 210.0f}, {140.0f, 390.0f}},  // 11
    {{310.0f, 210.0f}, {225.0f, 210.0f}, {310.0f, 390.0f}, {225.0f, 390.0f}, {140.0f, 300.0f}},  // 12
    {{310.0f, 210.0f}, {310.0f, 390.0f}, {225.0f, 210.0f}, {225.0f, 390.0f}, {140.0f, 300.0f}},  // 13
    {{310.0f, 210.0f}, {225.0f, 210.0f}, {225.0f, 390.0f}, {140.0f, 300.0f}, {310.0f, 390.0f}},  // 14
    {{310.0f, 210.0f}, {310.0f, 390.0f}, {225.0f, 300.0f}, {140.0f, 210.0f}, {140.0f, 390.0f}},  // 15
};

// Follows the x values of g_Position place by place: formation 8 stands at 310, 225, 140, 225, 310
// and so reads 1, 2, 3, 2, 1. A place moved to another row there needs its number changed here
// too.
const int32_t g_PositionTargetInfo[kFormationCount][kFormationPlaces] = {
    {1, 1, 2, 3, 3}, {1, 2, 2, 3, 3}, {1, 1, 2, 2, 3}, {1, 2, 2, 3, 3}, {1, 1, 1, 2, 3}, {1, 1, 2, 2, 3},
    {1, 2, 2, 3, 3}, {1, 1, 2, 3, 3}, {1, 2, 3, 2, 1}, {1, 2, 2, 2, 3}, {1, 1, 2, 2, 3}, {1, 1, 2, 3, 3},
    {1, 2, 1, 2, 3}, {1, 1, 2, 2, 3}, {1, 2, 2, 3, 1}, {1, 1, 2, 3, 3},
};

const char g_strBuffText[kStatKinds][40] = {"공격력", "방어력", "생명력",   "크리티컬", "크리데미지",
                                            "회피율", "명중률", "반격률", "턴속도",   "속성공격력"};

void InitFormationAttr() {
  std::memset(g_FomationAttr, 0, sizeof(g_FomationAttr));
  std::memcpy(g_FomationAttr, kBuiltIn, sizeof(g_FomationAttr));
}

int ClampFormation(int formation) {
  if (formation >= 0 && formation < kFormationCount) return formation;
  LOG_DEBUG("UNIT", "formation %d outside the table, using 0", formation);
  return 0;
}

void GetFormationPos(int formation, int place, bool enemy, float* x, float* y) {
  formation = ClampFormation(formation);
  // A bad place becomes the first one, without the debug line that a bad formation gets.
  if (place < 0 || place >= kFormationPlaces) place = 0;
  const float px = g_Position[formation][place][0];
  // A front place at 310 becomes 490 for the enemy and a back place at 140 becomes 660. Either
  // output pointer may be null when the caller wants one coordinate.
  if (x) *x = enemy ? 800.0f - px : px;
  if (y) *y = g_Position[formation][place][1];
}

int GetFormationBonus(int ownFormation, int oppFormation, int kind, bool player) {
  const _FORMATIONATTR& own = g_FomationAttr[ClampFormation(ownFormation)];
  const _FORMATIONATTR& opp = g_FomationAttr[ClampFormation(oppFormation)];
  int total = 0;
  if (player) {
    const bool classMatch = (kind == 0 && own.cls == 2) || (kind == 1 && own.cls == 3) || (kind == 2 && own.cls == 4);
    // A player in formation 6 (class 4) with level 2 gets 3 for kind 2 here, and its first
    // attribute adds 10 more below, 13 in all.
    if (classMatch) total += g_ForamtionLv[ClampFormation(ownFormation)] + 1;
  }
  if (own.kind1 == kind && own.value1 > 0) total += own.value1;
  // Only positive values count for the own side: formation 6 has -5 for kind 1, which does not
  // lower its own total.
  if (own.kind2 == kind && own.value2 > 0) total += own.value2;
  if (opp.kind2 == kind && own.value2 < 0) total += -own.value2;
  return total;
}

int GetFormationSpecial(int formation, int kind) {
  // Keeps the stat kinds 0 to 9 out, which GetFormationBonus answers. Among the built-in rows
  // formations 12, 14 and 15 carry a special kind, as their second attribute: kinds 10, 11 and 12
  // with the values 10, 1 and 1.
  if (kind < 10 || kind > 12) return 0;
  const _FORMATIONATTR& f = g_FomationAttr[ClampFormation(formation)];
  if (f.kind1 == kind) return f.value1;
  if (f.kind2 == kind) return f.value2;
  return 0;
}
