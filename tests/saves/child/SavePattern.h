#pragma once
// A full profile whose every saved section carries one generation number, for the crash and
// disk-full children and the tests that check their files. The clock is fixed, so the texts of
// one generation are always the same bytes.
#include <cstdint>
#include <string>

constexpr int64_t kPatternClock = 1767607200000LL;  // 2026-01-05 10:00:00

// Creates the managers the writers need (inventory, unit table, file manager on dir) and installs
// the fixed clock.
void SetUpPatternWorld(const std::string& dir);
// Item definitions the pattern may name (the item table's size; 50 without one).
int PatternItemDefinitions();
void SetPatternItemDefinitions(int n);
// Fills the profile for generation g (every section's values change with it).
void FillGeneration(int g);
// The text of a section for generation g (fills the profile as a side effect).
std::string PatternText(int section, int g);
// The option file's bytes for generation g, and the switches that give them.
std::string PatternOption(int g);
void FillOptionGeneration(int g);
