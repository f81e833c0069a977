#pragma once
// Tags of the shared random table's draws: one per call site, so a trace tells who drew what.
enum RandTag {
  RAND_UNTAGGED = 0,
  RAND_BATTLE_MAP = 1,      // a battle's map when its definition leaves it open
  RAND_REWARD_CAPTURE = 2,  // the capture chosen by weight at a battle's start
  RAND_REWARD_ITEM = 3,     // the item chosen by weight at a battle's start
};
