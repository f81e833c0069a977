#pragma once
// The headless battle entry: flags that start a battle directly (no title, no lobby), and its
// start. The run prints one "BATTLE END ..." line per battle fought; a headless run without
// --frames ends after it, and a battle that returns goes on into the town.
#include <string>
#include <vector>

struct BattleMember {
  int id = 0;
  int grade = -1;  // -1: the general's starting grade
  int level = 1;
  int enhance = 0;
};

struct BattleFlags {
  bool enabled = false;     // --battle was given
  std::string kind = "stage";
  std::string path;         // battle file under the assets ("" for a stage: from difficulty, page, stage)
  std::vector<BattleMember> party;  // empty: the three starters
  std::string partyText;
  int formation = -1;       // the player's formation number 0..15; -1 keeps the profile's
  int autoMode = -1;        // 1 --auto, 0 --manual, -1 manual
  int speed = -1;           // 1 or 2; -1 keeps 1
  int cursor = -1;          // shared-table cursor 0..999 at the loading; -1 keeps it where it is
  int difficulty = -1, page = -1, stage = -1;  // -1: read from a stage path, else 0, 0, 1
  int food = -1;            // food before the battle; -1 keeps the profile's
  std::string record;       // --record FILE: the battle's calls are written there (app/BattleReplay.h)
  std::string replay;       // --replay FILE: the recorded battle is fought again and checked
  std::vector<int> formations;  // --formations: the saved formations 1..15 behind buttons 8..10
  std::vector<std::string> problems;  // values that could not be read, logged at the start
};

// Reads the battle flag at argv[*i] (and its value, moving *i past it). Returns 1 when it was a
// battle flag, 0 when it is not one, -1 when its value is missing (message in *error). Values that
// cannot be used are noted in problems and replaced by safe defaults when the battle starts.
int ParseBattleFlag(int argc, char** argv, int* i, BattleFlags* out, std::string* error);
const char* BattleFlagsUsage();

// Right after the module's start-up: builds the party, loads the battle file, applies the options
// and makes the first loading screen the battle's. Every bad value is logged and replaced.
void StartBattleEntry(const BattleFlags& flags);
// Whether a headless run without a frame count may end now: always outside a battle run; in one,
// once a battle has reported its result (or after a frame cap, so no run hangs).
bool BattleEntryLetsRunEnd(const BattleFlags& flags, int frame);
// The run's exit code from the battle entry: 4 when a replay found a difference, else 0.
int BattleEntryExitCode();
