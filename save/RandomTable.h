#pragma once
// The 48-bit linear congruential generator the shared random table is filled from, written out so
// that every machine builds the same table: x' = (0x5DEECE66D * x + 11) mod 2^48, each result the
// top 31 bits of the state, starting from the state 0x1234ABCD330E.
#include <cstdint>

constexpr int kRandTableSize = 1024;
// Rand walks the first kRandTableUsed entries only.
constexpr int kRandTableUsed = 1000;
constexpr int kRandRange = 2000;

class Rand48 {
 public:
  static constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
  static constexpr uint64_t kIncrement = 0xB;
  static constexpr uint64_t kInitialState = 0x1234ABCD330EULL;

  // Next value, 0 .. 2^31 - 1.
  int32_t Next();

 private:
  uint64_t state_ = kInitialState;
};

// Fills table[0..kRandTableSize) with successive Rand48 values of a fresh generator, mod 2000.
void FillRandTable(uint16_t* table);
