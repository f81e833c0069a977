#pragma once
// Skill kinds, triggers and target sides of the skill slots, and the effect pictures the battle
// shows. A skill kind k is stored in an effect entry as k + kSkillEntryBase; a stat buff or debuff
// is stored as its stat kind (0..9).

enum SkillKind {
  SK_NONE = 0,
  SK_BUFF = 1,
  SK_DEBUFF = 2,
  SK_NO_REGEN = 3,
  SK_NO_PASSIVE = 4,
  SK_NO_ACTIVE = 5,
  SK_DOT = 6,
  SK_DOT2 = 7,
  SK_DRAIN = 8,
  SK_INSTANT_DEATH = 9,
  SK_REGEN = 10,
  SK_REVIVE = 11,
  SK_IMMUNE = 12,
  SK_DEBUFF_IMMUNE = 13,
  SK_STUN = 14,
  SK_SEAL = 15,
  SK_GUARD = 16,
  SK_SHIELD = 17,
  SK_TAUNT = 18,
  SK_MARKER = 19,
};

enum SkillTrigger {
  TRIG_ALWAYS = 0,      // wave start for passives; the active may always be used
  TRIG_CHANCE = 1,
  TRIG_LIFE_BELOW = 2,
  TRIG_DEATH = 3,
  TRIG_STRIKE = 4,      // the unit lands a normal hit
  TRIG_EVERY = 5,       // every n-th turn
  TRIG_WHEN_HIT = 6,
  TRIG_FIRST_ROUND = 7,
  TRIG_SPENT = 8,       // a wave-start passive that has fired
};

enum SkillSide {
  SIDE_SELF = 1,
  SIDE_ALLIES = 2,
  SIDE_FOES_WEIGHTED = 3,  // any other value: the opposing side at random
};

constexpr int kSkillEntryBase = 17;
constexpr int kFirstFreeEntry = 6;  // entries 0..5 are reserved for the kinds with a place of their own
constexpr int kPlaceOnce = 5;       // the display place that plays once

// Effect pictures.
constexpr int kPicBuff = 80;
constexpr int kPicDebuff = 81;
constexpr int kPicKindBase = 79;  // skill kind k shows k + 79 when applied
constexpr int kPicInstantDeath = 88;
constexpr int kPicRegenerate = 89;
constexpr int kPicRevive = 90;
constexpr int kPicGuardHit = 95;
constexpr int kPicShieldHit = 96;
constexpr int kPicTaunt = 97;
