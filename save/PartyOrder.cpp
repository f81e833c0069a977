/*
 * Works on place numbers rather than generals: filled places are collected with their sort keys,
 * sorted, and written ahead of the empty ones.
 */
#include "save/PartyOrder.h"

#include <cstdint>

#include "save/Inventory.h"
#include "save/RosterRules.h"

void OrderPartyPlaces(const int* party, int key, bool ascending, int* order) {
  if (!order) return;
  int filled[kPartySize], n = 0, empty[kPartySize], e = 0;
  int64_t keys[kPartySize];
  for (int p = 0; p < kPartySize; ++p) {
    // Without a party or inventory all places count as empty, so order still receives a full
    // permutation.
    const _GETUNIT* u = party && g_Inventory ? g_Inventory->GetUnit(party[p]) : nullptr;
    if (!u) {
      empty[e++] = p;
      continue;
    }
    filled[n] = p;
    keys[n++] = key == 0 ? 0 : RosterSortValue(key, *u);
  }
  // Insertion sort: stable, so equal keys keep their place order.
  for (int i = 1; i < n; ++i) {
    const int place = filled[i];
    const int64_t k = keys[i];
    int j = i - 1;
    // The strict comparison stops at equal keys. Descending, keys 3, 5, 3 at places 0, 1, 2 give
    // 1, 0, 2.
    while (j >= 0 && (ascending ? keys[j] > k : keys[j] < k)) {
      filled[j + 1] = filled[j];
      keys[j + 1] = keys[j];
      --j;
    }
    filled[j + 1] = place;
    keys[j + 1] = k;
  }
  for (int i = 0; i < n; ++i) order[i] = filled[i];
  for (int i = 0; i < e; ++i) order[n + i] = empty[i];
}

bool SwapPartyPlaces(int* party, int a, int b) {
  if (!party || a == b || a < 0 || b < 0 || a >= kPartySize || b >= kPartySize) return false;
  const int general = party[a];
  party[a] = party[b];
  party[b] = general;
  return true;
}
