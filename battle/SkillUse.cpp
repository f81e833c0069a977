// Using a skill: its targets, the active's walk to its skill place, skill damage on each target,
// and what follows a hit (effects, revives, drain, heals, instant death).
#include <algorithm>

#include "battle/BattleGlobals.h"
#include "battle/BattleView.h"
#include "battle/SkillKinds.h"
#include "battle/UnitAbility.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/RandTags.h"

namespace {
constexpr int kSkillPlaceY = 302;
constexpr int kSkillPlaceXPlayer = 360;
constexpr int kSkillPlaceXEnemy = 440;
constexpr int kSkillWalkSpeed = 10;
// Action codes: the first goes with the walk to the skill place, the second is queued on a unit
// that was hit and survived.
constexpr int kActionSkill = 9;
constexpr int kActionHit = 2;
}  // namespace

// Looks for the three kinds by presence in the reserved entries, so an entry with strength 0 still
// disables the unit.
bool CUnitCtrl::IsDisabled(int slot) {
  return GetCurAppliedSkill(slot, SK_NO_REGEN) || GetCurAppliedSkill(slot, SK_NO_PASSIVE) ||
         GetCurAppliedSkill(slot, SK_NO_ACTIVE);
}

bool CUnitCtrl::IsSealed(int slot) { return GetCurAppliedSkill(slot, SK_SEAL) != 0; }

// Passives take effect at once, while the active only starts its walk here and does its damage
// later through SkillDemageCtrl. Either way the cooldown restarts, even when no target was found.
void CUnitCtrl::UseSkill(int slot, int skill) {
  _BATTLEUNIT* a = GetBattleUnit(slot);
  if (!a || a->id == -1 || skill < 0 || skill >= kUnitSkillSlots) return;
  // Fills the unit's target list. For the active, SkillDemageCtrl reads that same list later, so
  // another GetSkillTarget call for this unit in between would replace its targets.
  const int n = GetSkillTarget(slot, skill, -1);
  LOG_DEBUG("BATTLE", "slot %d uses skill %d (kind %d) on %d targets", slot, skill, a->skillKind[skill], n);
  BattleView().SkillUsed(slot, skill);
  if (skill == 0) {
    UseActiveSkill(slot);
  } else {
    const int kind = a->skillKind[skill];
    for (int i = 0; i < a->targetCnt; ++i) {
      const int t = a->target[i];
      if (kind == SK_REVIVE) {
        if (a->skillValue1[skill] > 0 && IsFallen(t)) ReviveUnit(t, a->skillValue1[skill], t != slot);
        continue;
      }
      InsertSkillInfo(slot, skill, t);
      if (kind == SK_REGEN && IsAlive(t) && m_Unit[t].player == a->player) {
        // Read after the insert, so the heal is the sum of the regeneration entries the target now
        // carries.
        const int heal = GetCurSkillEffect(t, SK_REGEN);
        if (heal > 0) {
          HealCtrl(t, heal);
          BattleView().HealNumber(t, heal);
        }
      }
    }
  }
  a->skillCoolCnt[skill] = 0;
  a->skillReady[skill] = 0;
}

void CUnitCtrl::UseActiveSkill(int slot) {
  _BATTLEUNIT& b = m_Unit[slot];
  // Home is saved before the move starts, since ReviveUnit puts a unit back at homeX and homeY.
  b.homeX = b.x;
  b.homeY = b.y;
  b.hitDone = 1;  // the skill, not a normal hit, lands when the strike comes
  // A unit that casts in place gets its own position as the goal, so it still passes through the
  // same move and action.
  const int toX = b.skillInPlace ? b.x : (b.player ? kSkillPlaceXPlayer : kSkillPlaceXEnemy);
  const int toY = b.skillInPlace ? b.y : kSkillPlaceY;
  StartUnitMove(slot, toX, toY, static_cast<float>(kSkillWalkSpeed * g_SpeedMode), kActionSkill);
  g_SkillState = 1;
}

// Skill damage before the hit is resolved: base damage times skill power, then the guard's
// reduction. Base 120 at power 150 gives 180, and a guard of strength 30 lowers that to 126. The
// combo that GetDemage applies plays no part.
int CUnitCtrl::GetSkillDemage(int caster, int skill, int target) {
  _BATTLEUNIT* a = GetBattleUnit(caster);
  _BATTLEUNIT* t = GetBattleUnit(target);
  if (!a || !t || skill < 0 || skill >= kUnitSkillSlots) return 0;
  const int base = BaseDemage(caster, target, nullptr);
  int dmg = TruncF(static_cast<float>(base) * static_cast<float>(a->skillPower[skill]) / 100.0f);
  if (GetCurSkillEffect(target, SK_SHIELD) > 0) ShowUnitPicture(target, kPicShieldHit);
  dmg = GuardedDemage(target, dmg);
  // Immunity counts either by strength in any entry or by mere presence in a reserved one.
  if (GetCurSkillEffect(target, SK_IMMUNE) > 0 || GetCurAppliedSkill(target, SK_IMMUNE)) {
    BattleView().EffectBanner(target, SK_IMMUNE + kSkillEntryBase);
    return 0;
  }
  return dmg;
}

// Settles a skill on the targets chosen earlier. Each one gets its damage, then the effect if the
// result allows it, then the drain, heal or instant death that follows.
void CUnitCtrl::SkillDemageCtrl(int caster, int skill) {
  _BATTLEUNIT* a = GetBattleUnit(caster);
  if (!a || skill < 0 || skill >= kUnitSkillSlots) return;
  const int kind = a->skillKind[skill];
  const int count = std::clamp(static_cast<int>(a->targetCnt), 0, kUnitTargetMax);
  for (int i = 0; i < count; ++i) {
    const int t = a->target[i];
    if (!GetBattleUnit(t)) continue;
    // A revive reaches its own side's fallen: it brings them back without a hit.
    if (kind == SK_REVIVE) {
      if (a->skillValue1[skill] > 0 && IsFallen(t)) ReviveUnit(t, a->skillValue1[skill], true);
      continue;
    }
    if (m_Unit[t].id == -1) continue;
    // GetSkillDemage must run before DemageCtrl, because it moves the strongest guard to the
    // front, where DemageCtrl looks for the unit that takes the hit.
    const int dmg = GetSkillDemage(caster, skill, t);
    int hit = t;
    const int r = DemageCtrl(caster, t, dmg, &hit);
    if (hit != t) ShowUnitPicture(hit, kPicGuardHit);
    auto condition = [&] { return CheckSkillCondition(caster, skill, t, 0, RAND_SKILL_CONDITION) != 0; };
    switch (r) {
      // Result 4 is a target on the caster's own side, which is how an active buff lands without
      // damage. Result 0 is a miss or an immune target, and the effect may still stick. A kill, 3,
      // falls to the default and inserts nothing.
      case 4:
      case 0:
        if (condition()) InsertSkillInfo(caster, skill, t);
        break;
      case 1:
      case 2:
        // The hit reaction belongs to the unit that lost life, perhaps a guard, while the effect
        // below goes to the chosen target.
        m_Unit[hit].nextAction = kActionHit;
        m_Unit[hit].lastAttacker = caster;
        if (!GetCurAppliedSkill(t, SK_DEBUFF_IMMUNE) && condition()) InsertSkillInfo(caster, skill, t);
        break;
      default: break;
    }
    // The drain works from dmg as GetSkillDemage returned it, before the critical and attribute
    // changes made inside DemageCtrl.
    AfterSkillHit(caster, t, dmg, r >= 1 && r <= 3);
  }
}

void CUnitCtrl::AfterSkillHit(int caster, int target, int damage, bool damaged) {
  _BATTLEUNIT& a = m_Unit[caster];
  const int drain = GetCurSkillEffect(caster, SK_DRAIN);
  // Handled before the target is tested for life, so a killing blow still heals the caster.
  if (damaged && drain > 0 && IsAlive(caster)) {
    const int heal = TruncF(static_cast<float>(damage) * static_cast<float>(drain) / 100.0f);
    if (heal > 0) {
      HealCtrl(caster, heal);
      BattleView().HealNumber(caster, heal);
    }
  }
  if (!IsAlive(target)) return;
  const int regen = GetCurSkillEffect(target, SK_REGEN);
  if (regen > 0 && m_Unit[target].player == a.player) {
    HealCtrl(target, regen);
    BattleView().HealNumber(target, regen);
  }
  if (GetCurSkillEffect(target, SK_INSTANT_DEATH) > 0) KillAtOnce(target);
}

// Brings a fallen unit back with a share of its maximum life, at least 1. With maxHp 850, 30
// percent gives 255; with maxHp 30, 1 percent truncates to 0 and is raised to 1. An eliminated
// unit is not fallen and is refused.
bool CUnitCtrl::ReviveUnit(int slot, int percent, bool showPicture) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || !IsFallen(slot) || b->startId <= 0 || percent <= 0) return false;
  // The id may have been set to -1 when the unit left the field; startId still knows which unit it
  // was.
  b->id = static_cast<int16_t>(b->startId);
  b->hp = ClampLife(std::max(1, TruncF(static_cast<float>(percent) * static_cast<float>(b->maxHp) / 100.0f)));
  b->action = 0;
  // Drops the dying action that MarkDying queued.
  b->nextAction = -1;
  b->frame = b->tick = 0;
  b->moveLen = b->moveStep = 0;
  b->x = b->homeX;
  b->y = b->homeY;
  b->targetCnt = 0;
  LOG_DEBUG("BATTLE", "slot %d (unit %d) revived with %d life", slot, b->id, b->hp);
  if (showPicture) ShowUnitPicture(slot, kPicRevive);
  return true;
}

void CUnitCtrl::KillAtOnce(int slot) {
  if (!IsAlive(slot)) return;
  // Life is set directly, past guards and shields, and must be 0 before MarkDying counts who is
  // left.
  m_Unit[slot].hp = 0;
  MarkDying(slot);
  g_SkillDeath = 1;
  ShowUnitPicture(slot, kPicInstantDeath);
}
