#pragma once
// Recording and replaying a battle of the battle entry.
//
// --record FILE writes the battle's header (kind, battle file, stage, party as asked and as built,
// formations, input switches, the table cursor and the generator state) and then every player
// call into the engine as one "act" line: the engine frame, the turn and state it came in, the
// call, its argument and the rule-state hash after it. The battle's result line ends the record.
//
// --replay FILE fights the same battle headless and makes the recorded calls itself: at their
// frames when it runs at the recorded speed, otherwise at the turn, state and strike time they
// came in (a record made at speed 2 replays at speed 1). The first call whose hash differs, a call never
// reached, or a different end ends the run with exit code 4 and names it.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleInputs.h"

struct BattleFlags;

struct ReplayRecord {
  // The battle entry's values (the replay's flags come from them).
  std::string kind, path, party;
  int difficulty = 0, page = 0, stage = 1, formation = 0, autoMode = 0, speed = 1, cursor = 0, food = -1;
  uint64_t generator = 0;       // the module generator's state when the battle was asked for
  std::vector<std::string> start;  // what the battle started with ("built", "decks", "switches", ...)
  std::vector<BattleInput> acts;
  std::string endResult;        // "win", "lose" or "quit"
  uint64_t endHash = 0;
  bool ended = false;
};

// Reads a record; false with the reason (file, line) in *error.
bool ReadReplayFile(const std::string& path, ReplayRecord* out, std::string* error);
// The record as text.
std::string FormatReplay(const ReplayRecord& r);
// Parses a record's text (used by ReadReplayFile).
bool ParseReplay(const std::string& text, ReplayRecord* out, std::string* error);

// The lines that describe how the battle starts: the party as built (rule values of slots 0..4),
// the saved formations, the input switches, the cursor after the start's reward choice. A replay
// compares them at its first rules frame.
std::vector<std::string> DescribeBattleStart();

// Called by the battle entry (app/BattleFlags.cpp).
void StartRecording(const std::string& path, const BattleFlags& flags);
// Fills the flags from the record (flags the command line gave explicitly stay). False: unreadable.
bool ApplyReplayToFlags(const std::string& path, BattleFlags* flags, std::string* error);
void StartReplay(const std::string& path, const BattleFlags& flags);
// The battle's result line has been written.
void ReplayBattleEnded(const char* line);
// 0, or 4 when a replay found a difference; the run may end once a replay has failed.
int ReplayExitCode();
bool ReplayFailed();
