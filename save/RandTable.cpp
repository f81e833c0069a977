/*
 * Supplies a reproducible generator, a shared table filled from it, and a separate cosmetic
 * source. Fill resets the table's cursor and trace; each Draw then records itself in a ring buffer
 * and advances the cursor. Table contents and cursor together determine the following draws, so
 * restoring a sequence needs both SetValues and SetCursor.
 */
#include "save/RandTable.h"

#include "core/DrawPhase.h"
#include "core/FrameGlobals.h"
#include "platform/Log.h"

Rand48 g_Rand48;
RandTable g_RandTable;

int32_t Rand48::Next() {
  state_ = (kMultiplier * state_ + kIncrement) & kMask;
  // Dropping 17 of 48 bits leaves 31, so the result is never negative.
  return static_cast<int32_t>(state_ >> 17);
}

// Seed 1 gives state 0x1330E; seeds equal in their low 32 bits give the same sequence.
void Rand48::Seed(int64_t seed) { state_ = ((static_cast<uint64_t>(seed) & 0xffffffffULL) << 16) | 0x330EULL; }

int32_t Lrand48() { return g_Rand48.Next(); }

void FillRandTable(uint16_t* table, Rand48& generator) {
  for (int i = 0; i < kRandTableSize; ++i) table[i] = static_cast<uint16_t>(generator.Next() % kRandRange);
}

void RandTable::Fill(Rand48& generator) {
  FillRandTable(values_, generator);
  cursor_ = 0;
  traceCount_ = 0;
  violations_ = 0;
}

int16_t RandTable::Draw(int tag) {
  if (InDrawPhase()) {
    ++violations_;
    LOG_ERROR("RAND", "shared table drawn inside a draw call (tag %d, cursor %d, frame %d)", tag, cursor_, g_ProcTimer);
  }
  trace_[traceCount_ % kTraceSize] = {g_ProcTimer, static_cast<int16_t>(tag), static_cast<int16_t>(cursor_)};
  // At 512 the count returns to 256: the same ring slot, still marked full.
  if (++traceCount_ >= 2 * kTraceSize) traceCount_ -= kTraceSize;  // keeps "full" without overflowing
  const int16_t v = static_cast<int16_t>(values_[cursor_]);
  if (++cursor_ >= kRandTableUsed) cursor_ = 0;
  return v;
}

int RandTable::SetCursor(int cursor) {
  if (cursor < 0 || cursor >= kRandTableUsed) {
    LOG_DEBUG("UTIL", "random cursor %d refused", cursor);
    return 0;
  }
  cursor_ = cursor;
  return 1;
}

int RandTable::SetValues(const uint16_t* values, int count) {
  if (!values || count < 0) return 0;
  if (count > kRandTableSize) count = kRandTableSize;
  for (int i = 0; i < count; ++i) {
    // Checking everything before copying keeps a refused set from changing the table partly.
    if (values[i] >= kRandRange) {
      LOG_DEBUG("UTIL", "random table entry %d is %d, table refused", i, values[i]);
      return 0;
    }
  }
  for (int i = 0; i < count; ++i) values_[i] = values[i];
  return 1;
}

RandTraceEntry RandTable::TraceAt(int i) const {
  const int n = TraceCount();
  if (i < 0 || i >= n) return {};
  // Once full, the next slot to overwrite holds the oldest draw: a count of 300 gives slot 44.
  const int oldest = traceCount_ < kTraceSize ? 0 : traceCount_ % kTraceSize;
  return trace_[(oldest + i) % kTraceSize];
}

void RandTable::LogTrace() const {
  for (int i = 0; i < TraceCount(); ++i) {
    const RandTraceEntry e = TraceAt(i);
    LOG_DEBUG("RAND", "frame %d tag %d cursor %d", e.frame, e.tag, e.cursor);
  }
}

namespace {
uint32_t g_cosmeticState = 0x9E3779B9u;
}

int CosmeticRand(int n) {
  if (n <= 0) return 0;
  // xorshift32: cheap, and apart from every source the rules use.
  uint32_t x = g_cosmeticState;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  g_cosmeticState = x;
  return static_cast<int>(x % static_cast<uint32_t>(n));
}

// Zero is replaced because xorshift would stay at zero forever.
void SeedCosmeticRand(uint32_t seed) { g_cosmeticState = seed != 0 ? seed : 0x9E3779B9u; }
