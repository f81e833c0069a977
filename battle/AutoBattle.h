#pragma once
// A battle fought with both sides automatic and no frame pacing, from the state SetUpBattle left:
// the simulator, the benchmarks and the rule tests run battles through it.
#include <cstdint>

struct AutoBattleOutcome {
  int result = 0;  // 1 victory, 2 defeat, 0 the battle did not start
  int frames = 0;
  int turns = 0;
  int stars = 0;
  int lost = 0;       // player generals fallen by the end
  uint64_t hash = 0;  // SnapshotBattle().Hash() at the end
};

// Init, then rules frames until victory or defeat (a victory also opens the result, so stars and
// experience are figured). The player's side plays automatically.
AutoBattleOutcome RunAutoBattle();
