#pragma once
// The formation screen (mode 115): the sixteen formations with their levels, prices and effects,
// buying one into the owned list (and the deck while it has room), choosing an owned one for the
// active deck slot, and upgrading with brass up to level 19.
#include <cstddef>

struct LobbyScreen;

constexpr int kFormationLevelMax = 19;

struct FormationState {
  int rowState[16] = {};  // 0 not owned, 1 in the deck, 2 owned and not in the deck
};

extern const LobbyScreen kFormationScreen;

extern const int g_FormationBuyLv[16];   // account level needed to buy
extern const int g_FormationUpGold[kFormationLevelMax];  // brass to go from level L to L + 1
extern const char g_StrFormType[16][40];
extern const char g_StrFormAttr[16][80];

// Index of formation k (0..15) in the owned list, or -1.
int OwnedFormationIndex(int k);
// The two effect lines of formation k at the given upgrade level ("" when a line is not shown).
void FormationEffectLines(int k, int level, char* first, size_t firstSize, char* second, size_t secondSize);
