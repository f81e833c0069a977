// Damage, healing and the stat totals of the combat rules. Single-precision floats truncated
// toward zero; every sum is 32-bit and only the stored 16-bit fields are clamped.
#include <algorithm>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattleView.h"
#include "battle/Formation.h"
#include "battle/SkillKinds.h"
#include "battle/UnitAbility.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/RandTable.h"
#include "save/RandTags.h"

namespace {
constexpr int kSpecialKindBase = 17;  // a skill kind k is stored in an effect entry as k + 17
// Entries 0..5, the only ones GetCurAppliedSkill searches.
constexpr int kReservedEntries = 6;
constexpr int kStatLife = 2;
// These repeat SK_IMMUNE, SK_SHIELD and SK_GUARD and must keep the same values.
constexpr int kKindImmune = 12;
constexpr int kKindShield = 17;
constexpr int kKindGuard = 16;
// The immunity kind as stored in an entry: 12 + 17.
constexpr int kPicImmune = 29;

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

int WaveFormation() {
  const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
  return g_BattleInfo.formation[w];
}

// The formation of the side the unit in `slot` stands on, and the other side's.
void SideFormations(const _BATTLEUNIT& b, int* own, int* opp) {
  *own = b.player ? g_PositionType : WaveFormation();
  *opp = b.player ? WaveFormation() : g_PositionType;
}
}  // namespace

int16_t CUnitCtrl::ClampLife(int life) { return Clamp16(life); }

bool CUnitCtrl::IsAlive(int slot) {
  const _BATTLEUNIT* b = GetBattleUnit(slot);
  return b && b->id != -1 && b->hp > 0;
}

// Adds up a stat's effect entries, the equipment bonus for kinds 4 to 7 and the formation bonus.
// Debuffs can make the total negative, so callers must cope with that.
int CUnitCtrl::GetTotalBuffValue(int slot, int kind) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || b->id == -1) return 0;
  int total = 0;
  for (int e = 0; e < kEffectEntries; ++e)
    if (b->effKind[e] == kind) total += b->effValue[e];
  switch (kind) {
    case 4: total += b->bonusCriDmg; break;
    case 5: total += b->bonusAvoid; break;
    case 6: total += b->bonusHit; break;
    case 7: total += b->bonusCounter; break;
    default: break;
  }
  int own = 0, opp = 0;
  SideFormations(*b, &own, &opp);
  return total + GetFormationBonus(own, opp, kind, b->player != 0);
}

// Sums the strength over all entries, whereas GetCurAppliedSkill only tells whether the kind sits
// in a reserved entry, whatever its strength.
int CUnitCtrl::GetCurSkillEffect(int slot, int kind) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || b->id == -1) return 0;
  int total = 0;
  for (int e = 0; e < kEffectEntries; ++e)
    if (b->effKind[e] == kind + kSpecialKindBase) total += b->effValue[e];
  return total;
}

int CUnitCtrl::GetCurAppliedSkill(int slot, int kind) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || b->id == -1) return 0;
  for (int e = 0; e < kReservedEntries; ++e)
    if (b->effKind[e] == kind + kSpecialKindBase) return 1;
  return 0;
}

// Attack counts double, but its buff applies to the single value. Attack 200 against defence 100
// without buffs gives 400 and 100, so (400 - 50) / 2 + 40 = 215. A high defence can make the
// result negative; raising it is left to later steps.
int CUnitCtrl::BaseDemage(int attacker, int target, int* atkOut) {
  const _BATTLEUNIT& a = m_Unit[attacker];
  const _BATTLEUNIT& t = m_Unit[target];
  const int atk = TruncF(2.0f * a.atk + static_cast<float>(a.atk * GetTotalBuffValue(attacker, 0)) / 100.0f);
  const int def = TruncF(t.def + static_cast<float>(t.def * GetTotalBuffValue(target, 1)) / 100.0f);
  if (atkOut) *atkOut = atk;
  return TruncF(static_cast<float>((atk - def / 2) / 2) + atk * 0.1f);
}

int CUnitCtrl::GuardedDemage(int target, int dmg) {
  if (m_GuardCnt <= 0) return dmg;
  // The guard with the most life takes the lead; a hit on anyone else is lowered by its strength.
  int best = 0;
  // The strict comparison keeps the earlier guard when two have equal life.
  for (int g = 1; g < m_GuardCnt; ++g)
    if (m_Unit[m_Guard[g]].hp > m_Unit[m_Guard[best]].hp) best = g;
  // DemageCtrl reads m_Guard[0] as the unit that takes the hit, so this swap has to come before
  // it.
  std::swap(m_Guard[0], m_Guard[best]);
  if (m_Guard[0] == target) return dmg;
  const int strength = GetCurSkillEffect(m_Guard[0], kKindGuard);
  // A guard of strength 30 lowers 200 to 140.
  return TruncF(static_cast<float>(dmg) * static_cast<float>(100 - strength) / 100.0f);
}

int CUnitCtrl::GetDemage(int attacker, int target) {
  _BATTLEUNIT* a = GetBattleUnit(attacker);
  _BATTLEUNIT* t = GetBattleUnit(target);
  if (!a || !t) return 0;
  int atk = 0;
  const int base = BaseDemage(attacker, target, &atk);
  // The combo counts the player's taps, so it strengthens only the player's side.
  const int combo = a->player ? g_ComboCnt : 0;
  // Each combo count adds a tenth: 215 at combo 5 becomes 322.
  int dmg = TruncF(static_cast<float>(base) * (combo * 0.1f + 1.0f));
  if (g_istu && t->player) dmg = std::max(1, (3 * dmg) / 5);
  if (GetCurSkillEffect(target, kKindShield) > 0) ShowUnitPicture(target, ::kPicShieldHit);
  dmg = GuardedDemage(target, dmg);
  if (GetCurSkillEffect(target, kKindImmune) > 0 || GetCurAppliedSkill(target, kKindImmune)) {
    BattleView().EffectBanner(target, kPicImmune);
    // Returns ahead of the minimum below, which would otherwise give an immune target some damage.
    return 0;
  }
  if (dmg <= 0) dmg = TruncF(atk * 0.05f);
  return dmg;
}

// Resolves one hit and returns 4 when no hit is possible (missing unit, self or own side), 0 when
// nothing lands, 1 for a hit, 2 for a critical and 3 for a kill. hitUnit receives the slot that
// lost the life, which may be a guard.
int CUnitCtrl::DemageCtrl(int attacker, int target, int damage, int* hitUnit) {
  if (hitUnit) *hitUnit = target;
  // The critical value is drawn before anything else, so both devices of a match stay in step.
  const int c = g_RandTable.Draw(RAND_DAMAGE_CRIT);
  _BATTLEUNIT* a = GetBattleUnit(attacker);
  _BATTLEUNIT* t = GetBattleUnit(target);
  if (!a || !t || attacker == target || a->player == t->player) return 4;
  const int roll = g_RandTable.Draw(RAND_DAMAGE_HIT) % 100;
  int dmg = damage;
  // With a hit bonus of 10 and an avoid of 30 the limit is 80, so rolls 80 to 99 miss.
  const bool miss = roll >= 100 + GetTotalBuffValue(attacker, 6) - GetTotalBuffValue(target, 5);
  if (miss) {
    BattleView().Miss(target);
    dmg = 0;
  }
  const int x = TruncF(a->atk + static_cast<float>(a->atk * GetTotalBuffValue(attacker, 0)) / 100.0f);
  const int e = a->attr, tt = t->attr;
  // An attribute bonus of 20 gives 1.5, which turns 200 into 300 against a weaker attribute and
  // into 133 against a stronger one.
  const float factor = 1.25f + static_cast<float>(GetTotalBuffValue(attacker, 9)) * 1.25f / 100.0f;
  // The four attributes form a ring: each is weak against the next and strong against the one
  // before. Equal or opposite attributes change nothing.
  const bool weak = (e == 0 && tt == 1) || (e == 1 && tt == 2) || (e == 2 && tt == 3) || (e == 3 && tt == 0);
  const bool strong = (e == 1 && tt == 0) || (e == 2 && tt == 1) || (e == 3 && tt == 2) || (e == 0 && tt == 3);
  // An attribute debuff of -100 % or worse leaves no divisor: the damage stays as it is.
  if (weak && factor > 0.0f) {
    dmg = TruncF(static_cast<float>(dmg) / factor);
    if (dmg < 0) dmg = TruncF(x * 0.05f);
  } else if (strong) {
    dmg = TruncF(static_cast<float>(dmg) * factor);
  }
  // A landed hit gets at least 5 percent of the attack. A miss keeps its 0 and leaves at the next
  // check, before shields or life are touched.
  if (!miss && dmg <= 0) dmg = TruncF(x * 0.05f);
  if (GetCurSkillEffect(target, kKindImmune) > 0 || GetCurAppliedSkill(target, kKindImmune) || dmg <= 0) return 0;

  // The buff is a percentage of the rate itself: 20 with a buff of 50 makes 30, not 70.
  const float rate = static_cast<float>(a->cri) + static_cast<float>(a->cri * GetTotalBuffValue(attacker, 3)) / 100.0f;
  const bool critical = rate > static_cast<float>(c % 100);
  // A critical deals 150 percent plus the bonus, so 200 with a bonus of 30 becomes 360.
  if (critical) dmg = TruncF(static_cast<float>(dmg) * static_cast<float>(GetTotalBuffValue(attacker, 4) + 150) / 100.0f);

  // The target's own shield and life buff absorb first, even when a guard then takes the rest.
  const int left = AccountHPBuff(target, dmg);
  // A guard takes the hit for its own side only, and only while it stands.
  int loser = target;
  // The side has to match because GetSkillTarget also lists guards of the caster's own side when a
  // skill is aimed there.
  if (m_GuardCnt > 0 && IsAlive(m_Guard[0]) && m_Unit[m_Guard[0]].player == t->player) loser = m_Guard[0];
  if (hitUnit) *hitUnit = loser;
  _BATTLEUNIT& l = m_Unit[loser];
  if (!l.invincible) l.hp = ClampLife(static_cast<int>(l.hp) - left);
  if (g_BattleType == BATTLE_BOSS && !l.player) g_BossTotalDemage += left;

  BattleView().HitSpark(loser, critical, l.player ? -1 : 1);
  // Shows the damage before absorption, so it can exceed the life actually lost.
  BattleView().DamageNumber(loser, dmg, critical);
  if (l.hp <= 0) {
    MarkDying(loser);
    return 3;
  }
  return critical ? 2 : 1;
}

// Call it once the unit's life is at 0 or below, because the counts below rely on IsAlive to leave
// it out.
void CUnitCtrl::MarkDying(int slot) {
  _BATTLEUNIT& l = m_Unit[slot];
  l.nextAction = 10;
  BattleView().DeathMark(slot);
  bool playersLeft = false, enemiesLeft = false;
  for (int s = 0; s < kPlayerSlots; ++s) playersLeft |= IsAlive(s);
  const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
  for (int i = 0; i < g_TurnEnemyUnitSlotCnt[w]; ++i) enemiesLeft |= IsAlive(g_TurnEnemyUnitSlot[w][i]);
  // The last-kill state needs one side wiped out in the final wave: with g_EndTurn 3, that is
  // g_CurTurn 2.
  if ((!playersLeft || !enemiesLeft) && g_CurTurn + 1 == g_EndTurn) {
    g_LastKill = 1;
    g_LastKillProc = 40;
    BattleView().LastKill();
  }
  if (!playersLeft) g_TurnBack = 1;
}

// Uses up the shield, then the life buffs, and returns what still has to come off the life. Damage
// 120 against a shield of 50 and a life buff of 100 empties the shield, leaves the buff at 30 and
// returns 0.
int CUnitCtrl::AccountHPBuff(int slot, int damage) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || damage <= 0) return damage;
  int left = damage;
  // Takes the strength by reference, so the entry itself is worn down. An emptied entry stays in
  // its place with strength 0.
  auto absorb = [&left](int16_t& strength) {
    const int rest = static_cast<int>(strength) - left;
    if (rest < 0) {
      strength = 0;
      left = -rest;
    } else {
      strength = Clamp16(rest);
      left = 0;
    }
  };
  if (GetCurSkillEffect(slot, kKindShield) > 0) {
    for (int e = 0; e < kEffectEntries; ++e) {
      if (b->effKind[e] == kKindShield + kSpecialKindBase) {
        absorb(b->effValue[e]);
        break;
      }
    }
  }
  for (int e = 0; e < kEffectEntries && left > 0; ++e)
    if (b->effKind[e] == kStatLife && b->effValue[e] > 0) absorb(b->effValue[e]);
  return left;
}

void CUnitCtrl::DotDemage(int slot, int kind) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || b->id == -1) return;
  const int strength = GetCurSkillEffect(slot, kind);
  const int atk = TruncF(b->atk + static_cast<float>(b->atk * GetTotalBuffValue(slot, 0)) / 100.0f);
  // The tick is a percentage of the suffering unit's own buffed attack: strength 20 on attack 300
  // takes 60.
  const int tick = TruncF(static_cast<float>(strength) * static_cast<float>(atk) / 100.0f);
  const int left = AccountHPBuff(slot, tick);
  if (!b->invincible) b->hp = ClampLife(static_cast<int>(b->hp) - left);
  b->nextAction = b->hp <= 0 ? 10 : 2;
  BattleView().DamageNumber(slot, tick, false);
  BattleView().EffectBanner(slot, kind + kSpecialKindBase);
}

void CUnitCtrl::HealCtrl(int slot, int amount) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  // Life is not tested here, so callers check IsAlive first; otherwise a fallen unit that still
  // has its id would gain life.
  if (!b || b->id == -1 || amount <= 0) return;
  const int life = static_cast<int>(b->hp) + amount;
  // Healing beyond the maximum refills a worn life buff. At 950 of 1000 life, a heal of 120 leaves
  // 70 over, which lifts a buff from 30 back to its full 100.
  int excess = life - b->maxHp;
  b->hp = ClampLife(std::min(life, b->maxHp));
  if (excess <= 0) return;
  int capacity = 0;
  for (int e = 0; e < kEffectEntries; ++e)
    if (b->effKind[e] == kStatLife) capacity += b->effValue2[e];
  for (int e = 0; e < kEffectEntries; ++e) {
    if (b->effKind[e] != kStatLife) continue;
    const int room = capacity - b->effValue[e];
    if (room > 0) b->effValue[e] = Clamp16(b->effValue[e] + std::min(room, excess));
    // Only the first life entry is refilled.
    break;
  }
}

