#pragma once
// A copy of a battle's rule state, to compare two runs (a replay, the other device of a real-time
// match, a run with and without a screen): the battle state, every battle unit's rule fields, the
// guard list, the shared table's cursor and the module generator's state. Positions, animation and
// pictures are left out, so two runs that differ only in what was drawn compare equal.
#include <cstdint>
#include <vector>

struct BattleSnapshot {
  std::vector<int32_t> values;

  // FNV-1a over the values.
  uint64_t Hash() const;
  bool operator==(const BattleSnapshot& other) const { return values == other.values; }
};

BattleSnapshot SnapshotBattle();
