#pragma once
// How a battle ended, for the headless entry and its scripts: the one-line result that the battle
// screen writes to the log when it leaves, and a hook through which the program also prints it.
#include <cstdint>

struct BattleOutcome {
  int kind = 0;
  const char* result = "quit";  // "win", "lose" or "quit"
  int stars = 0;
  int frames = 0;  // rules frames of the battle
  int turns = 0;
  int cursor = 0;  // shared-table cursor when the battle's loading began
  uint64_t hash = 0;  // SnapshotBattle().Hash() as the battle left
};

using BattleEndHook = void (*)(const char* line);
// Installs the hook called with each result line (nullptr: the log only).
void SetBattleEndHook(BattleEndHook hook);

// The cursor the next battle's loading starts from (set by whoever asks for the battle).
void SetBattleStartCursor(int cursor);
int BattleStartCursor();

// "BATTLE END kind=0 result=win stars=3 frames=1234 turns=20 cursor=0 hash=0123456789abcdef"
// into out (size bytes); returns out.
char* FormatBattleEnd(const BattleOutcome& o, char* out, int size);
// Writes the line to the log (info, tag BATTLE) and hands it to the hook.
void ReportBattleEnd(const BattleOutcome& o);
