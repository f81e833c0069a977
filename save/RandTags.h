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
};
