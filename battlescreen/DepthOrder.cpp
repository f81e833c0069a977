/*
 * Collects the occupied player slots and one wave's slots into order[], then sorts those indices
 * in place by unit y.
 */
#include "battlescreen/DepthOrder.h"

int BuildDrawOrder(const _BATTLEUNIT* units, int wave, const int waveSlots[kWaveCount][kWaveSize],
                   const int waveCounts[kWaveCount], int order[kDrawOrderMax]) {
  if (!units) return 0;
  int n = 0;
  auto add = [&](int slot) {
    // The range test must come first, since units[slot] is read right after it.
    if (slot < 0 || slot >= kBattleSlots || units[slot].id == -1 || n >= kDrawOrderMax) return;
    order[n++] = slot;
  };
  for (int i = 0; i < kPlayerSlots; ++i) add(i);
  if (wave >= 0 && wave < kWaveCount) {
    // Clamped so the loop stays inside the wave's row.
    const int count = waveCounts[wave] < 0 ? 0 : waveCounts[wave] > kWaveSize ? kWaveSize : waveCounts[wave];
    for (int i = 0; i < count; ++i) add(waveSlots[wave][i]);
  }
  // Insertion sort: stable, so equal heights keep the list order, and no allocation.
  for (int i = 1; i < n; ++i) {
    const int slot = order[i];
    int j = i - 1;
    // With y 300, 200, 200 in slots 0, 1, 2 the result is 1, 2, 0.
    while (j >= 0 && units[order[j]].y > units[slot].y) {
      order[j + 1] = order[j];
      --j;
    }
    order[j + 1] = slot;
  }
  return n;
}
