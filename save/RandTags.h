#pragma once
// Tags of the shared random table's draws: one per call site, so a trace tells who drew what.
enum RandTag {
  RAND_UNTAGGED = 0,
  RAND_BATTLE_MAP = 1,      // a battle's map when its definition leaves it open
  RAND_REWARD_CAPTURE = 2,  // the capture chosen by weight at a battle's start
  RAND_REWARD_ITEM = 3,     // the item chosen by weight at a battle's start
  RAND_TARGET_PICK = 4,     // a normal attack's target drawn by weight
  RAND_TARGET_LIST = 5,     // the one pickable target of target type 2
  RAND_DAMAGE_CRIT = 6,     // a hit's critical value, drawn first
  RAND_DAMAGE_HIT = 7,      // a hit's accuracy roll
  RAND_COUNTER = 8,         // the counter roll when a hit action ends
  RAND_PASSIVE_CHANCE = 9,  // a passive skill's chance at its unit's turn
  RAND_ACTIVE_CHANCE = 10,  // an active skill's chance at its unit's turn
  RAND_STRIKE_SKILL = 11,   // the chance of a skill that fires when its unit lands a hit
  RAND_HIT_SKILL = 12,      // the chance of a skill that fires when its unit is hit
  RAND_SKILL_CONDITION = 13,   // a skill's chance to put its effect on one target
  RAND_SHUFFLE_REVIVE = 14,    // shuffling the fallen units a revive may bring back
  RAND_SHUFFLE_ALLIES = 15,    // shuffling a skill's own-side targets
  RAND_SHUFFLE_FOES = 16,      // shuffling a skill's opposing targets
  RAND_SKILL_WEIGHTED = 17,    // a skill's opposing targets drawn by weight
};
