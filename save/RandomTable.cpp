/*
 * Fills the table from a generator local to the call, so repeated calls give identical contents.
 */
#include "save/RandomTable.h"

int32_t Rand48::Next() {
  state_ = (kMultiplier * state_ + kIncrement) & ((1ULL << 48) - 1);
  return static_cast<int32_t>(state_ >> 17);
}

void FillRandTable(uint16_t* table) {
  Rand48 gen;
  for (int i = 0; i < kRandTableSize; ++i) table[i] = static_cast<uint16_t>(gen.Next() % kRandRange);
}
