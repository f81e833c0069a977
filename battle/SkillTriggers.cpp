// Skills that fire on what happens in a fight rather than at a turn: when their unit lands a normal
// hit, when it is hit, and when a unit dies (revives among them).
#include "battle/BattleGlobals.h"
#include "battle/BattleView.h"
#include "battle/SkillKinds.h"
#include "battle/UnitAbility.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/RandTags.h"

namespace {
// Slot 0 holds the active skill, which UseSkill starts, so the scans here begin at 1.
constexpr int kFirstPassive = 1;

// IsDisabled covers three kinds at once, so any one of them, or a seal, keeps the unit from firing
// here.
bool Usable(CUnitCtrl& u, int slot) { return !u.IsDisabled(slot) && !u.IsSealed(slot); }
}  // namespace

// Fires the passives that wait for a landed hit. The struck unit goes to GetSkillTarget as the
// hint, so a one-target skill against foes prefers it to a random one. The attacker indexes m_Unit
// unchecked and must be a valid slot.
void CUnitCtrl::FireStrikeSkills(int attacker, int target, int damage) {
  _BATTLEUNIT& a = m_Unit[attacker];
  if (!Usable(*this, attacker)) return;
  for (int k = kFirstPassive; k < kUnitSkillSlots; ++k) {
    if (!a.skillReady[k] || a.skillTrigger[k] != TRIG_STRIKE || a.skillKind[k] == SK_NONE) continue;
    // A failed check leaves the skill ready, so it can try again on the next strike.
    if (!CheckSkillCondition(attacker, k, target, TRIG_STRIKE, RAND_STRIKE_SKILL)) continue;
    const int n = GetSkillTarget(attacker, k, target);
    BattleView().SkillUsed(attacker, k);
    for (int i = 0; i < n; ++i) {
      const int t = a.target[i];
      // The effect goes in first, because the drain, heal and death checks below read strengths
      // summed over the target's effect entries.
      InsertSkillInfo(attacker, k, t);
      if (!IsAlive(t)) continue;
      const int drain = GetCurSkillEffect(t, SK_DRAIN);
      if (drain > 0) {
        // Damage 250 with a drain of 20 heals 50.
        const int heal = TruncF(static_cast<float>(damage) * static_cast<float>(drain) / 100.0f);
        if (heal > 0) {
          HealCtrl(t, heal);
          BattleView().HealNumber(t, heal);
        }
      }
      const int regen = GetCurSkillEffect(t, SK_REGEN);
      if (regen > 0 && m_Unit[t].player == a.player) {
        HealCtrl(t, regen);
        BattleView().HealNumber(t, regen);
      }
      if (GetCurSkillEffect(t, SK_INSTANT_DEATH) > 0) KillAtOnce(t);
    }
    a.skillReady[k] = 0;
    a.skillCoolCnt[k] = 0;
  }
}

void CUnitCtrl::FireHitSkills(int slot) {
  _BATTLEUNIT& b = m_Unit[slot];
  if (!IsAlive(slot) || !Usable(*this, slot)) return;
  for (int k = kFirstPassive; k < kUnitSkillSlots; ++k) {
    if (!b.skillReady[k] || b.skillTrigger[k] != TRIG_WHEN_HIT || b.skillKind[k] == SK_NONE) continue;
    const int n = GetSkillTarget(slot, k, -1);
    BattleView().SkillUsed(slot, k);
    for (int i = 0; i < n; ++i) {
      const int t = b.target[i];
      InsertSkillInfo(slot, k, t);
      const int regen = GetCurSkillEffect(t, SK_REGEN);
      if (regen > 0 && IsAlive(t) && m_Unit[t].player == b.player) {
        HealCtrl(t, regen);
        BattleView().HealNumber(t, regen);
      }
    }
    b.targetCnt = 0;
    b.skillReady[k] = 0;
    b.skillCoolCnt[k] = 0;
  }
}

// Lets the listed units answer a death, in list order. The result is true only when the dead unit
// itself was brought back, not when some other fallen unit was.
bool CUnitCtrl::FireDeathSkills(int dead, const int* listed, int count) {
  _BATTLEUNIT& d = m_Unit[dead];
  bool cameBack = false;
  for (int i = 0; i < count; ++i) {
    const int o = listed[i];
    _BATTLEUNIT* owner = GetBattleUnit(o);
    if (!owner || owner->id == -1 || owner->eliminated) continue;
    // The dead unit may answer its own death, so only the other owners have to be alive.
    const bool self = o == dead;
    if (!self && !IsAlive(o)) continue;
    if (!Usable(*this, o)) continue;
    for (int k = kFirstPassive; k < kUnitSkillSlots; ++k) {
      if (owner->skillKind[k] == SK_NONE || owner->skillTrigger[k] != TRIG_DEATH) continue;
      const int when = owner->skillTriggerValue[k];
      const bool sameSide = owner->player == d.player;
      // Trigger value 1 means the owner's own death, 2 the death of another unit on its side, 3 a
      // death on the opposing side.
      if (!((when == 1 && self) || (when == 2 && !self && sameSide) || (when == 3 && !sameSide))) continue;
      const int kind = owner->skillKind[k];
      if (kind == SK_REVIVE && owner->skillValue1[k] <= 0) continue;  // used up
      const int n = GetSkillTarget(o, k, -1);
      BattleView().SkillUsed(o, k);
      bool revived = false;
      for (int t = 0; t < n; ++t) {
        const int target = owner->target[t];
        if (kind != SK_REVIVE) {
          InsertSkillInfo(o, k, target);
        } else if (ReviveUnit(target, owner->skillValue1[k], target != o)) {
          revived = true;
          cameBack |= target == dead;
          // MarkDying may have set g_TurnBack for this death, and a unit that revives itself takes
          // that back.
          if (target == o) g_TurnBack = 0;
        }
      }
      owner->targetCnt = 0;
      // A revive that worked is spent: the check for a value of 0 or less above skips it from now
      // on.
      if (revived) owner->skillValue1[k] = -1;
    }
  }
  return cameBack;
}
