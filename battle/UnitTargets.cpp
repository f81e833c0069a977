// Who a normal attack hits: the candidates of the targeted side (with their guards), the draw by
// formation weight, the front row of target type 1, taunts, and the run towards the target.
#include <algorithm>
#include <cmath>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/Formation.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/RandTable.h"
#include "save/RandTags.h"

namespace {
constexpr int kKindGuard = 16;
constexpr int kKindTaunt = 18;
constexpr int kRunApart = 80;     // a striker stops this far before its target
constexpr int kStepAside = 20;    // the striker's allies step this far from the centre

// Players take their formation from g_PositionType, enemies from the current wave. g_CurTurn is
// clamped so that it is a valid wave index.
int TargetedFormation(const _BATTLEUNIT& t) {
  return ClampFormation(t.player ? g_PositionType : g_BattleInfo.formation[std::clamp(g_CurTurn, 0, kWaveCount - 1)]);
}

// A player's slot number is also its formation place. Enemy slots start at 5, so enemies use
// formPos instead.
int Place(const _BATTLEUNIT& t, int slot) { return std::clamp(t.player ? slot : t.formPos, 0, kFormationPlaces - 1); }

int Weight(CUnitCtrl& u, int slot) {
  const _BATTLEUNIT& t = u.m_Unit[slot];
  return g_FomationAttr[TargetedFormation(t)].weight[Place(t, slot)];
}

int Row(CUnitCtrl& u, int slot) {
  const _BATTLEUNIT& t = u.m_Unit[slot];
  return g_PositionTargetInfo[TargetedFormation(t)][Place(t, slot)];
}

// Keeps the candidates of the smallest row present.
int FrontRow(CUnitCtrl& u, int* c, int n) {
  int best = 99;
  for (int i = 0; i < n; ++i) best = std::min(best, Row(u, c[i]));
  int m = 0;
  // Compacts in place and keeps the order; m never passes i, so only entries already read are
  // overwritten.
  for (int i = 0; i < n; ++i)
    if (Row(u, c[i]) == best) c[m++] = c[i];
  return m;
}

// One candidate by weight: a table value modulo the total, the first running sum above it. No
// draw (and -1) when nothing has weight.
int DrawByWeight(CUnitCtrl& u, const int* c, int n, int tag) {
  // Negative weights count as 0 here and in the running sum below; both loops must treat them
  // alike. With weights 30, 0, 20 the total is 50; a table value of 137 gives v 37, the sums run
  // 30, 30, 50, and the third candidate is chosen.
  int total = 0;
  for (int i = 0; i < n; ++i) total += std::max(0, Weight(u, c[i]));
  if (total <= 0) return -1;
  const int v = g_RandTable.Draw(tag) % total;
  int sum = 0;
  for (int i = 0; i < n; ++i) {
    sum += std::max(0, Weight(u, c[i]));
    if (sum > v) return c[i];
  }
  // The last running sum equals total and v is below it, so the loop has returned before this.
  return c[n - 1];
}

void StartMove(_BATTLEUNIT& b, int toX, int toY, float speed, int action) {
  b.movePath[0][0] = b.x;
  b.movePath[0][1] = b.y;
  b.movePath[1][0] = static_cast<float>(toX);
  b.movePath[1][1] = static_cast<float>(toY);
  const float dist = std::hypot(static_cast<float>(toX - b.x), static_cast<float>(toY - b.y));
  // Rounded up, so 101 pixels at speed 4 take 26 steps. Speeds below 1 count as 1, which rules out
  // a division by zero, and a unit already at its goal still gets one step.
  b.moveLen = std::max(1, static_cast<int>(std::ceil(dist / std::max(speed, 1.0f))));
  b.moveStep = 0;
  b.moveSpeed = 0.0f;
  b.nextAction = action;
}
}  // namespace

int CUnitCtrl::CollectCandidates(int slot, int* out) {
  m_GuardCnt = 0;
  const _BATTLEUNIT* a = GetBattleUnit(slot);
  if (!a || a->id == -1) return 0;
  int n = 0;
  auto consider = [&](int s) {
    if (!IsAlive(s) || m_Unit[s].eliminated) return;
    out[n++] = s;
    if (GetCurSkillEffect(s, kKindGuard) > 0 && m_GuardCnt < kBattleSlots) m_Guard[m_GuardCnt++] = s;
  };
  // The order of the candidates matters: DrawByWeight adds up weights in it, so another order lets
  // the same table value pick another unit.
  if (a->player) {
    const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
    for (int i = 0; i < g_TurnEnemyUnitSlotCnt[w] && n < kWaveSize; ++i) consider(g_TurnEnemyUnitSlot[w][i]);
  } else {
    for (int s = 0; s < kPlayerSlots; ++s) consider(s);
  }
  return n;
}

int CUnitCtrl::MakeTarget(int slot, int wanted) {
  _BATTLEUNIT* a = GetBattleUnit(slot);
  if (!a || a->id == -1) return 0;
  // The guards always come from the side being attacked, also for a counter or a picked target.
  int c[kWaveSize];
  const int n = CollectCandidates(slot, c);
  auto listed = [&](int s) { return std::find(c, c + n, s) != c + n; };
  int chosen = -1;
  // A stored target outranks `wanted`, and a target equal to the unit itself does not count as
  // stored. When the given unit is no longer a candidate the attack fails; no other one is drawn
  // in its place.
  if (a->targetCnt > 0 && a->target[0] != slot) {
    chosen = listed(a->target[0]) ? a->target[0] : -1;
  } else if (wanted != -1) {
    chosen = listed(wanted) ? wanted : -1;
  } else if (n > 0) {
    int pool[kWaveSize];
    // FrontRow shortens the array it is given, so it works on a copy.
    std::copy(c, c + n, pool);
    const int m = g_TargetType == 1 ? FrontRow(*this, pool, n) : n;
    chosen = DrawByWeight(*this, pool, m, RAND_TARGET_PICK);
  }
  // The guards were collected before the choice, so they are dropped together with the target.
  if (chosen < 0) {
    a->targetCnt = 0;
    m_GuardCnt = 0;
    return 0;
  }
  a->target[0] = chosen;
  a->targetCnt = 1;
  // The strength is read as a slot number plus one: 0 is no taunt, 8 sends the attack to slot 7.
  // Coming last, it also overrides a stored or picked target.
  const int taunt = GetCurSkillEffect(slot, kKindTaunt);
  if (taunt > 0 && IsAlive(taunt - 1)) a->target[0] = taunt - 1;
  return 1;
}

int CUnitCtrl::CheckTargetList(int slot, int* list) {
  int c[kWaveSize];
  int n = CollectCandidates(slot, c);
  if (g_TargetType == 1) n = FrontRow(*this, c, n);
  // Type 2 offers a single unit, drawn by weight at this point, so asking for the list already
  // makes a draw.
  if (g_TargetType == 2 && n > 0) {
    const int one = DrawByWeight(*this, c, n, RAND_TARGET_LIST);
    if (one < 0) return 0;
    list[0] = one;
    return 1;
  }
  std::copy(c, c + n, list);
  return n;
}

// Needs a target from MakeTarget first; without one nothing moves. The home position is saved
// before the move starts, while x and y are still the resting place.
void CUnitCtrl::SetAttack(int slot) {
  _BATTLEUNIT* a = GetBattleUnit(slot);
  if (!a || a->id == -1 || a->targetCnt <= 0) return;
  const _BATTLEUNIT& t = m_Unit[a->target[0]];
  a->homeX = a->x;
  a->homeY = a->y;
  const int toX = t.x + (a->player ? -kRunApart : kRunApart);
  StartMove(*a, toX, t.y, 2.0f * g_SpeedMode, 3);
  a->hitDone = 0;
  const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
  const int count = a->player ? kPlayerSlots : g_TurnEnemyUnitSlotCnt[w];
  for (int i = 0; i < count; ++i) {
    const int s = a->player ? i : g_TurnEnemyUnitSlot[w][i];
    _BATTLEUNIT& o = m_Unit[s];
    // Units that are busy or already have a move pending are left out, so their path and home
    // position are not overwritten.
    if (s == slot || o.id == -1 || o.hp <= 0 || o.action != 0 || o.nextAction != -1) continue;
    o.homeX = o.x;
    o.homeY = o.y;
    StartMove(o, o.x + (o.player ? -kStepAside : kStepAside), o.y, 2.0f * g_SpeedMode, 5);
  }
}

// Leaves homeX and homeY as they are, unlike SetAttack.
void CUnitCtrl::StartUnitMove(int slot, int toX, int toY, float speed, int action) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (b && b->id != -1) StartMove(*b, toX, toY, speed, action);
}
