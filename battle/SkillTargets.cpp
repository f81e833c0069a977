// Who a skill reaches: fallen units for a revive, the caster, its own side (the weakest first for a
// heal) or the opposing side, shuffled or drawn by weight, and the taunt that pulls every target to
// one unit. Never more than five targets, never more than there are candidates.
#include <algorithm>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/Formation.h"
#include "battle/SkillKinds.h"
#include "battle/UnitCtrl.h"
#include "save/RandTable.h"
#include "save/RandTags.h"

namespace {
constexpr int kShuffleSwaps = 100;
constexpr int kSideMax = kWaveSize;

int TargetedFormation(const _BATTLEUNIT& t) {
  return ClampFormation(t.player ? g_PositionType : g_BattleInfo.formation[std::clamp(g_CurTurn, 0, kWaveCount - 1)]);
}

int Weight(const _BATTLEUNIT& t, int slot) {
  const int place = std::clamp(t.player ? slot : t.formPos, 0, kFormationPlaces - 1);
  return std::max(0, static_cast<int>(g_FomationAttr[TargetedFormation(t)].weight[place]));
}

// 100 swaps of two positions drawn from the table; nothing is drawn for an empty list.
void Shuffle(int* c, int n, int tag) {
  if (n <= 0) return;
  for (int i = 0; i < kShuffleSwaps; ++i) {
    const int a = g_RandTable.Draw(tag) % n;
    const int b = g_RandTable.Draw(tag) % n;
    std::swap(c[a], c[b]);
  }
}

// Makes sure `slot` is among the first m of the list, replacing the first entry when it is not.
void ForceIn(int* list, int m, int slot) {
  if (m <= 0 || std::find(list, list + m, slot) != list + m) return;
  list[0] = slot;
}
}  // namespace

int CUnitCtrl::SideSlots(bool player, int* out) {
  int n = 0;
  if (player) {
    for (int s = 0; s < kPlayerSlots; ++s) out[n++] = s;
  } else {
    const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
    for (int i = 0; i < g_TurnEnemyUnitSlotCnt[w] && n < kSideMax; ++i) out[n++] = g_TurnEnemyUnitSlot[w][i];
  }
  return n;
}

bool CUnitCtrl::IsFallen(int slot) {
  const _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || b->eliminated) return false;
  if (b->id == -1) return b->startId > 0;
  return b->hp <= 0;
}

int CUnitCtrl::GetSkillTarget(int caster, int skill, int hint) {
  _BATTLEUNIT* a = GetBattleUnit(caster);
  m_GuardCnt = 0;
  if (!a || skill < 0 || skill >= kUnitSkillSlots) return 0;
  a->targetCnt = 0;
  const int kind = a->skillKind[skill];
  const int side = a->skillTargetSide[skill];
  const int m = std::clamp(static_cast<int>(a->skillTargetCnt[skill]), 0, kUnitTargetMax);
  int c[kBattleSlots];
  int n = 0;
  auto guardOf = [&](int s) {
    if (GetCurSkillEffect(s, SK_GUARD) > 0 && m_GuardCnt < kBattleSlots) m_Guard[m_GuardCnt++] = s;
  };
  int side_[kSideMax];
  const int sideCnt = SideSlots(a->player != 0, side_);

  if (side == SIDE_ALLIES && a->skillTrigger[skill] == TRIG_DEATH && kind == SK_REVIVE) {
    for (int i = 0; i < sideCnt; ++i)
      if (IsFallen(side_[i])) c[n++] = side_[i];
    Shuffle(c, n, RAND_SHUFFLE_REVIVE);
    g_TurnBack = 0;
  } else if (side == SIDE_SELF) {
    c[n++] = caster;
    guardOf(caster);
  } else if (side == SIDE_ALLIES) {
    for (int i = 0; i < sideCnt; ++i) {
      if (!IsAlive(side_[i]) || m_Unit[side_[i]].eliminated) continue;
      c[n++] = side_[i];
      guardOf(side_[i]);
    }
    if (kind == SK_REGEN) {
      auto pct = [this](int s) { return m_Unit[s].maxHp > 0 ? m_Unit[s].hp * 100 / m_Unit[s].maxHp : 0; };
      std::stable_sort(c, c + n, [&](int x, int y) { return pct(x) < pct(y); });
    } else {
      Shuffle(c, n, RAND_SHUFFLE_ALLIES);
    }
    if (a->player && g_SkillTargetInput == 2 && g_SkillTargetIdx >= 0) ForceIn(c, std::min(m, n), g_SkillTargetIdx);
  } else {
    n = CollectCandidates(caster, c);
    Shuffle(c, n, RAND_SHUFFLE_FOES);
    const int taken = std::min(m, n);
    // An opponent picked by hand (the player's, or the other device's in a match) is always reached.
    const bool picked = g_SkillTargetInput == 3 && g_SkillTargetIdx >= 0 && std::find(c, c + n, g_SkillTargetIdx) != c + n;
    if (picked) ForceIn(c, taken, g_SkillTargetIdx);
    // A hint (the unit just hit) stands in for a pick: a one-target skill reaches it.
    if (hint >= 0 && std::find(c, c + n, hint) != c + n) ForceIn(c, taken, hint);
    if (side == SIDE_FOES_WEIGHTED && !(hint >= 0 && taken == 1)) {
      int pool[kBattleSlots];
      std::copy(c, c + n, pool);
      int left = n, chosen = 0;
      while (chosen < taken && left > 0) {
        int total = 0;
        for (int i = 0; i < left; ++i) total += Weight(m_Unit[pool[i]], pool[i]);
        if (total <= 0) break;
        const int v = g_RandTable.Draw(RAND_SKILL_WEIGHTED) % total;
        int sum = 0, pick = left - 1;
        for (int i = 0; i < left; ++i) {
          sum += Weight(m_Unit[pool[i]], pool[i]);
          if (sum > v) {
            pick = i;
            break;
          }
        }
        c[chosen++] = pool[pick];
        std::copy(pool + pick + 1, pool + left, pool + pick);
        --left;
      }
      n = chosen;
      if (picked) ForceIn(c, n, g_SkillTargetIdx);
    }
  }
  n = std::min(n, m);
  for (int i = 0; i < n; ++i) a->target[i] = c[i];
  a->targetCnt = n;
  if (kind != SK_BUFF && kind != SK_DEBUFF && side == SIDE_FOES_WEIGHTED) {
    const int taunt = GetCurSkillEffect(caster, SK_TAUNT);
    if (taunt > 0 && IsAlive(taunt - 1))
      for (int i = 0; i < n; ++i) a->target[i] = taunt - 1;
  }
  return n;
}
