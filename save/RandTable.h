#pragma once
// The module's random sources.
//
// - Rand48: the 48-bit linear congruential generator, written out so that every machine gives the
//   same numbers: x' = (0x5DEECE66D * x + 11) mod 2^48, each result the top 31 bits of the state,
//   starting from the state 0x1234ABCD330E. g_Rand48 is the module's one instance: its first 1,024
//   values fill the shared table, then start-up reseeds it from the clock, and every draw that is
//   not the battle's (lobby draws, the jail, rewards) continues from it.
// - RandTable (g_RandTable): the shared random table of 1,000 used entries and its cursor. Both
//   sides of a network battle and a replay walk it in step, so only rules draw from it, never a
//   draw call. Each draw carries a tag (the call site, RandTags.h) that the trace records.
// - CosmeticRand: for draws that change no rule (idle poses, shakes); never the table or g_Rand48.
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
  static constexpr uint64_t kMask = (1ULL << 48) - 1;

  // Next value, 0 .. 2^31 - 1.
  int32_t Next();
  // The state a seed gives: its low 32 bits above 0x330E.
  void Seed(int64_t seed);
  void Reset() { state_ = kInitialState; }
  uint64_t State() const { return state_; }
  void SetState(uint64_t state) { state_ = state & kMask; }

 private:
  uint64_t state_ = kInitialState;
};

extern Rand48 g_Rand48;
// The module's lrand48: the next value of g_Rand48, 0 .. 2^31 - 1.
int32_t Lrand48();

// Fills table[0..kRandTableSize) with successive values of the generator, mod 2000.
void FillRandTable(uint16_t* table, Rand48& generator);

// One draw of the shared table as the trace keeps it.
struct RandTraceEntry {
  int32_t frame;   // g_ProcTimer at the draw
  int16_t tag;     // the caller's tag
  int16_t cursor;  // the entry drawn
};

class RandTable {
 public:
  static constexpr int kTraceSize = 256;

  // Fills the table from the generator (its next 1,024 values) and puts the cursor at 0.
  void Fill(Rand48& generator);
  // The entry at the cursor (0..1999), then the cursor moves on (after 999 back to 0). A draw made
  // inside a draw call is logged and counted, and still returns the entry.
  int16_t Draw(int tag);
  int Cursor() const { return cursor_; }
  // Refuses (and logs) a cursor outside 0..999; returns 1 when taken.
  int SetCursor(int cursor);
  const uint16_t* Values() const { return values_; }
  // Replaces the first count entries (at most the table size); refuses the whole set, leaving the
  // table as it was, when any value is 2000 or more. Returns 1 when taken.
  int SetValues(const uint16_t* values, int count);

  // The last draws, oldest first (at most kTraceSize).
  int TraceCount() const { return traceCount_ < kTraceSize ? traceCount_ : kTraceSize; }
  RandTraceEntry TraceAt(int i) const;
  // Writes the kept trace to the log at debug level.
  void LogTrace() const;
  // Draws made inside a draw call since the last Fill.
  int DrawPhaseViolations() const { return violations_; }

 private:
  uint16_t values_[kRandTableSize] = {};
  int cursor_ = 0;
  RandTraceEntry trace_[kTraceSize] = {};
  int traceCount_ = 0;
  int violations_ = 0;
};

extern RandTable g_RandTable;

// A value 0 .. n - 1 (0 when n is not positive) from the cosmetic source.
int CosmeticRand(int n);
void SeedCosmeticRand(uint32_t seed);
