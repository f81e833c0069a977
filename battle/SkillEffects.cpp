// Effect entries and effect places of the battle units: putting a skill's effect on a unit, the
// cool-downs and durations counted at the unit's turn, the chance of a skill on one target, and the
// frame step of the pictures played in each unit's six display places.
#include <algorithm>
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattleView.h"
#include "battle/Formation.h"
#include "battle/SkillKinds.h"
#include "battle/UnitAbility.h"
#include "battle/UnitCtrl.h"
#include "data/EffectStore.h"
#include "platform/Log.h"
#include "save/RandTable.h"

namespace {
constexpr int kSoundBuff = 51;
constexpr int kSoundDebuff = 52;

// Effect values are stored in 16 bits: 40000 is held at 32767 here, where a plain cast would turn
// it into -25536.
int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The display place (and reserved entry) of a skill kind with a place of its own, else -1.
int KindPlace(int kind) {
  // Kinds that share a place replace one another, because InsertSkillInfo uses the place as the
  // entry number too: a new seal overwrites a running stun.
  switch (kind) {
    case SK_IMMUNE:
    case SK_DEBUFF_IMMUNE: return 0;
    case SK_TAUNT: return 1;
    case SK_NO_REGEN:
    case SK_NO_PASSIVE:
    case SK_NO_ACTIVE: return 2;
    case SK_DOT:
    case SK_DOT2: return 3;
    case SK_STUN:
    case SK_SEAL: return 4;
    default: return -1;
  }
}

int FreeEntry(const _BATTLEUNIT& b) {
  // Starts after the reserved entries, so a stat buff cannot take the one a taunt or stun needs.
  for (int e = kFirstFreeEntry; e < kEffectEntries; ++e)
    if (b.effKind[e] == -1) return e;
  return -1;
}

bool FormationHas(int formation, int kind) {
  const _FORMATIONATTR& f = g_FomationAttr[ClampFormation(formation)];
  return f.kind1 == kind || f.kind2 == kind;
}

int OwnFormation(const _BATTLEUNIT& b) {
  return b.player ? g_PositionType : g_BattleInfo.formation[std::clamp(g_CurTurn, 0, kWaveCount - 1)];
}
}  // namespace

// `kind` is the stored form: the plain stat number for a buff or debuff, the skill kind plus
// kSkillEntryBase for the rest. InsertSkillInfo fills the second value for the life stat and for
// shields, and leaves 0 elsewhere.
int CUnitCtrl::GetTotalBuffValue2(int slot, int kind) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || b->id == -1) return 0;
  int total = 0;
  for (int e = 0; e < kEffectEntries; ++e)
    if (b->effKind[e] == kind) total += b->effValue2[e];
  return total;
}

// Takes the percentage from the attack after its buffs, cutting off the fraction both times.
// Attack 200 with a buff total of 25 gives 250, and 30 percent of that gives 75.
int CUnitCtrl::CasterStrength(int caster, int percent) {
  _BATTLEUNIT* c = GetBattleUnit(caster);
  if (!c) return 0;
  const int atk = TruncF(c->atk + static_cast<float>(c->atk * GetTotalBuffValue(caster, 0)) / 100.0f);
  return TruncF(static_cast<float>(percent) * static_cast<float>(atk) / 100.0f);
}

// Returns the reserved place of a kind that has one, which overrides `place`. A -1 is not always a
// failure: a picture put at the given `place` returns it too.
int CUnitCtrl::InsertSkillEffect(int slot, int id, int place) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b) return -1;
  int picture = id;
  int used = KindPlace(id);
  if (used >= 0) {
    picture = id == SK_TAUNT ? kPicTaunt : id + kPicKindBase;
  } else if (place < 0 || place >= kEffectPlaces) {
    return -1;
  }
  const int p = used >= 0 ? used : place;
  // A death picture cut short still lets its unit finish dying.
  if (p == kPlaceOnce && b->effPic[p] == kPicInstantDeath) EndOncePicture(slot);
  b->effPic[p] = picture;
  b->effPicFrame[p] = 0;
  b->effPicTime[p] = 0;
  return used;
}

// A death picture has to end through here: besides freeing the place, this removes the unit's
// instant-death entries and sets g_SkillDeath back to 0. Writing -1 into effPic directly would
// leave both standing.
void CUnitCtrl::EndOncePicture(int slot) {
  _BATTLEUNIT& b = m_Unit[slot];
  const int picture = b.effPic[kPlaceOnce];
  b.effPic[kPlaceOnce] = -1;
  b.effPicFrame[kPlaceOnce] = b.effPicTime[kPlaceOnce] = 0;
  if (picture != kPicInstantDeath) return;
  for (int e = 0; e < kEffectEntries; ++e) {
    if (b.effKind[e] != SK_INSTANT_DEATH + kSkillEntryBase) continue;
    b.effKind[e] = -1;
    b.effTurn[e] = b.effValue[e] = b.effValue2[e] = 0;
  }
  g_SkillDeath = 0;
}

void CUnitCtrl::ShowUnitPicture(int slot, int picture) {
  InsertSkillEffect(slot, picture, kPlaceOnce);
  BattleView().UnitPicture(slot, picture);
}

void CUnitCtrl::InsertSkillInfo(int caster, int skill, int target) {
  if (target == -1) target = caster;
  _BATTLEUNIT* c = GetBattleUnit(caster);
  _BATTLEUNIT* t = GetBattleUnit(target);
  if (!c || !t || t->id == -1 || skill < 0 || skill >= kUnitSkillSlots) return;
  const int kind = c->skillKind[skill];
  const int v1 = c->skillValue1[skill];
  const int v2 = c->skillValue2[skill];
  const int turns = c->skillDuration[skill];
  if (kind <= SK_NONE || kind > SK_MARKER) return;

  if (kind == SK_BUFF || kind == SK_DEBUFF) {
    if (v1 <= 0) return;
    // Room for the longest int: ten digits, a sign and the closing zero.
    char digits[12];
    std::snprintf(digits, sizeof digits, "%d", v1);
    int amount = v2;
    int shown = 0;
    // Each decimal digit of the first value names one stat, and each stat takes an entry of its
    // own: 13 affects stat 1 and then stat 3.
    for (const char* d = digits; *d; ++d) {
      const int stat = *d - '0';
      const int e = FreeEntry(*t);
      // With no entry free the stat is dropped, without sound, caption or picture.
      if (e < 0) continue;
      // A life buff is a pool of points: the percentage of the maximum, kept for the stats after it.
      if (stat == 2) amount = TruncF(static_cast<float>(amount) * static_cast<float>(t->maxHp) / 100.0f);
      t->effKind[e] = static_cast<int16_t>(stat);
      t->effTurn[e] = static_cast<int16_t>(turns);
      t->effValue[e] = Clamp16(kind == SK_BUFF ? amount : -amount);
      t->effValue2[e] = stat == 2 ? Clamp16(amount) : 0;
      BattleView().PlaySound(kind == SK_BUFF ? kSoundBuff : kSoundDebuff);
      BattleView().BuffCaption(target, kind == SK_BUFF ? stat : stat + 10, shown++);
      InsertSkillEffect(target, kind == SK_BUFF ? kPicBuff : kPicDebuff, kPlaceOnce);
    }
    return;
  }

  // Kinds that carry no strength store 1, so that their entry differs from the 0 of a cleared one.
  int strength = 1;
  switch (kind) {
    case SK_DOT:
    case SK_DOT2:
    case SK_DRAIN:
    case SK_REVIVE:
    case SK_GUARD: strength = v1; break;
    case SK_REGEN:
    case SK_SHIELD: strength = CasterStrength(caster, v1); break;
    // The caster's slot plus one, so that slot 0 is not mistaken for an empty value.
    case SK_TAUNT: strength = caster + 1; break;
    default: break;
  }
  // With -1 as the place only kinds that have a reserved place are shown, and that place becomes
  // the entry, replacing what it held. For other kinds the call changes nothing and a free entry
  // is looked for.
  int e = InsertSkillEffect(target, kind, -1);
  const bool reserved = e >= 0;
  if (!reserved) e = FreeEntry(*t);
  if (e < 0) return;
  t->effKind[e] = static_cast<int16_t>(kind + kSkillEntryBase);
  t->effTurn[e] = static_cast<int16_t>(turns);
  t->effValue[e] = Clamp16(strength);
  t->effValue2[e] = kind == SK_SHIELD ? Clamp16(strength) : 0;
  BattleView().EffectBanner(target, kind + kSkillEntryBase);
  // Comes after the entry is secured, so a unit with no room left shows no picture.
  if (!reserved && kind != SK_MARKER) InsertSkillEffect(target, kind + kPicKindBase, kPlaceOnce);
}

int CUnitCtrl::CheckSkillCondition(int caster, int skill, int target, int mode, int tag) {
  _BATTLEUNIT* c = GetBattleUnit(caster);
  if (!c || skill < 0 || skill >= kUnitSkillSlots) return 0;
  const int trigger = c->skillTrigger[skill];
  const int value = c->skillTriggerValue[skill];
  // In strike mode the chance is rolled whatever the slot's trigger is. A value of 30 succeeds on
  // remainders 0 to 29. Each roll uses up a draw of the shared table, so an extra or missing call
  // shifts the rolls that follow.
  if (mode == TRIG_STRIKE || trigger == TRIG_CHANCE) return g_RandTable.Draw(tag) % 100 < value ? 1 : 0;
  if (trigger == TRIG_LIFE_BELOW) {
    const _BATTLEUNIT* t = GetBattleUnit(target == -1 ? caster : target);
    return t && value >= t->hp ? 1 : 0;
  }
  return trigger == TRIG_ALWAYS ? 1 : 0;
}

void CUnitCtrl::CheckSkillCoolTime(int slot) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || b->id == -1) return;
  const int f = FormationHas(OwnFormation(*b), 11) ? 1 : 0;
  for (int k = 0; k < kUnitSkillSlots; ++k) {
    // A ready skill is not counted any further.
    if (b->skillReady[k] || b->skillKind[k] == SK_NONE) continue;
    // A cool time of 99 makes the skill ready at its first check. Storing 100 keeps this branch
    // from matching again.
    if (b->skillCoolTime[k] == 99) {
      b->skillReady[k] = 1;
      b->skillCoolTime[k] = 100;
      continue;
    }
    // Formation kind 11 saves one turn: a cool time of 3 needs 2 counts, and one of 1 needs none
    // and is ready at once.
    const int need = b->skillCoolTime[k] - f;
    if (b->skillCoolCnt[k] < need) ++b->skillCoolCnt[k];
    if (b->skillCoolCnt[k] >= need) b->skillReady[k] = 1;
  }
}

void CUnitCtrl::CtrlSkillEffectCool(int slot) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || b->id == -1) return;
  for (int e = 0; e < kEffectEntries; ++e) {
    if (b->effKind[e] == -1) continue;
    // A duration of 2 survives the first call with 1 left and is cleared by the second; 0 or less
    // goes at the first call.
    if (--b->effTurn[e] > 0) continue;
    b->effKind[e] = -1;
    b->effTurn[e] = b->effValue[e] = b->effValue2[e] = 0;
    // A reserved entry and its looping picture share one number, so they end together. The
    // play-once place is left out because its picture ends by its frames, not by turns.
    if (e < kEffectPlaces && e != kPlaceOnce) b->effPic[e] = -1;
  }
}

void CUnitCtrl::SkillEffectProcess() {
  for (int s = 0; s < kBattleSlots; ++s) {
    _BATTLEUNIT& b = m_Unit[s];
    if (b.id == -1) {
      // A unit already gone still has its picture ended properly, so the clean-up of an instant
      // death is not lost.
      if (b.effPic[kPlaceOnce] >= 0) EndOncePicture(s);
      continue;
    }
    for (int p = 0; p < kEffectPlaces; ++p) {
      const int id = b.effPic[p];
      if (id < 0) continue;
      const int frames = g_SkillEffects.FrameCount(id);
      // An effect without frames shows nothing; one that plays once ends at once.
      if (frames <= 0) {
        if (p == kPlaceOnce) EndOncePicture(s);
        continue;
      }
      // The time counts calls: a frame of 4 ticks gives way to the next on the fourth call.
      if (++b.effPicTime[p] < g_SkillEffects.FrameTicks(id, b.effPicFrame[p])) continue;
      b.effPicTime[p] = 0;
      if (++b.effPicFrame[p] >= frames) {
        // After the last frame the play-once place is freed, while the other places start again at
        // frame 0 until their effect runs out.
        if (p == kPlaceOnce) {
          EndOncePicture(s);
          continue;
        }
        b.effPicFrame[p] = 0;
      }
      // Reached only on the call that enters a frame, so a frame lasting several ticks asks for
      // its flash or shake once.
      const int flag = g_SkillEffects.ScreenFlag(id, b.effPicFrame[p]);
      if (flag == 1) BattleView().SkillFlash();
      if (flag == 2) BattleView().Shake();
    }
  }
}
